// A chain of Bezier groups (the groups of the object's direct children, in child order) turned
// into one open list of path nodes with running distances. The table's cushion line is one
// (as BezierPathNormal); the bounds and the border generator read its nodes. Subclasses choose
// the distance measure and the axis handed to their nodes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/table/AxisNormal.h"
#include "game/table/BezierGroup.h"
#include "game/table/BezierPathPosition.h"
#include "game/table/PathNode.h"

namespace ZELQBezier {

class BezierPath : public Component {
public:
    /// Nodes in chain order; the last is not linked back to the first.
    std::vector<std::unique_ptr<PathNode>> PathNodes;
    /// Total length by this path's measure.
    float PathDistance = 0.0f;
    /// A second length measure, kept for tools.
    float PathActualDistance = 0.0f;
    /// PathDistance / node count.
    float nodeSpaceAround = 0.0f;
    std::vector<BezierGroup*> BezierGroups;

    /// Collects the children's groups and builds the nodes.
    void Awake() override;
    /// Re-reads the child groups (for a path whose children were added after it).
    void CollectGroups();
    /// Rebuilds the nodes from the groups.
    void RecalculateDrawPoints();

    virtual std::unique_ptr<PathNode> GeneratePathNode(int index, const glm::vec3& pos) const;
    virtual float getNextDistance(const PathNode& node) const { return node.NextDistance; }
    virtual float getPreDistance(const PathNode& node) const { return node.PreDistance; }

    BezierPathPosition GetBezierPathPosition(float aimDistance, int index) const;
    /// The last node whose StartDistance is not beyond `aimDistance`, searched from `index`; -1 without
    /// nodes.
    int GetChangedIndexByDistance(float aimDistance, int index) const;
    glm::vec3 GetLerpPositionByNodeIndex(int nodeIndex, float startDistance) const;
    glm::vec3 GetAimPostionByNodeIndex(int nodeIndex) const;
    int PathLength() const { return static_cast<int>(PathNodes.size()); }

protected:
    virtual AxisType nodeAxis() const { return AxisType::None; }
};

}  // namespace ZELQBezier

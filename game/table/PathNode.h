// One sampled point of a Bezier path, linked to its neighbours, with the straight distances to
// them under three measures. Paths and the border generator own their nodes; neighbours are
// plain pointers into the same owner's list.
#pragma once

#include <glm/glm.hpp>

#include "game/table/AxisNormal.h"

namespace ZELQBezier {

class PathNode {
public:
    PathNode(int index, const glm::vec3& pos, AxisType type);

    PathNode* preNode = nullptr;
    PathNode* nextNode = nullptr;
    AxisNormal axisNormal;
    /// World position.
    glm::vec3 Position{0.0f};
    /// Place in the whole chain, from 0 over all groups.
    int Index = 0;
    /// Path length from the first node to this one, by the owner's measure.
    float StartDistance = 0.0f;
    float PreDistance = 0.0f, NextDistance = 0.0f;
    /// Distances over the x and y components only.
    float PreDistance2D = 0.0f, NextDistance2D = 0.0f;
    /// Distances with the component along the axis removed.
    float PreDistanceNormal = 0.0f, NextDistanceNormal = 0.0f;
    /// The next node's position; at the last node, one unit onward along the last segment.
    glm::vec3 AimPos{0.0f};

    void SetPreNode(PathNode* node);
    void SetNextNode(PathNode* node);
    void SetStartDis(float dis) { StartDistance = dis; }
    /// The point `startDistance` along the path, within this node's segment.
    glm::vec3 Lerp(float startDistance) const;

private:
    float normalDistance(const glm::vec3& delta) const;
};

}  // namespace ZELQBezier

// A Bezier path measured across an axis: with the vertical axis, lengths are taken in the table
// plane. The cushion line of every table is one; the axis also sets which way the cushion
// ribbon stands.
#pragma once

#include "game/table/BezierPath.h"

namespace ZELQBezier {

class BezierPathNormal : public BezierPath {
public:
    AxisNormal axisNormal;

    AxisNormal Axis() const { return axisNormal; }
    void SetAxis(AxisType type) { axisNormal.Type = type; }

    float getNextDistance(const PathNode& node) const override { return node.NextDistanceNormal; }
    float getPreDistance(const PathNode& node) const override { return node.PreDistanceNormal; }
    /// `position` with its component along the axis set to 0 (unchanged for None).
    glm::vec3 resetNormal(glm::vec3 position) const;

protected:
    AxisType nodeAxis() const override { return axisNormal.Type; }
};

}  // namespace ZELQBezier

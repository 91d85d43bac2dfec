// A Bezier path measured over the x and y components only.
#pragma once

#include "game/table/BezierPath.h"

namespace ZELQBezier {

class BezierPath2D : public BezierPath {
public:
    float getNextDistance(const PathNode& node) const override { return node.NextDistance2D; }
    float getPreDistance(const PathNode& node) const override { return node.PreDistance2D; }
};

}  // namespace ZELQBezier

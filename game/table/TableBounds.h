// The playing area of a table: the closed polygon of its cushion line's nodes in the x-z plane.
// Answers whether a point lies inside and which boundary point is closest, for the placement
// checks and the cue ball held by hand.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/table/BezierPathNormal.h"
#include "game/table/BoundHit.h"

class TableBounds : public Component {
public:
    /// The cushion line; its nodes are the polygon's corners, closed from the last to the first.
    ZELQBezier::BezierPathNormal* bezierPath = nullptr;

    /// Even-odd test in x-z; points on an edge, or level with a horizontal edge, are outside.
    bool Contains(const glm::vec3& pt) const;
    /// The boundary point closest to `pt` (taken at height 0).
    BoundHit ClosestPoint(const glm::vec3& pt) const;
    /// `pos` pulled back along `dir` from the first pocket or cushion hit within 2 units.
    glm::vec3 GetFixedPosition(const glm::vec3& pos, const glm::vec3& dir) const;
};

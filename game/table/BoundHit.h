// The closest point on a table's cushion line to a query point, with the inward-facing
// boundary normal's opposite and a ball position pulled back from the rim there.
#pragma once

#include <glm/glm.hpp>

struct BoundHit {
    /// The closest point on the boundary (height from the nodes).
    glm::vec3 point{0.0f};
    /// Unit edge direction crossed with up; the playing area lies on its negative side.
    glm::vec3 normal{0.0f};
    /// A ball position derived from point and normal by a ray cast.
    glm::vec3 fixed_pos{0.0f};
    /// From the query point (at height 0) to point, world units.
    float distance = 0.0f;
};

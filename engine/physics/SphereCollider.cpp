/*
 * Places the sphere in world space through its transform and answers closest-point queries there.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

glm::vec3 SphereCollider::worldCenter() const { return transform().TransformPoint(localCenter); }

float SphereCollider::worldRadius() const {
    glm::vec3 s = glm::abs(transform().lossyScale());
    return localRadius * std::max({s.x, s.y, s.z});
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& worldPoint) const {
    glm::vec3 c = worldCenter();
    glm::vec3 w = worldPoint - c;
    float d = glm::length(w);
    float r = worldRadius();
    // A point inside comes back unchanged, which also keeps d = 0 out of the division.
    return d <= r ? worldPoint : c + w * (r / d);
}

// What a ray or sphere cast answers: the first collider met on the way, where, and how far.
// Filled by Physics::Raycast / Physics::SphereCast (the placement checks, the pocket finder and
// the guide lines read it).
#pragma once

#include <glm/glm.hpp>

class Collider;
class Rigidbody;
class Transform;

/// Whether a query meets trigger colliders (pocket spheres) or passes through them.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    /// World point of contact, metres: on the surface that was hit.
    glm::vec3 point{0.0f};
    /// Unit surface normal at the hit, facing back towards the cast.
    glm::vec3 normal{0.0f};
    /// Metres travelled by the ray origin (or the sphere's centre) before the hit.
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The body the collider belongs to, or null for static geometry.
    Rigidbody* rigidbody = nullptr;
    /// Index of the mesh triangle hit, or -1 for a sphere.
    int triangleIndex = -1;

    /// Transform of the collider hit; only valid when `collider` is set.
    Transform& transform() const;
};

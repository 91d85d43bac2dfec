// Base of the shapes the physics world knows. A collider on an object with a Rigidbody (on the
// object or a parent) moves with it; one without is static geometry. A trigger collider blocks
// nothing and reports the colliders of bodies overlapping it (OnTriggerEnter/Stay/Exit).
// Colliders join the current world when enabled and leave it when disabled.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    enum class Shape { Sphere, Mesh };

    ~Collider() override;

    virtual Shape shape() const = 0;

    /// A trigger only reports overlaps; it never stops a body.
    bool isTrigger() const { return trigger; }
    void SetTrigger(bool on) {
        if (on == trigger) return;
        trigger = on;
        ShapeChanged();
    }

    /// The body this collider moves with (on this object or a parent), or null when static.
    Rigidbody* attachedRigidbody() const;

    /// The point of this collider's surface nearest to `worldPoint` (a point inside a sphere is
    /// answered as itself).
    virtual glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const = 0;

    /// Casts a ray against this collider alone; `direction` need not be unit length.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Tells the world that the collider's role, size or mesh changed (it keeps them between steps).
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool trigger = false;
    // Set by the world while the collider is part of it.
    PhysicsWorld* world = nullptr;
    uint32_t serial = 0;
    size_t shapeIndex = 0;  // place in the world's shape list
    mutable Rigidbody* body = nullptr;
};

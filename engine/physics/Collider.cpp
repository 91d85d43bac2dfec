/*
 * Keeps a collider's membership in a physics world and answers questions that depend on it.
 * Removal and change notices go to the stored world, not the current one, so switching worlds in
 * between is harmless.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

Collider::~Collider() {
    if (world) world->Remove(this);
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(this); }

void Collider::OnDisable() {
    if (world) world->Remove(this);
}

void Collider::ShapeChanged() {
    if (world) world->NoteShapeChange();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world) {
        // Adding or removing bodies only marks the links dirty, so `body` may be out of date until
        // relinked.
        if (world->LinksDirty()) world->RelinkBodies();
        return body;
    }
    return gameObject().GetComponentInParent<Rigidbody>();
}

bool Collider::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                       float maxDistance) const {
    float len = glm::length(direction);
    // The negated tests also turn NaN away.
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    return PhysicsWorld::CastAgainst(*this, origin, direction / len, 0.0f, maxDistance, hit);
}

Transform& RaycastHit::transform() const { return collider->transform(); }
Transform& Collision::transform() const { return gameObject->transform(); }

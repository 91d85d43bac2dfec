/*
 * Ties a body to the current physics world: enabling adds it, disabling or destroying removes it,
 * and a change of role is passed on while it belongs to one.
 */
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"

Rigidbody::~Rigidbody() {
    if (world) world->Remove(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Add(this); }

void Rigidbody::OnDisable() {
    if (world) world->Remove(this);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    linear = v;
    if (v != glm::vec3(0.0f)) WakeUp();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    float len = glm::length(w);
    // Scaling keeps the axis: with a cap of 7, (0, 14, 0) becomes (0, 7, 0). A cap of zero or less
    // means no limit.
    angular = (maxAngular > 0.0f && len > maxAngular) ? w * (maxAngular / len) : w;
    if (w != glm::vec3(0.0f)) WakeUp();
}

void Rigidbody::RoleChanged() {
    if (world) world->NoteRoleChange();
}

void Rigidbody::MovePosition(const glm::vec3& p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(const glm::quat& q) { transform().SetRotation(q); }
glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

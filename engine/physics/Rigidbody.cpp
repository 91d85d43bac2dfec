#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    float len = glm::length(w);
    angular = (maxAngular > 0.0f && len > maxAngular) ? w * (maxAngular / len) : w;
}

void Rigidbody::MovePosition(const glm::vec3& p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(const glm::quat& q) { transform().SetRotation(q); }
glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

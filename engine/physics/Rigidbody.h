// A body moved by the physics world. The game's ball model decides velocities; the world
// integrates position and orientation from them over each fixed step and reports contacts.
// Balls have no gravity and move in horizontal planes unless a script lifts them.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class PhysicsWorld;
class SphereCollider;

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    /// Kilograms (a pool ball: 0.17).
    float mass() const { return bodyMass; }
    void SetMass(float m) { bodyMass = m > 0.0f ? m : bodyMass; }

    /// A kinematic body is moved only by MovePosition/transform and is never pushed.
    bool isKinematic() const { return kinematic; }
    void SetKinematic(bool on) {
        if (on == kinematic) return;
        kinematic = on;
        RoleChanged();
    }

    /// World-space metres per second. A non-zero velocity wakes a sleeping body.
    glm::vec3 velocity() const { return linear; }
    void SetVelocity(const glm::vec3& v);
    /// World-space radians per second, capped at maxAngularVelocity. A non-zero value wakes the body.
    glm::vec3 angularVelocity() const { return angular; }
    void SetAngularVelocity(const glm::vec3& w);
    /// Cap on the angular speed, radians per second (7 by default, as common engines use).
    float maxAngularVelocity() const { return maxAngular; }
    void SetMaxAngularVelocity(float w) { maxAngular = w; }

    bool IsSleeping() const { return sleeping; }
    /// Sleeping bodies are not integrated until woken; their velocities are kept.
    void Sleep() {
        if (sleeping) return;
        sleeping = true;
        RoleChanged();
    }
    void WakeUp() {
        if (!sleeping) return;
        sleeping = false;
        RoleChanged();
    }

    /// Every dynamic body is swept whatever the mode; the mode is kept for callers that read it.
    CollisionDetectionMode collisionDetectionMode() const { return detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode m) { detection = m; }

    /// Moves a body to a pose now (teleport); the world does not sweep this motion.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);
    glm::vec3 position() const;
    glm::quat rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Tells the world that the body started or stopped moving by itself (it keeps who moves
    // between steps).
    void RoleChanged();
    float bodyMass = 1.0f;
    bool kinematic = false;
    bool sleeping = false;
    glm::vec3 linear{0.0f};
    glm::vec3 angular{0.0f};
    float maxAngular = 7.0f;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    // Set by the world while the body is part of it.
    PhysicsWorld* world = nullptr;
    SphereCollider* sweepSphere = nullptr;
};

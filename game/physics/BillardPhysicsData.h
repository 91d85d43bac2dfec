// A snapshot of one ball's kinematic values, held twice by each BillardStatus (at the start of
// the phase and now) and produced by the cue strike. Values are copied in, never shared.
#pragma once

#include <glm/vec3.hpp>
#include <string>

namespace ZELQ {

class BillardPhysicsData {
public:
    BillardPhysicsData() = default;
    /// Note the order: position, orientation, velocity, angular velocity.
    BillardPhysicsData(const glm::vec3& pos, const glm::vec3& angular, const glm::vec3& vel,
                       const glm::vec3& angularVel)
        : _position(pos), _velocity(vel), _angularVelocity(angularVel), _angular(angular) {}

    void SetData(const BillardPhysicsData& data) { *this = data; }
    void SetData(const glm::vec3& pos, const glm::vec3& angular, const glm::vec3& vel,
                 const glm::vec3& angularVel) {
        _position = pos;
        _angular = angular;
        _velocity = vel;
        _angularVelocity = angularVel;
    }

    /// Centre of the ball, world units.
    const glm::vec3& position() const { return _position; }
    /// World units per second.
    const glm::vec3& velocity() const { return _velocity; }
    /// Radians per second.
    const glm::vec3& angularVelocity() const { return _angularVelocity; }
    /// Euler angles x, y, z in radians.
    const glm::vec3& angular() const { return _angular; }

    /// Debug text: "PhysicsData" and the four vectors with three decimals.
    std::string ToString() const;

private:
    glm::vec3 _position{0.0f};
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    glm::vec3 _angular{0.0f};
};

/// "(x, y, z)" with `decimals` digits after the point, the form every physics log line uses.
std::string FormatVector(const glm::vec3& v, int decimals);

}  // namespace ZELQ

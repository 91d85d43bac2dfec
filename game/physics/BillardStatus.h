// The analytic motion state of one ball: its phase, the seconds spent in it, the snapshot taken
// when the phase began and the snapshot now. Each ball's physics component owns one and advances
// it every fixed step through GamePhysics; the shot prediction keeps scratch ones of its own.
// StatusToRigid and RigidToStatus are the only bridge to the rigid body that moves the ball.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "game/physics/BillardPhysicsData.h"
#include "game/physics/BillardState.h"

class Rigidbody;

namespace ZELQ {

class BillardStatus {
public:
    /// A status in `state` with both snapshots set from the vectors (angles in radians), time 0.
    BillardStatus(std::string name, BillardState state, const glm::vec3& pos, const glm::vec3& eulerAngles,
                  const glm::vec3& vel, const glm::vec3& angularVel);
    /// Read from the body, `stationary`; `name` is the body's object name.
    explicit BillardStatus(const Rigidbody& rigid);
    BillardStatus(std::string name, BillardState state, const BillardPhysicsData& billardPhysicsData);

    /// Starts a phase: both snapshots take the given values and `t` seconds count as spent.
    void InitStatus(BillardState state, const glm::vec3& pos, const glm::vec3& angular, const glm::vec3& vel,
                    const glm::vec3& angularVel, float t);
    void InitStatus(BillardState state, const BillardPhysicsData& billardPhysicsData, float t);
    /// Sets the phase only; the snapshots and the time stay.
    void ChangeState(BillardState state) { _state = state; }
    /// Advances within the phase: `t` seconds spent, the snapshot now replaced; the start stays.
    void ChangeStatus(const BillardPhysicsData& billardPhysicsData, float t);
    void ChangeStatus(const glm::vec3& pos, const glm::vec3& euler, const glm::vec3& vel,
                      const glm::vec3& angularVel, float t);
    /// Back to `stationary` (nothing else): the one way out of `pocketed`.
    void ResetPocket() { _state = BillardState::stationary; }

    /// Stationary: puts the body to sleep, nothing else. Otherwise hands it the current velocity
    /// and angular velocity; position and orientation are left to the body's integration.
    void StatusToRigid(Rigidbody& rigid) const;
    /// Starts `state` from the body's pose and velocities. Refused with a log line when pocketed.
    void RigidToStatus(const Rigidbody& rigid, BillardState state);

    /// Seconds spent in the current phase.
    float t() const { return _spend; }
    BillardState state() const { return _state; }
    const glm::vec3& position() const { return currentData.position(); }
    const glm::vec3& angular() const { return currentData.angular(); }
    const glm::vec3& velocity() const { return currentData.velocity(); }
    const glm::vec3& angularVelocity() const { return currentData.angularVelocity(); }
    const glm::vec3& startPos() const { return startData.position(); }
    const glm::vec3& startAngular() const { return startData.angular(); }
    const glm::vec3& startVel() const { return startData.velocity(); }
    const glm::vec3& startAngularVel() const { return startData.angularVelocity(); }

    /// Debug text: name, phase, time spent and the current snapshot.
    std::string ToString() const;

    /// The ball now.
    BillardPhysicsData currentData;
    /// The ball when the current phase began.
    BillardPhysicsData startData;
    /// Label for log text only.
    std::string name;

private:
    float _spend = 0.0f;
    BillardState _state = BillardState::stationary;
};

}  // namespace ZELQ

/*
 * Keeps a ball's two snapshots in line with its phase and exchanges them with the rigid body.
 * InitStatus writes both snapshots, while ChangeStatus replaces only the current one, so the
 * values from the start of the phase stay readable as it advances. The constructors all end in
 * InitStatus, one of them by way of RigidToStatus. The pocketed phase is guarded in RigidToStatus
 * alone; InitStatus overwrites it.
 */
#include "game/physics/BillardStatus.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/GamePhysics.h"

namespace ZELQ {

BillardStatus::BillardStatus(std::string name, BillardState state, const glm::vec3& pos,
                             const glm::vec3& eulerAngles, const glm::vec3& vel, const glm::vec3& angularVel)
    : name(std::move(name)) {
    InitStatus(state, pos, eulerAngles, vel, angularVel, 0.0f);
}

BillardStatus::BillardStatus(const Rigidbody& rigid) : name(rigid.gameObject().name()) {
    // The guard in RigidToStatus reads _state, which its default initializer has already made
    // stationary, so this first read goes through.
    RigidToStatus(rigid, BillardState::stationary);
}

BillardStatus::BillardStatus(std::string name, BillardState state,
                             const BillardPhysicsData& billardPhysicsData)
    : name(std::move(name)) {
    InitStatus(state, billardPhysicsData, 0.0f);
}

void BillardStatus::InitStatus(BillardState state, const glm::vec3& pos, const glm::vec3& angular,
                               const glm::vec3& vel, const glm::vec3& angularVel, float t) {
    _state = state;
    _spend = t;
    startData.SetData(pos, angular, vel, angularVel);
    currentData.SetData(pos, angular, vel, angularVel);
}

void BillardStatus::InitStatus(BillardState state, const BillardPhysicsData& billardPhysicsData, float t) {
    _state = state;
    _spend = t;
    startData.SetData(billardPhysicsData);
    currentData.SetData(billardPhysicsData);
}

void BillardStatus::ChangeStatus(const BillardPhysicsData& billardPhysicsData, float t) {
    _spend = t;
    currentData.SetData(billardPhysicsData);
}

void BillardStatus::ChangeStatus(const glm::vec3& pos, const glm::vec3& euler, const glm::vec3& vel,
                                 const glm::vec3& angularVel, float t) {
    _spend = t;
    currentData.SetData(pos, euler, vel, angularVel);
}

void BillardStatus::StatusToRigid(Rigidbody& rigid) const {
    if (_state == BillardState::stationary) {
        rigid.Sleep();
        return;
    }
    // The current snapshot is handed over, not the one from the start of the phase.
    rigid.SetVelocity(currentData.velocity());
    rigid.SetAngularVelocity(currentData.angularVelocity());
}

void BillardStatus::RigidToStatus(const Rigidbody& rigid, BillardState state) {
    if (_state == BillardState::pocketed) {
        Log::Info("try RigidToStatus But Pocketed");
        return;
    }
    // The transform answers Euler degrees already brought into [0, 360).
    glm::vec3 degrees = Transform::ToEuler(rigid.rotation());
    // Angles are stored in radians, so 90 degrees becomes about 1.571. The time returns to 0 and
    // the start snapshot is replaced even when `state` equals the old phase, which is how
    // WhiteFixVel restarts a phase.
    InitStatus(state, rigid.position(), degrees * GamePhysics::Deg2Rad, rigid.velocity(),
               rigid.angularVelocity(), 0.0f);
}

std::string BillardStatus::ToString() const {
    return fmt::format("{} state: {}\n_spend: {};\ncurrentData: {};\n", name, BillardStateName(_state),
                       _spend, currentData.ToString());
}

}  // namespace ZELQ

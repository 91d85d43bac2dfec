/*
 * Carries velocities between a ball's status and its rigid body, in both directions. Initialize
 * has to succeed first, since the methods that need the status return early without one. In a
 * fixed step the status is advanced and written to the body; contact callbacks then either queue a
 * ball pair in BallContactBatch, whose result returns through CollisionBillard, or settle a
 * cushion at once. A strike reverses the direction for one step: strikePending makes FixedUpdate
 * read the body instead of driving it.
 */
#include "game/physics/BillardPhysics.h"

#include <fmt/format.h>

#include <limits>
#include <random>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/physics/BallContactBatch.h"
#include "game/physics/GamePhysics.h"

namespace ZELQ {
namespace {

// Placement turns come from one seeded source so that a replayed session looks the same.
std::mt19937& turnSource() {
    // One sequence serves all balls, so the order in which they are placed decides which turn each
    // gets; reseeding repeats the turns only if that order repeats too.
    static std::mt19937 source(20261223u);
    return source;
}

std::string F6(const glm::vec3& v) { return fmt::format("({:.6f}, {:.6f}, {:.6f})", v.x, v.y, v.z); }

}  // namespace

void BillardPhysics::SetSeed(uint32_t seed) { turnSource().seed(seed); }
std::mt19937& BillardPhysics::TurnSource() { return turnSource(); }

bool BillardPhysics::Initialize() {
    body = GetComponent<Rigidbody>();
    sphere = GetComponent<SphereCollider>();
    if (!body) {
        Log::Error("BillardPhysics {} has no Rigidbody", name());
        return false;
    }
    // A capped body would lose part of the spin handed to it, and the next read-back would carry
    // that loss into the status.
    body->SetMaxAngularVelocity(std::numeric_limits<float>::infinity());
    body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    billardStatus = std::make_unique<BillardStatus>(*body);
    BallContactBatch::Watch(PhysicsWorld::Current());
    // The playing surface answers queries only: a ball resting on it would otherwise report a
    // contact every step and restart its phase each time.
    Physics::IgnoreLayerCollision(BallLayer, SurfaceLayer);
    return true;
}

void BillardPhysics::InitPosition(const glm::vec3& position, bool ranRoatation) {
    if (!billardStatus) return;
    // Must come before Sleep: RigidToStatus refuses a pocketed status, so a potted ball put back
    // on the table would otherwise stay pocketed and never be evolved.
    billardStatus->ResetPocket();
    Sleep();
    ChangeKinematic(false);
    body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    transform().SetPosition(position);
    if (ranRoatation) {
        std::uniform_real_distribution<float> turn(-45.0f, 45.0f);
        // Two separate statements fix the order of the draws; as arguments of one call their order
        // would be unspecified and a replay could swap x and z.
        float x = turn(turnSource());
        float z = turn(turnSource());
        transform().SetEulerAngles(glm::vec3(x, 0.0f, z));
    } else {
        transform().SetEulerAngles(glm::vec3(0.0f));
    }
}

void BillardPhysics::ChangeKinematic(bool isKinematic) {
    kinematic = isKinematic;
    if (!body) return;
    body->SetKinematic(isKinematic);
    // The mode follows every switch, so a ball made dynamic again regains the mode Initialize
    // chose.
    body->SetCollisionDetectionMode(isKinematic ? CollisionDetectionMode::ContinuousSpeculative
                                                : CollisionDetectionMode::ContinuousDynamic);
}

void BillardPhysics::ChangeColliderEnable(bool isEnable) {
    if (sphere) sphere->SetEnabled(isEnable);
}

void BillardPhysics::Sleep() {
    if (!billardStatus) return;
    body->Sleep();
    // Read after the body sleeps, so the status restarts from what the body holds then. A pocketed
    // ball keeps its phase, as the read is refused.
    billardStatus->RigidToStatus(*body, BillardState::stationary);
}

void BillardPhysics::CueStrike(const glm::vec3& vel, const glm::vec3& angularVel) {
    rigidTriggerStart(vel, angularVel);
}

void BillardPhysics::rigidTriggerStart(const glm::vec3& vel, const glm::vec3& angularVelocity) {
    if (!billardStatus) return;
    ChangeKinematic(false);
    strikePending = true;
    body->SetVelocity(vel);
    body->SetAngularVelocity(angularVelocity);
    billardStatus->RigidToStatus(*body, BillardState::sliding);
}

void BillardPhysics::OutPocket() {
    if (!billardStatus) return;
    // The status is read while the body still has its motion, before the switch to kinematic. A
    // second capture leaves the first reading in place.
    billardStatus->RigidToStatus(*body, BillardState::pocketed);
    ChangeKinematic(true);
}

void BillardPhysics::WhiteFixVel(const glm::vec3& normal, float reduceRate) {
    if (!billardStatus) return;
    glm::vec3 v = billardStatus->velocity();
    // Dividing by the squared length lets the normal have any length. With v = (3, 0, 4), normal
    // (2, 0, 0) and rate 0.2, vn is (3, 0, 0) and vt (0, 0, 4), giving (2.4, 0, 4.4). A zero
    // normal leaves vn zero, so the whole velocity counts as across and grows by half the rate.
    float nn = glm::dot(normal, normal);
    glm::vec3 vn =
        nn < std::numeric_limits<float>::min() ? glm::vec3(0.0f) : normal * (glm::dot(v, normal) / nn);
    glm::vec3 vt = v - vn;
    glm::vec3 fixed = vn * (1.0f - reduceRate) + vt * (1.0f + 0.5f * reduceRate);
    body->SetVelocity(fixed);
    billardStatus->RigidToStatus(*body, billardStatus->state());
    if (Log::IsEnabled())
        Log::Warning("白球 {} 速度 {} 调整 {}% {} => {}", F6(position()), glm::dot(v, v), reduceRate * 100.0f,
                     F6(v), F6(fixed));
}

void BillardPhysics::WhiteReduceVel(float reduceRate) {
    if (!billardStatus) return;
    Log::Warning("WhiteReduceVel");
    // Here the rate is the share kept: 0.2 leaves a fifth of the speed, while in WhiteFixVel it is
    // the share taken away.
    body->SetVelocity(billardStatus->velocity() * reduceRate);
    billardStatus->RigidToStatus(*body, billardStatus->state());
}

void BillardPhysics::CollisionBillard(const glm::vec3& vel) {
    if (!billardStatus) return;
    // InitStatus does not guard the pocketed phase itself, so without this test a late contact
    // answer would bring a captured ball back into play.
    if (billardStatus->state() == BillardState::pocketed) {
        Log::Info("try CollisionBillard But Pocketed");
        return;
    }
    // The ball-ball rule changes linear velocity only; the spin is carried over into the new
    // phase.
    glm::vec3 spin = billardStatus->angularVelocity();
    billardStatus->InitStatus(BillardState::collision, position(), eulerAngles() * GamePhysics::Deg2Rad, vel,
                              spin, 0.0f);
    billardStatus->StatusToRigid(*body);
}

glm::vec3 BillardPhysics::position() const { return transform().position(); }
glm::vec3 BillardPhysics::eulerAngles() const { return transform().eulerAngles(); }
BillardState BillardPhysics::state() const {
    return billardStatus ? billardStatus->state() : BillardState::stationary;
}
glm::vec3 BillardPhysics::velocity() const {
    return billardStatus ? billardStatus->velocity() : glm::vec3(0.0f);
}
glm::vec3 BillardPhysics::angularVelocity() const {
    return billardStatus ? billardStatus->angularVelocity() : glm::vec3(0.0f);
}

void BillardPhysics::FixedUpdate() {
    if (!billardStatus) return;
    // The first fixed step after a strike only takes the body's velocities into the status; the
    // model starts evolving them on the step after.
    if (strikePending) {
        strikePending = false;
        billardStatus->RigidToStatus(*body, BillardState::sliding);
        return;
    }
    BillardState s = billardStatus->state();
    if (s == BillardState::stationary || s == BillardState::pocketed) return;
    GamePhysics::UpdateBallStatusDiscretization(Time::fixedDeltaTime, *billardStatus);
    // If the update has just brought the ball to rest, this call puts the body to sleep instead of
    // setting velocities.
    billardStatus->StatusToRigid(*body);
}

// Answered with the step's other ball contacts once the world has reported them all.
void BillardPhysics::answerBall(BillardPhysics& other, const glm::vec3& normal) {
    BallContactBatch::Add(*this, other, normal);
}

void BillardPhysics::answerCushion(const glm::vec3& normal) {
    GamePhysics::CollisionTable(*billardStatus, normal, position(), eulerAngles() * GamePhysics::Deg2Rad);
    billardStatus->StatusToRigid(*body);
}

void BillardPhysics::OnCollisionEnter(const Collision& collision) {
    if (!billardStatus || collision.contacts.empty()) return;
    ContactPoint deepest =
        GamePhysics::GetNormalContactPoint(std::span<const ContactPoint>(collision.contacts));
    BillardPhysics* other =
        collision.gameObject ? collision.gameObject->GetComponent<BillardPhysics>() : nullptr;
    // Whatever is not an initialized ball is answered as a cushion.
    if (other && other->IsInitialized())
        answerBall(*other, deepest.normal);
    else
        answerCushion(deepest.normal);
}

void BillardPhysics::checkCollision(const Collision& collision) {
    if (!billardStatus || billardStatus->state() == BillardState::pocketed) return;
    BillardPhysics* other =
        collision.gameObject ? collision.gameObject->GetComponent<BillardPhysics>() : nullptr;
    if (other && other->IsInitialized()) {
        // Stay and exit reports can name a pair that has already parted, so touching is tested
        // again: with a radius of 1, centres 2.1 apart are skipped. The return also keeps a ball
        // from being answered as a cushion below.
        if (glm::distance(position(), other->position()) > 2.0f * GamePhysics::R()) return;
        if (collision.contacts.empty()) return;
        ContactPoint deepest =
            GamePhysics::GetNormalContactPoint(std::span<const ContactPoint>(collision.contacts));
        answerBall(*other, deepest.normal);
        return;
    }
    if (collision.contacts.empty()) return;
    ContactPoint deepest =
        GamePhysics::GetNormalContactPoint(std::span<const ContactPoint>(collision.contacts));
    // The same test for a cushion, against one radius: a contact point farther from the centre
    // than that is off the ball's surface.
    if (glm::distance(deepest.point, position()) > GamePhysics::R()) return;
    answerCushion(deepest.normal);
}

}  // namespace ZELQ

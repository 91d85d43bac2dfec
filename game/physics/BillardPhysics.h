// The per-ball component that couples the analytic ball model with the ball's rigid body. Every
// fixed step (before the world moves the bodies) it advances the ball's BillardStatus and hands
// the body the resulting velocities; after the world's step it answers the contact reports with
// the ball-ball and cushion rules. It also starts the cue strike, switches the body between
// dynamic and kinematic, and takes the ball out of play when a pocket captures it.
//
// Callers: the ball (Initialize, InitPosition, ChangeKinematic, ChangeColliderEnable), the ball
// controller (CueStrike), the pockets (OutPocket, WhiteFixVel) and the ball-ball rule
// (CollisionBillard). The object must carry a Rigidbody and a SphereCollider of the ball radius.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <random>

#include "engine/core/Component.h"
#include "game/physics/BillardState.h"
#include "game/physics/BillardStatus.h"

class Rigidbody;
class SphereCollider;

namespace ZELQ {

class BillardPhysics : public Component {
public:
    /// Physics layers of the table scene.
    static constexpr int BallLayer = 8;
    static constexpr int SurfaceLayer = 11;

    /// Finds the body and the sphere on this object, lifts the angular speed cap, sweeps the body
    /// and reads it into a new `stationary` status. Answers false (after an error line) when the
    /// object has no body.
    bool Initialize();
    /// Restarts the source of the random placement turns (replays and the solver start each
    /// attempt from the same seed).
    static void SetSeed(uint32_t seed);
    /// That source itself (GameRandom saves and restores it).
    static std::mt19937& TurnSource();
    bool IsInitialized() const { return billardStatus != nullptr; }

    /// Puts the ball at rest at `position` (world units), dynamic; turned at random about x and z
    /// (within ±45°) when `ranRoatation`, else upright.
    void InitPosition(const glm::vec3& position, bool ranRoatation);
    /// Switches the body between kinematic (moved by scripts only) and dynamic.
    void ChangeKinematic(bool isKinematic);
    void ChangeColliderEnable(bool isEnable);
    /// Puts the body to sleep and reads it back as `stationary`.
    void Sleep();
    /// Starts a strike with these velocities (world units per second, radians per second); the
    /// model takes over from what the body did with them one step later.
    void CueStrike(const glm::vec3& vel, const glm::vec3& angularVel);
    /// Captured by a pocket: the status becomes `pocketed` and the body kinematic.
    void OutPocket();
    /// Cuts the velocity along `normal` by `reduceRate` and raises the part across it by half the
    /// rate; the phase restarts from the new velocity.
    void WhiteFixVel(const glm::vec3& normal, float reduceRate);
    /// Scales the velocity by `reduceRate` and restarts the phase (kept for tools; the game does
    /// not call it).
    void WhiteReduceVel(float reduceRate);
    /// The velocity a collision rule gives this ball: the status restarts as `collision`.
    void CollisionBillard(const glm::vec3& vel);

    /// World position (world units) and Euler angles (degrees, each in [0, 360)) of the object.
    glm::vec3 position() const;
    glm::vec3 eulerAngles() const;
    BillardState state() const;
    /// The analytic velocities (the status's, not the body's).
    glm::vec3 velocity() const;
    glm::vec3 angularVelocity() const;
    SphereCollider* Collider() const { return sphere; }
    Rigidbody* rigid() const { return body; }
    bool isKinematic() const { return kinematic; }
    bool powerTrigger() const { return strikePending; }
    /// The ball's analytic state; null before Initialize.
    BillardStatus* status() const { return billardStatus.get(); }

    /// What the model knows of the ball beyond its pose and its body, for a snapshot of play.
    struct Saved {
        std::optional<BillardStatus> status;
        bool strikePending = false;
        bool kinematic = false;
    };
    Saved Save() const {
        return {billardStatus ? std::optional(*billardStatus) : std::nullopt, strikePending, kinematic};
    }
    void Restore(const Saved& saved) {
        if (billardStatus && saved.status) *billardStatus = *saved.status;
        strikePending = saved.strikePending;
        kinematic = saved.kinematic;
    }

    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override { checkCollision(collision); }
    void OnCollisionExit(const Collision& collision) override { checkCollision(collision); }

private:
    void rigidTriggerStart(const glm::vec3& vel, const glm::vec3& angularVelocity);
    void checkCollision(const Collision& collision);
    void answerBall(BillardPhysics& other, const glm::vec3& normal);
    void answerCushion(const glm::vec3& normal);

    Rigidbody* body = nullptr;
    SphereCollider* sphere = nullptr;
    std::unique_ptr<BillardStatus> billardStatus;
    bool strikePending = false;
    bool kinematic = false;
};

}  // namespace ZELQ

// The ball model: the physical constants (one shared settings object, read from the packaged
// asset "GamePhysics") and the static routines that evolve a ball's analytic state and answer
// ball-ball and cushion collisions and the cue strike.
//
// Who calls what: each ball's physics component advances its status once per fixed step with
// UpdateBallStatusDiscretization and answers its contact reports with CollisionBall and
// CollisionTable; the cue controller turns a shot into a strike state with CueStrikeCal; the
// shot prediction evolves scratch states with the get_*_time_discretization and evolve_*
// routines; placement and pockets read R, m and the pocket tuning values.
//
// Arithmetic is float32 in the written order of each formula (the build keeps the compiler from
// fusing operations); only the step count widens to double. Motion advances in whole fixed steps:
// every duration passes through get_fixed_time_step.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/physics/BillardPhysicsData.h"
#include "game/physics/BillardStatus.h"
#include "game/physics/SVCouple.h"

namespace ZELQ {

class GamePhysics {
public:
    /// Degrees to radians and back, as every crossing between transforms and the model uses them.
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;

    // Settings as stored; lengths in metres and mass in kilograms before `_distance_scale`.
    float _g = 9.8f;                           ///< Gravity, world units per s² (never scaled).
    float _m = 0.170097f;                      ///< Ball mass, kg.
    float _R = 0.028575f;                      ///< Ball radius, m.
    float _u_s = 0.2f;                         ///< Sliding friction, cloth and cushion.
    float _u_r = 0.01f;                        ///< Rolling friction.
    float _u_sp_fraction = 0.44444445f;        ///< Spinning friction as a fraction of `_R`.
    float _drag_v = 0.05f;                     ///< Velocity lost per fixed step while rolling; <= 0 is off.
    float _cushion_height_fraction = 0.64f;    ///< Cushion contact edge, fraction of the diameter.
    float _distance_scale = 10.0f;             ///< World units per metre.
    float _pocket_normal_velocity = 0.2f;      ///< Pocket capture tuning.
    float _pocket_energy_reduce_ratio = 0.6f;  ///< Pocket capture tuning.

    // ---- Shared settings ----

    /// The shared settings, loaded from the asset on first use; the built-in defaults (after an
    /// error line) when the asset is missing or is not a settings object. The check is inline
    /// and the loading out of line: every step asks many times, and a call that carries the
    /// loader's frame costs more than the answer.
    static GamePhysics& Instance() { return sInstance ? *sInstance : LoadInstance(); }
    /// Reads the packaged asset "GamePhysics". Nothing when it is absent or not a JSON object. A
    /// field of the wrong type, not finite, or outside its range is refused with an error line
    /// naming it and keeps its default; other fields are still read.
    static std::unique_ptr<GamePhysics> LoadSettingsAsset();
    /// Replaces the shared settings (tools and tests).
    static void SetInstance(const GamePhysics& settings);
    /// Drops the shared settings: the next use loads the asset again (tools and tests).
    static void ReloadInstance() { sInstance.reset(); }

    static float g() { return Instance()._g; }
    static float u_s() { return Instance()._u_s; }
    static float u_r() { return Instance()._u_r; }
    static float drag_v() { return Instance()._drag_v; }
    static float pocket_normal_velocity() { return Instance()._pocket_normal_velocity; }
    static float pocket_energy_reduce_ratio() { return Instance()._pocket_energy_reduce_ratio; }
    /// Ball mass in scaled units: `_m` × scale³.
    static float m();
    /// Ball radius in world units: `_R` × scale.
    static float R();
    /// Spinning friction length, `_u_sp_fraction` × the unscaled `_R`.
    static float u_sp();
    /// Height of the cushion's contact edge above the cloth, world units.
    static float cushion_height();
    static float cushion_height_ratio() { return Instance()._cushion_height_fraction; }
    /// Slope of the line from the ball centre to the cushion edge.
    static float get_table_tan();

    /// Whole fixed steps in `t` seconds: `t` rounded to hundredths (ties to even), divided by
    /// the fixed step, truncated. Negative or non-finite durations count 0 steps; huge ones are
    /// capped at the largest count.
    static int get_fixed_time_step(float t);
    /// The same for another fixed step length (seconds).
    static int get_fixed_time_step(float t, float fixedStep);

    // ---- Motion of one ball ----

    /// Advances `ballStatus` by one fixed step of `dt` seconds, through as many phases as end in it.
    static void UpdateBallStatusDiscretization(float dt, BillardStatus& ballStatus);
    /// Velocity of the contact point with the cloth: zero exactly when the ball rolls.
    static glm::vec3 get_rel_velocity(const glm::vec3& vel, const glm::vec3& angularVel);
    /// Seconds until the slip of the contact point stops.
    static float get_slide_time(const glm::vec3& vel, const glm::vec3& angularVel);
    /// Seconds until rolling friction alone would stop the ball (the spin is not used).
    static float get_roll_time(const glm::vec3& vel, const glm::vec3& angularVel);
    /// Seconds until the spin about the vertical axis (rad/s) stops.
    static float get_spin_time(float angularVelY);
    /// The durations above in whole fixed steps, as seconds.
    static float get_slide_time_discretization(const glm::vec3& vel, const glm::vec3& angularVel);
    static float get_roll_time_discretization(const glm::vec3& vel, const glm::vec3& angularVel);
    static float get_spin_time_discretization(float angularVelY);
    /// Sets the status to the slide begun at its start snapshot, `t` seconds on.
    static void evolve_slide_state_discretization(BillardStatus& ballStatus, float t);
    /// Sets the status to the roll begun at its start snapshot, `t` seconds on.
    static void evolve_roll_state_discretization(BillardStatus& ballStatus, float t);
    /// Sets the spin rate to its value `t` seconds into the spinning phase.
    static void evolve_perpendicular_spin_state_discretization(BillardStatus& ballStatus, float t);
    /// `step` fixed steps of `dt` under constant acceleration, each moving by the velocity held at
    /// its start; with `needDrag` (and a positive drag) the velocity also loses `drag_v` per step.
    static SVCoupleVector3 calculate_with_acceleration_discretization(bool needDrag, const glm::vec3& s0,
                                                                      const glm::vec3& v0,
                                                                      const glm::vec3& acceleration,
                                                                      float step, float dt);
    static SVCouple calculate_with_acceleration_discretization(float s0, float v0, float acceleration,
                                                               float step, float dt);
    /// Angle and rate of the vertical spin `t` seconds on, in whole steps, stopping at zero.
    static SVCouple calculate_perpendicular_spin_state_discretization(float eulerY, float angularY, float t);
    /// Only the rate of the above.
    static float calculate_perpendicular_spin_state_discretization(float wY_start, float t);
    /// Continuous-time forms.
    static SVCouple calculate_perpendicular_spin_state(float eulerY, float angularY, float t);
    static SVCouple CalculateWithAcceleration(float s0, float v0, float acceleration, float t);

    // ---- Cue strike ----

    /// The strike on a ball at `position` with orientation `angular` (radians): a cue of mass
    /// `cueM` (kg) moving at `cueVelocity`, raised `cueHeightAngle` degrees, meeting the ball at
    /// the offsets `a` (across, positive right) and `b` (up), each in [-1, 1] for half a radius,
    /// its spin scaled by `cueSpinRate`. Answers the ball's pose with the strike's velocities.
    static BillardPhysicsData CueStrikeCal(const glm::vec3& position, const glm::vec3& angular, float cueM,
                                           const glm::vec3& cueVelocity, float cueHeightAngle, float a,
                                           float b, float cueSpinRate);
    /// The same for a ball physics component: reads `position()` (world) and `eulerAngles()`
    /// (degrees) from it.
    template <typename BallPhysics>
    static BillardPhysicsData CueStrikeCal(const BallPhysics& ballPhysics, float cueM,
                                           const glm::vec3& cueVelocity, float cueHeightAngle, float a,
                                           float b, float cueSpinRate) {
        return CueStrikeCal(ballPhysics.position(), ballPhysics.eulerAngles() * Deg2Rad, cueM, cueVelocity,
                            cueHeightAngle, a, b, cueSpinRate);
    }
    /// Computes the strike and starts it at once through the component's CueStrike(vel, angularVel).
    template <typename BallPhysics>
    static void CueStrike(BallPhysics& ballPhysics, float cueM, const glm::vec3& cueVelocity,
                          float cueHeightAngle, float a, float b, float cueSpinRate) {
        BillardPhysicsData data =
            CueStrikeCal(ballPhysics, cueM, cueVelocity, cueHeightAngle, a, b, cueSpinRate);
        ballPhysics.CueStrike(data.velocity(), data.angularVelocity());
    }

    // ---- Collisions ----

    /// The ball-ball rule on two velocities, `contactNormal` pointing from ball 2 towards ball 1.
    /// False (outputs untouched) when the balls are not approaching; otherwise the new velocities
    /// and the closing speed along the normal.
    static bool CollisionBallVelocity(const glm::vec3& velocity1, const glm::vec3& velocity2,
                                      const glm::vec3& contactNormal, glm::vec3& newVelocity1,
                                      glm::vec3& newVelocity2, float& closingSpeed);
    /// Answers a contact between two balls' physics components: each takes 0.9 of the other's
    /// normal velocity through its CollisionBillard(vel); reads their velocity() (the analytic
    /// one). Runs once per contact: the second report sees the balls separating.
    template <typename BallPhysics>
    static void CollisionBall(BallPhysics& physics1, BallPhysics& physics2, const glm::vec3& contactNormal) {
        glm::vec3 v1, v2;
        float velMag = 0.0f;
        if (!CollisionBallVelocity(physics1.velocity(), physics2.velocity(), contactNormal, v1, v2, velMag))
            return;
        physics1.CollisionBillard(v1);
        physics2.CollisionBillard(v2);
        if (collisionBillardSound) collisionBillardSound(velMag);
    }
    /// A ball against a cushion, `contactNormal` pointing from the cushion towards the ball:
    /// restarts the status as `collision` at `currentPos`/`currentAngular` (radians) with the
    /// rebound velocities. Stationary and pocketed balls ignore it. The caller pushes the result
    /// to the body.
    static void CollisionTable(BillardStatus& ballStatus, const glm::vec3& contactNormal,
                               const glm::vec3& currentPos, const glm::vec3& currentAngular);

    /// Index of the contact with the smallest `separation` (the earliest on ties); -1 when empty.
    template <typename Contact>
    static int GetNormalContactPointIndex(std::span<const Contact> contacts) {
        if (contacts.empty()) return -1;
        int best = 0;
        float separation = contacts[0].separation;
        for (size_t i = 0; i < contacts.size(); ++i) {
            if (contacts[i].separation < separation) {
                separation = contacts[i].separation;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    /// The deepest contact; a default contact after an error line when there is none.
    template <typename Contact>
    static Contact GetNormalContactPoint(std::span<const Contact> contacts) {
        int index = GetNormalContactPointIndex(contacts);
        if (index < 0) {
            Log::Error("GetNormalContactPoint without contacts");
            return Contact{};
        }
        return contacts[index];
    }
    template <typename Contact>
    static Contact GetNormalContactPoint(const std::vector<Contact>& contacts) {
        return GetNormalContactPoint(std::span<const Contact>(contacts));
    }
    template <typename Contact>
    static int GetNormalContactPointIndex(const std::vector<Contact>& contacts) {
        return GetNormalContactPointIndex(std::span<const Contact>(contacts));
    }

    /// Collision sounds, set by the audio player while it exists; called with the intensity
    /// (closing speed, or the cushion's change of horizontal velocity, units per second).
    static inline std::function<void(float)> collisionBillardSound;
    static inline std::function<void(float)> collisionTableSound;

private:
    static GamePhysics& LoadInstance();
    static inline std::unique_ptr<GamePhysics> sInstance;
};

}  // namespace ZELQ

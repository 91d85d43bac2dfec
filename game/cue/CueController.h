// The aiming object of the level scene: it sits at the cue ball's centre, turns about the
// vertical axis (its forward vector is the aiming direction), holds the hit point and plays the
// strike. The level controller hands the turn over with StartCheck and shoots with CueShrike.
// Found through Instance(); callers test it before use.
//
// Operations so far: the hand-over (StartCheck), the heading (LookAt, Towards, SetYaw), the hit
// point (OnCuePointChange), the strike (CueShrike: the strike state from power, heading, hit
// point and the cue's power and spin statistics, handed over when the strike's 0.15 s
// approach ends), HideCue, and the prop reads (RestBuffStatus, initProp100Status, SetLongLine,
// initHand). Pointer input, the guide lines and the cue skins are still to come.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/common/SceneInstance.h"
#include "game/physics/BillardPhysicsData.h"

namespace ZELQ {
class Billard;
}

class CueController : public Component, public SceneInstance<CueController> {
public:
    using StrikeCallback = std::function<void(const ZELQ::BillardPhysicsData& strike, bool needFixFirstHit,
                                              const glm::vec3& firstHitPos)>;

    /// Cue mass in kg.
    float M = 0.567f;
    /// Cue speed in m/s at zero power.
    float cueMinVel = 0.2f;
    /// Statistics of the cue in use (0..100): power raises the top speed, spin the spin rate.
    int32_t skinPower = 0;
    int32_t skinSpin = 0;
    /// Seconds the cue takes to meet the ball.
    static constexpr float strikeSeconds = 0.15f;

    void Awake() override;
    void OnDestroy() override;

    /// Sets up a turn aiming along `direction` (table plane) from the cue ball.
    void StartCheck(const glm::vec3& direction);
    /// Strikes with power `value` (clamped to 0..1); `then` gets the strike state when the cue
    /// meets the ball.
    void CueShrike(float value, StrikeCallback then);
    /// Hides the aiming object at once and ends the turn.
    void HideCue();

    /// The hit point on the cue ball's face, in the unit disc ((0, 0) the centre); x, y used.
    void OnCuePointChange(const glm::vec3& cuePoint);
    glm::vec2 Point() const { return point; }
    /// Turns to look at `target` in the table plane.
    void LookAt(const glm::vec3& target);
    /// Heading in degrees about up, 0 along +z.
    void SetYaw(float degrees);
    float Yaw() const;
    /// The aiming direction.
    glm::vec3 Towards() const;
    /// Aiming input is accepted (the cue has slid in).
    bool CanRotate() const { return canRotate; }

    /// Cue speed in m/s for power `value` with this cue.
    float CueSpeed(float value) const;

    void RestBuffStatus();
    void initProp100Status();
    void initProp101Status();
    void SetLongLine() { initProp101Status(); }
    void initHand() {}
    bool CanHoldWhite() const { return canHoldWhite; }
    bool IsLoneLine() const { return isLoneLine; }

private:
    Routine strike(ZELQ::BillardPhysicsData data, StrikeCallback then);
    Routine slideIn();

    ZELQ::Billard* whiteBillard = nullptr;
    glm::vec2 point{0.0f};
    bool canRotate = false;
    bool canHoldWhite = false;
    bool isLoneLine = false;
    RoutineHandle strikeHandle;
    RoutineHandle slideHandle;
};

// What the rules and the shot harness ask of the cue: hand the turn over, strike, hide, the
// props' effects on the cue, and the heading and hit point a scripted shot sets. The level folder
// names no cue: the cue controller implements this and plugs itself into `find` when it wakes.
// Callers test what Find answers before use.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace ZELQ {
class BillardPhysicsData;
}

class LevelCue {
public:
    using StrikeCallback = std::function<void(const ZELQ::BillardPhysicsData& strike, bool needFixFirstHit,
                                              const glm::vec3& firstHitPos)>;

    /// Sets up a turn aiming along `direction` (table plane) from the cue ball.
    virtual void StartCheck(const glm::vec3& direction) = 0;
    /// Strikes with power `value` (0..1); `then` gets the strike state and the predicted first
    /// contact when the cue meets the ball.
    virtual void CueShrike(float value, StrikeCallback then) = 0;
    /// Hides the cue at once and ends the turn.
    virtual void HideCue() = 0;
    /// The props' effects on the cue.
    virtual void RestBuffStatus() = 0;
    virtual void SetLongLine() = 0;
    virtual void initProp100Status() = 0;
    virtual void initHand() = 0;

    /// The player may turn the cue now.
    virtual bool CanRotate() const = 0;
    /// Heading: looking at a table point, or degrees about up (0 along +z).
    virtual void LookAt(const glm::vec3& target) = 0;
    virtual void SetYaw(float degrees) = 0;
    virtual float Yaw() const = 0;
    /// The hit point on the cue ball (x, y in the unit disc).
    virtual void OnCuePointChange(glm::vec3 cuePoint) = 0;
    virtual glm::vec2 Point() const = 0;

    /// Everything a shot reads of the cue, for a snapshot of play taken at the start of a turn.
    struct TurnState {
        virtual ~TurnState() = default;
    };
    virtual std::shared_ptr<const TurnState> SaveTurn() const = 0;
    /// Puts back a state SaveTurn made, without any animation or sound.
    virtual void RestoreTurn(const TurnState& state) = 0;

    /// Finds the live cue; set by the cue controller.
    static inline LevelCue* (*find)() = nullptr;
    static LevelCue* Find() { return find ? find() : nullptr; }

protected:
    ~LevelCue() = default;
};

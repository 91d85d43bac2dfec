// The buff icon on the table: shown at the step's pocket (waiting), collected when a ball enters
// that pocket, and flown to what it grants when the shot ends (the cue counter for an extra cue,
// the cue ball for the hold and long-line buffs). The effect manager owns the one icon; the rules
// and the level controller reach it through the manager.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class Animator;
class PocketTrigger;
class SpriteRenderer;
struct Sprite;

class BuffEffect : public Component {
public:
    /// Stages of the icon.
    static constexpr int32_t StepHidden = 0;
    static constexpr int32_t StepWaiting = 1;
    static constexpr int32_t StepCollected = 2;

    /// The icon's animation (its "Play" clip): held still while waiting and flying, running once
    /// collected; scene content, may be unset.
    Animator* buffAnimtor = nullptr;
    /// Picture renderer of the icon and one picture per buff (99, 100, 101); scene content.
    SpriteRenderer* buffIcon = nullptr;
    std::vector<std::shared_ptr<Sprite>> buffSprites;
    /// Visuals of the four stages; scene content, any may be unset.
    GameObject* idleGo = nullptr;
    GameObject* getGo = nullptr;
    GameObject* flyGo = nullptr;
    GameObject* hitGo = nullptr;
    /// The cue counter's icon the extra-cue buff flies to; an interface element is followed to
    /// the table point under it.
    Transform* goalIconTrans = nullptr;
    /// The cue ball the hold and long-line buffs fly to; the manager points it at the live cue ball.
    std::function<Transform*()> cueBillardTrans;

    /// Stops its tweens, unit scale, everything hidden, no pocket, no buff, hidden stage.
    void Init();
    /// Waits at `pocket` with buff `id` (99 to 101; anything else is ignored).
    void ShowBuff(int32_t id, PocketTrigger* pocket);
    /// A ball entered pocket `pocketId`: collects the waiting buff there; answers whether it did.
    bool IsBuffGet(int32_t pocketId);
    /// Flies a collected buff to its target and then reports its id (about 1.75 s later); with
    /// nothing collected reports -1 at once.
    void BuffFly(std::function<void(int32_t buffId)> report);

    /// Puts back a state read from BuffId, Step and Pocket (a snapshot of play), with no sound.
    void Restore(int32_t id, int32_t step, PocketTrigger* at);
    int32_t BuffId() const { return buffId; }
    int32_t Step() const { return step; }
    PocketTrigger* Pocket() const { return pocket; }

    /// Height of the waiting icon and of the flight, world units.
    static constexpr float WaitHeight = -0.02f;
    static constexpr float FlyHeight = 0.12f;

private:
    static void show(GameObject* go, bool shown);
    glm::vec3 flyTarget() const;

    int32_t buffId = -1;
    PocketTrigger* pocket = nullptr;
    int32_t step = StepHidden;
    Sequence flight;
};

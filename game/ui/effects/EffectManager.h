// The effects drawn on the table. Found through Instance(); callers test it before use.
//
// Operations so far: the buff icon (ShowBuff, IsBuffGet, BuffFly, RecycleBuff) and the pocketing
// celebrations the rules raise (PlayPocketMultiShot, PlayPockeComboShot, PlayPocketCushionShot,
// PlayInRow, ResetPocketSpecialLevel). The icon is made on the manager's object when the scene
// gives none; the celebrations tick with the manager's frame.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "game/common/SceneInstance.h"
#include "game/ui/effects/PocketEffect.h"

class BuffEffect;
class PocketTrigger;

class EffectManager : public Component, public SceneInstance<EffectManager> {
public:
    /// The buff icon; made as a child when left unset.
    BuffEffect* buffEffect = nullptr;
    PocketEffect pocketEffect;

    void Awake() override;
    void Update() override;

    /// Shows buff `buffId` waiting at `pocket`, with its sound.
    void ShowBuff(int32_t buffId, PocketTrigger* pocket);
    /// A ball entered pocket `pocketId`; answers whether it collected the waiting buff.
    bool IsBuffGet(int32_t pocketId);
    /// Flies a collected buff and reports its id, or -1 at once; with its sound.
    void BuffFly(std::function<void(int32_t buffId)> callback);
    /// Clears the buff icon.
    void RecycleBuff();

    void PlayPocketMultiShot() { pocketEffect.Play(PocketEffect::Multi); }
    void PlayPockeComboShot() { pocketEffect.Play(PocketEffect::Combo); }
    void PlayPocketCushionShot() { pocketEffect.Play(PocketEffect::Cushion); }
    void PlayInRow() { pocketEffect.PlayInRow(); }
    void ResetPocketSpecialLevel() { pocketEffect.ResetSpecialLevel(); }
};

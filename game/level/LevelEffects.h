// What the rules ask of the effects on the table: the pocketing bursts and celebrations, the
// markers over target balls and pockets, the prop badge. The level folder names no effect: the
// effects manager implements this and plugs itself into `find` when it wakes. Callers test what
// Find answers before use, as there may be no effects (tools, some tests).
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

class EffectPlayer;
class PocketTrigger;

class LevelEffects {
public:
    /// The pocketing burst, just above the cloth.
    virtual void PlayBillardPocketed(const glm::vec3& position) = 0;
    /// The mark of a cue lost to the cue ball going down.
    virtual void PlayWhitePocketedReduce(const glm::vec3& position) = 0;
    /// A target ball's marker standing at `at`, or null when there is none; the caller holds it
    /// and gives it back with Return.
    virtual EffectPlayer* ShowTargetBillard(const glm::vec3& at) = 0;
    virtual void Return(EffectPlayer* player) = 0;
    /// The target pocket marker at `position`, facing along `target`, opened `angle` degrees.
    virtual void ShowTargetPocket(const glm::vec3& position, const glm::vec3& target, float angle) = 0;
    virtual void HideTargetPocket() = 0;
    /// The prop badge over `pocket`, its collection, its flight to the counter and its removal.
    virtual void ShowBuff(int32_t buffId, PocketTrigger* pocket) = 0;
    virtual bool IsBuffGet(int32_t pocketId) = 0;
    virtual void BuffFly(std::function<void(int32_t buffId)> callback) = 0;
    virtual void RecycleBuff() = 0;
    /// The buff on the table, for a snapshot of play; RestoreBuff puts it back without a sound.
    struct BuffState {
        int32_t id = -1;
        int32_t step = 0;
        PocketTrigger* pocket = nullptr;
    };
    virtual BuffState SaveBuff() const = 0;
    virtual void RestoreBuff(const BuffState& state) = 0;
    /// The pocketing celebrations of a shot.
    virtual void PlayPocketMultiShot() = 0;
    virtual void PlayPockeComboShot() = 0;
    virtual void PlayPocketCushionShot() = 0;
    virtual void PlayInRow() = 0;
    virtual void ResetPocketSpecialLevel() = 0;

    /// Finds the live effects; set by the effects manager.
    static inline LevelEffects* (*find)() = nullptr;
    static LevelEffects* Find() { return find ? find() : nullptr; }

protected:
    ~LevelEffects() = default;
};

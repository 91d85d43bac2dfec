// The effects drawn on the table. Found through Instance(); callers test it before use.
//
// Operations so far: named pooled effects (GetEffectPlayer, Return, PlayAnimationAt,
// PlayParticleAt, and the two the rules play: PlayBillardPocketed, PlayWhitePocketedReduce), the
// buff icon (ShowBuff, IsBuffGet, BuffFly, RecycleBuff) and the pocketing celebrations the rules
// raise (PlayPocketMultiShot, PlayPockeComboShot, PlayPocketCushionShot, PlayInRow,
// ResetPocketSpecialLevel). The icon is made on the manager's object when the scene gives none;
// the celebrations tick with the manager's frame.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/common/SceneInstance.h"
#include "game/ui/effects/PocketEffect.h"

class BuffEffect;
class EffectPlayer;
class EffectPlayerPoolSO;
class PocketTrigger;

class EffectManager : public Component, public SceneInstance<EffectManager> {
public:
    static constexpr const char* BillardPocketed = "billard_pocketed";
    static constexpr const char* WhitePocketedReduce = "white_pocketed_reduce";

    /// One pool per named effect; scene content.
    std::vector<EffectPlayerPoolSO*> effectPlayerPoolSOLst;
    /// The buff icon; made as a child when left unset.
    BuffEffect* buffEffect = nullptr;
    PocketEffect pocketEffect;

    /// Pre-warms every pool with 2 effects and maps it by its effect name; sets up the icon and
    /// the celebrations; parks one pocketing burst for good.
    void Awake() override;
    void Update() override;

    /// An effect from the named pool, or null (logged) for a name without a pool.
    EffectPlayer* GetEffectPlayer(const std::string& name);
    /// Gives the effect back to its pool; without one it is destroyed.
    void Return(EffectPlayer* player);
    /// Plays the named effect at `position` and gives it back after its duration.
    EffectPlayer* PlayAnimationAt(const std::string& name, const glm::vec3& position);
    EffectPlayer* PlayParticleAt(const std::string& name, const glm::vec3& position);
    /// The pocketing burst, just above the cloth.
    void PlayBillardPocketed(const glm::vec3& position);
    /// The mark of a cue lost to the cue ball going down.
    void PlayWhitePocketedReduce(const glm::vec3& position);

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

private:
    EffectPlayer* playAt(const std::string& name, const glm::vec3& position);

    std::map<std::string, EffectPlayerPoolSO*> effPoolDic;
};

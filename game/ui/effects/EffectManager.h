// The effects drawn on the table. Found through Instance(); callers test it before use. The rules
// reach it as LevelEffects, which it answers once it wakes.
//
// Named pooled effects (GetEffectPlayer, Return, PlayAnimationAt, PlayParticleAt and the ones
// the rules and the aiming play: PlayBillardPocketed, PlayWhitePocketedReduce, PlayClickBillard,
// GetTargetBillard for the level controller's markers), the target pocket marker
// (ShowTargetPocket, HideTargetPocket), the buff icon (ShowBuff, IsBuffGet, BuffFly,
// RecycleBuff), the pocketing celebrations the rules raise (PlayPocketMultiShot,
// PlayPockeComboShot, PlayPocketCushionShot, PlayInRow, ResetPocketSpecialLevel), the tint by
// ball number (GetColorByBillardNumber; the guide lines use it too) and the hand that shows the
// cue ball being carried (HandIdle, HandHoldStart, HandHold, HandHoldEnd, HandHide). The scene
// gives the pools, the marker's template, the celebrations and the icon (EffectTemplate builds
// them); the icon and the hand are made on the manager's object when the scene gives none.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "game/common/SceneInstance.h"
#include "game/level/LevelEffects.h"
#include "game/ui/effects/PocketEffect.h"

class BuffEffect;
class EffectPlayer;
class EffectPlayerPoolSO;
class Transform;
class PocketTrigger;

class EffectManager : public Component, public SceneInstance<EffectManager>, public LevelEffects {
public:
    static constexpr const char* BillardPocketed = "billard_pocketed";
    static constexpr const char* WhitePocketedReduce = "white_pocketed_reduce";
    static constexpr const char* ClickBillard = "click_billard";
    static constexpr const char* TargetBillard = "target_billard";
    /// The holding hand's clip: held at its start while the ball is carried, played on release.
    static constexpr const char* HandClip = "Hand_animation";
    /// Height of the holding hand over the table, and the hand's picture size, world units.
    static constexpr float HandHoldHeight = 0.12f;
    static constexpr float HandSize = 0.17f;
    /// Tint of the tap mark and the struck-ball line by colour index (0..8); the ball colours.
    std::vector<Color> selectBillardColorLst;
    /// The hand: child 0 the holding hand (its children: the hand picture, the illegal mark, the
    /// legal mark), child 1 the idle hand. Made as a child when left unset.
    Transform* handTrans = nullptr;

    /// One pool per named effect; scene content.
    std::vector<EffectPlayerPoolSO*> effectPlayerPoolSOLst;
    /// The buff icon; made as a child when left unset.
    BuffEffect* buffEffect = nullptr;
    PocketEffect pocketEffect;
    /// Template of the target pocket marker: child 0 and its child 0 are pictures whose
    /// material has "_Angle" (the pocket's range, degrees).
    Template targetPocketTemplate;

    /// Pre-warms every pool with 2 effects and maps it by its effect name; sets up the icon and
    /// the celebrations; parks one pocketing burst for good.
    void Awake() override;
    void Update() override;

    /// An effect from the named pool, or null (logged) for a name without a pool.
    EffectPlayer* GetEffectPlayer(const std::string& name);
    /// Gives the effect back to its pool; without one it is destroyed.
    void Return(EffectPlayer* player) override;
    /// Plays the named effect at `position` and gives it back after its duration.
    EffectPlayer* PlayAnimationAt(const std::string& name, const glm::vec3& position);
    EffectPlayer* PlayParticleAt(const std::string& name, const glm::vec3& position);
    /// The pocketing burst, just above the cloth.
    void PlayBillardPocketed(const glm::vec3& position) override;
    /// The mark of a cue lost to the cue ball going down.
    void PlayWhitePocketedReduce(const glm::vec3& position) override;
    /// A marker for a target ball; the caller holds it and gives it back with Return.
    EffectPlayer* GetTargetBillard() { return GetEffectPlayer(TargetBillard); }
    /// A target marker standing at `at`, or null.
    EffectPlayer* ShowTargetBillard(const glm::vec3& at) override;

    /// The target pocket marker at `position`, facing along `target` (from the table into the
    /// pocket), its fan opened to `angle` degrees; with the marker's sound.
    void ShowTargetPocket(const glm::vec3& position, const glm::vec3& target, float angle) override;
    void HideTargetPocket() override;
    /// The marker made from the template (null without one), and whether it is on show.
    Transform* TargetPocket() const { return targetPocket; }
    bool IsTargetPocketShown() const;

    /// Shows buff `buffId` waiting at `pocket`, with its sound.
    void ShowBuff(int32_t buffId, PocketTrigger* pocket) override;
    /// A ball entered pocket `pocketId`; answers whether it collected the waiting buff.
    bool IsBuffGet(int32_t pocketId) override;
    /// Flies a collected buff and reports its id, or -1 at once; with its sound.
    void BuffFly(std::function<void(int32_t buffId)> callback) override;
    /// Clears the buff icon.
    void RecycleBuff() override;
    BuffState SaveBuff() const override;
    void RestoreBuff(const BuffState& state) override;

    /// The tap mark on ball `billardNumber` at `position`, tinted by the ball's colour.
    void PlayClickBillard(const glm::vec3& position, int32_t billardNumber);
    /// The tint of a ball number: 0..8 as they are, 9..15 as 1..7, below 0 as 0, above 15 as 7.
    Color GetColorByBillardNumber(int32_t number) const;
    /// The same from the ball colours, for callers without a manager.
    static Color DefaultBillardColor(int32_t number);
    /// The idle hand at `position`, the legal mark shown.
    void HandIdle(const glm::vec3& position);
    /// The holding hand appears over `position`.
    void HandHoldStart(const glm::vec3& position);
    /// The holding hand over `position`, showing whether the spot is legal.
    void HandHold(const glm::vec3& position, bool isLegal);
    /// The hand lingers 1 s, then hides and `callback` runs.
    void HandHoldEnd(std::function<void()> callback);
    void HandHide();
    /// Whether the idle or the holding hand is on show, and the illegal mark.
    bool IsHandIdleShown() const;
    bool IsHandHoldShown() const;
    bool IsHandIllegalShown() const;

    /// Runs `callback` after `delay` seconds of game time.
    void delayAction(float delay, std::function<void()> callback);

    void PlayPocketMultiShot() override { pocketEffect.Play(PocketEffect::Multi); }
    void PlayPockeComboShot() override { pocketEffect.Play(PocketEffect::Combo); }
    void PlayPocketCushionShot() override { pocketEffect.Play(PocketEffect::Cushion); }
    void PlayInRow() override { pocketEffect.PlayInRow(); }
    void ResetPocketSpecialLevel() override { pocketEffect.ResetSpecialLevel(); }

private:
    EffectPlayer* playAt(const std::string& name, const glm::vec3& position, bool particle);
    void makeHand();
    GameObject* handPart(int child, int grandChild = -1) const;

    std::map<std::string, EffectPlayerPoolSO*> effPoolDic;
    Transform* targetPocket = nullptr;
    Tween handTween;
};

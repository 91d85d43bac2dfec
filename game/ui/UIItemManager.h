// The reward animations shared by the screens: reward pictures lent out by reward id, coins that
// fly into a coin counter (each arriving coin raises the coin-add channel with its share, so
// HeadCoin counts up), hit bursts, the heart gain overlay that flies a heart into the life
// counter, the level-clear overlay and the shop's reward presentation. One per scene (Instance);
// pictures, coins and bursts are pooled and lent out for the length of an animation.
// Positions are canvas units (RectTransform::canvasPosition); the manager's own layer draws over
// every screen.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/common/SceneInstance.h"

class CanvasGroup;
class LevelClearAnimation;
class RewardSkin;
class ShopItemGetAnimation;
struct EventRewardData;
struct RewardSkinSet;
class RectTransform;
class Text;
class Transform;
class UIParticles;
struct Sprite;

class UIItemManager : public Component, public SceneInstance<UIItemManager> {
public:
    /// The reward picture templates; the standard set when unset.
    const RewardSkinSet* rewardSkinSet = nullptr;
    /// Holder of the free reward pictures (hidden).
    RectTransform* rewardSkinTrans = nullptr;
    std::map<int32_t, Template> rewardSkinTemplateDic;
    std::map<int32_t, std::vector<RewardSkin*>> rewardSkinPoolDic;
    /// A flying coin: a CoinSpin on the root, the coin picture as child 0. A gold coin when unset.
    Template coinTemplate;
    /// Spin speed of a coin as it comes up, turns per second.
    float rotateSpeed = 1.0f;
    /// Holder of the free coins.
    RectTransform* coinParent = nullptr;
    /// The burst at the coin counter while coins arrive.
    UIParticles* coinHitEff = nullptr;
    std::vector<GameObject*> coinPoolLst;
    /// A hit burst: a UIParticles on the root. Gold sparks when unset.
    Template hitEffTemplate;
    /// Holder of the free hit bursts.
    RectTransform* hitEffParent = nullptr;
    std::vector<UIParticles*> hitEffPool;
    /// The heart gain overlay; its Image is the dark backdrop.
    CanvasGroup* heartGet = nullptr;
    /// The flying heart: child 0 glow, child 1 heart picture, child 2 the amount label.
    RectTransform* heartGroup = nullptr;
    /// The life counter the heart flies into.
    RectTransform* heartAimTrans = nullptr;
    LevelClearAnimation* levelClearAnimation = nullptr;
    ShopItemGetAnimation* shopItemGetAnimation = nullptr;

    /// Publishes the manager and fills the pools (2 pictures of each reward id, 2 coins, 2
    /// bursts); hides the overlays.
    void Awake() override;

    /// A free picture of reward `id` (cue skins, 1000 and above, share one look), made when none
    /// is free; hidden. Null, with the log error "RewardSkin Has No Id " and the id, for an id
    /// without a template.
    RewardSkin* RequestRewardSkin(int32_t id);
    /// Hides the picture, puts it back under the holder, forgets its click and keeps it.
    void ReturnRewardSkin(RewardSkin* skin);

    /// A free coin (made when none is free), hidden.
    GameObject* RequestCoin();
    /// Hides the coin and keeps it for the next flight.
    void ReturnCoin(GameObject* item);

    /// How many coins fly for an amount: a third up to 10 below 100, then more slowly.
    static int32_t GetCoinShowCount(int32_t coinNumber);
    /// Flies `showCnt` coins shown under `showTrans` from `startPos` to `endPos` (canvas units).
    /// Each arriving coin raises the coin-add channel with realNumber / showCnt, the last one with
    /// what is left, so the shares add up to `realNumber`; `callback` runs when the last arrives.
    /// With no coin to show the whole amount is reported and `callback` runs at once.
    void FlyCoin(int32_t showCnt, int32_t realNumber, Transform* showTrans, glm::vec2 startPos,
                 glm::vec2 endPos, std::function<void()> callback);
    /// A burst at `position` (canvas units), `scale` times its size; the burst is freed after 2 s.
    void ShowHitEff(glm::vec2 position, float scale);
    /// Shows "+addCnt" on a heart that rises at `startPos` (canvas units) and flies into the life
    /// counter, then raises the life-status channel. Call it after the lives were added.
    void ShowHeartGet(int32_t addCnt, glm::vec2 startPos);
    /// Plays the level-clear overlay; `callback` runs once when it ends.
    void ShowLevelClear(int32_t starCnt, std::function<void()> callback);
    /// Presents a shop bundle just granted: coins fly for a coin bundle (RewardId 0), a box opens
    /// for a box bundle (600-699).
    void ShowShopReward(const EventRewardData& rewardData);

    /// The gold coin picture of the flying coins, for the screens' coin icons.
    static std::shared_ptr<Sprite> CoinSprite();

    /// The manager on its own layer over the screens, with the coin, burst and heart pieces and
    /// the level-clear overlay.
    static UIItemManager* Build(Scene& scene);

private:
    UIParticles* requestHitEff();
    RewardSkin* makeRewardSkin(int32_t id);
    float random(float lo, float hi);
    std::mt19937 rng{20240611u};
};

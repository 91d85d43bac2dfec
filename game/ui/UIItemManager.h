// The reward animations shared by the screens: coins that fly into a coin counter (each arriving
// coin raises the coin-add channel with its share, so HeadCoin counts up), hit bursts, the heart
// gain overlay that flies a heart into the life counter, and the level-clear overlay. One per
// scene (Instance); coins and bursts are pooled and lent out for the length of an animation.
// Positions are canvas units (RectTransform::canvasPosition); the manager's own layer draws over
// every screen.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/common/SceneInstance.h"

class CanvasGroup;
class LevelClearAnimation;
class RectTransform;
class Text;
class Transform;
class UIParticles;
struct Sprite;

class UIItemManager : public Component, public SceneInstance<UIItemManager> {
public:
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

    /// Publishes the manager and fills the pools (2 coins, 2 bursts); hides the overlays.
    void Awake() override;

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

    /// The gold coin picture of the flying coins, for the screens' coin icons.
    static std::shared_ptr<Sprite> CoinSprite();

    /// The manager on its own layer over the screens, with the coin, burst and heart pieces and
    /// the level-clear overlay.
    static UIItemManager* Build(Scene& scene);

private:
    UIParticles* requestHitEff();
    float random(float lo, float hi);
    std::mt19937 rng{20240611u};
};

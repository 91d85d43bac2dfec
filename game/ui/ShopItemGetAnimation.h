// The shop's reward presentation, played over every screen once a bundle has been granted: a coin
// bundle's coins fly into the coin counter; a box bundle's box drops in, opens, and spreads its
// items, which the player taps away (claim). The grant itself is made before; this only shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/progress/EventRewardData.h"

class Animator;
class Button;
class CanvasGroup;
class GiftBox;
class RectTransform;
class RewardSkin;
class Scene;
class Text;
class Transform;

class ShopItemGetAnimation : public Component {
public:
    CanvasGroup* _canvasGroup = nullptr;
    Button* tapBtn = nullptr;
    Text* tapText = nullptr;
    /// The turning light behind the box (state "Reward").
    Animator* rewardAnimator = nullptr;
    GiftBox* boxTrans = nullptr;
    /// Where coins fly: the coin counter's icon.
    RectTransform* coinIconTrans = nullptr;
    float boxShowedY = -300.0f;
    std::vector<RewardSkin*> currentBoxItems;
    EventRewardData eventReward;

    /// Presents `rewardData`: RewardId 0 flies the first reward's coins, 600-699 opens box kind
    /// RewardId - 600; anything else shows nothing.
    void Show(const EventRewardData& rewardData);
    /// Fades out, then hides.
    void Hide();
    /// The claim: timed rewards re-arm their countdowns, lives refresh, coins fly; then it hides.
    void OnClaimBtnClick();

    static ShopItemGetAnimation* Build(Scene& scene, Transform& parent);

private:
    void openBox();
    void flyCoins(int32_t number);
};

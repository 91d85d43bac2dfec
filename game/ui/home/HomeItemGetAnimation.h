// The home screen's reward presentation: a star-event reward or a tour box comes from its card to
// the middle of the screen over a dark backdrop; a box opens at the first tap and spreads its items;
// the claim flies every item to where it belongs (coins to the coin counter, lives to the life
// counter, double stars to the star card's badge, a cue to the cue tab, props to the level button)
// and, for a star reward, flies the next reward level's picture into the star card. The grant is
// made before it starts (MainMenu's entry chain); this only shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/progress/EventRewardData.h"

class Animator;
class Button;
class CanvasGroup;
class GiftBox;
class HomeStarCard;
class Image;
class RectTransform;
class RewardSkin;
class Scene;
class Text;
class Transform;

class HomeItemGetAnimation : public Component {
public:
    CanvasGroup* canvasGroup = nullptr;
    Image* bgImage = nullptr;
    float bgAlpha = 0.75f;
    /// The claim button (the whole overlay) and its label ("Tap to Open" / "Tap to Claim").
    Button* tapBtn = nullptr;
    Text* tapText = nullptr;
    /// Holder of a single flying reward picture; its child 0 is a glow.
    RectTransform* flyTrans = nullptr;
    /// The turning light behind the presented reward.
    Animator* rewardAnimator = nullptr;
    /// Targets: the level button, the life counter's icon, the coin counter's icon, the cue tab.
    RectTransform* btnTrans = nullptr;
    RectTransform* lifeIconTrans = nullptr;
    RectTransform* coinIconTrans = nullptr;
    RectTransform* cueFlyTrans = nullptr;
    float btnFlyScale = 0.8f;
    float lifeFlyScale = 0.6f;
    float starFlyScale = 0.6f;
    float cueFlyScale = 0.8f;
    GiftBox* boxTrans = nullptr;
    float boxShowedY = -300.0f;
    bool isBoxOpen = false;
    std::vector<RewardSkin*> currentBoxItems;
    RewardSkin* starRewardSkin = nullptr;

    /// Brings the star card's reward picture to the middle: a box (200-299) is swapped for the big
    /// box, any other picture flies itself. `callback` runs once it has landed.
    void ShowStarReward(RewardSkin* skin, std::function<void()> callback);
    /// Brings the tour box (kind 1 for `boxId` 400, else 0) from `rewardTrans` to the middle.
    void ShowTourReward(int32_t boxId, RectTransform* rewardTrans, std::function<void()> callback);
    /// The claim of a single item: it flies to its target, then the next reward flies into the card.
    void ChangeItem(HomeStarCard& originCard, const GameRewardData& rewardData,
                    std::function<void()> callback);
    /// First press opens the box (callback false); the second claims it, flies the items and the
    /// next reward into the card (callback true).
    void StarBoxAction(HomeStarCard& originCard, const std::vector<GameRewardData>& rewardDatas,
                       std::function<void(bool)> callback);
    /// As StarBoxAction for the tour box; the claim hides the overlay (callback true).
    void TourBoxAction(const std::vector<GameRewardData>& rewardDatas, std::function<void(bool)> callback);
    /// Stops every tween and hides.
    void Hide();

    static HomeItemGetAnimation* Build(Scene& scene, Transform& parent);

private:
    void present(Transform& moving, glm::vec2 start, float startScale, float firstScale, float burstScale,
                 bool box, bool tour, std::function<void()> callback);
    void openBox(const std::vector<GameRewardData>& rewards, std::function<void()> opened);
    void claimBox(const std::vector<GameRewardData>& rewards, std::function<void()> arrived);
    /// A box's first tap opens it (`callback` hears false once open) and answers true; a later
    /// tap answers false and is the claim.
    bool openOnFirstTap(const std::vector<GameRewardData>& rewards,
                        const std::function<void(bool)>& callback);
    void flyItem(RewardSkin& item, const GameRewardData& reward, float delay, std::function<void()> arrived);
    void newItemFly(HomeStarCard& card, std::function<void()> callback);
    void resetGlow();
    /// A claim taken: the tap button goes dead and the light behind the reward shrinks away.
    void takeClaim();
    glm::vec2 localOf(RectTransform* target) const;
    glm::vec2 canvasOf(RectTransform* target) const;
    void killAll();
};

/*
 * Plays the reward overlay as a chain of tweens. Show either sends coins off at once or prepares
 * the box and fades the overlay in; the end of that fade calls openBox, which waits for the lid,
 * spreads the items and then unlocks the tap. The claim locks the tap again, refreshes what the
 * rewards affect and calls Hide, which fades out and deactivates the object. The tap button's
 * interactable flag is the gate that keeps these stages in order.
 */
#include "game/ui/ShopItemGetAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventManager.h"
#include "game/progress/RewardTimeManager.h"
#include "game/ui/BoxItemLayout.h"
#include "game/ui/GiftBox.h"
#include "game/ui/RewardGlow.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/popups/UIAnimation.h"

void ShopItemGetAnimation::flyCoins(int32_t number) {
    UIItemManager* items = UIItemManager::Instance();
    if (!items) return;
    RectTransform* self = GetComponent<RectTransform>();
    const glm::vec2 from = self ? self->canvasPosition() : glm::vec2(0.0f);
    // Until coinIconTrans is set, the coins head for a fixed point at (0, 800).
    const glm::vec2 to = coinIconTrans ? coinIconTrans->canvasPosition() : glm::vec2(0.0f, 800.0f);
    // The coins are handed the overlay's parent, not the overlay, which Hide deactivates while
    // they may still be flying.
    items->FlyCoin(UIItemManager::GetCoinShowCount(number), number, transform().parent(), from, to, nullptr);
}

void ShopItemGetAnimation::Show(const EventRewardData& rewardData) {
    // The package is copied because openBox and the claim read it long after this call has
    // returned.
    eventReward = rewardData;
    // A coin package returns here before the overlay is touched, so no box or dimmed screen
    // appears.
    if (rewardData.RewardId == 0) {
        if (!rewardData.Rewards.empty()) flyCoins(rewardData.Rewards.front().Number);
        return;
    }
    if (rewardData.RewardId < 600 || rewardData.RewardId > 699 || !_canvasGroup) return;
    Log::Info("Show box!");
    // The tap stays locked until openBox has spread the items and the prompt has grown in.
    if (tapBtn) tapBtn->interactable = false;
    currentBoxItems.clear();
    if (boxTrans) {
        // The box kind is the offset in the 600 range: RewardId 603 prepares kind 3.
        boxTrans->Prepare(rewardData.RewardId - 600);
        Transform& box = boxTrans->transform();
        box.SetLocalScale(glm::vec3(2.0f));
        box.SetLocalPosition({0.0f, boxShowedY, 0.0f});
    }
    if (rewardAnimator) {
        Transform& glow = rewardAnimator->transform();
        glow.SetLocalScale(glm::vec3(1.0f));
        rewardAnimator->Stop();
        glow.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
    if (tapText) tapText->transform().SetLocalScale(glm::vec3(0.0f));
    // A fade-out left over from Hide has to be stopped first, because its completion would
    // deactivate the overlay that is about to be shown.
    Tween::KillTarget(_canvasGroup);
    _canvasGroup->interactable = false;
    // Alpha goes to 0 before the object is activated, so the overlay does not flash at full
    // strength ahead of the fade.
    _canvasGroup->alpha = 0.0f;
    gameObject().SetActive(true);
    WeakRef<ShopItemGetAnimation> me(this);
    CanvasGroup* group = _canvasGroup;
    UIAnimation::FadeTo(*group, 1.0f, 0.2f).SetTarget(group).OnComplete([me, group] {
        group->interactable = true;
        if (auto* s = me.Get()) s->openBox();
    });
}

void ShopItemGetAnimation::openBox() {
    if (boxTrans) boxTrans->Open();
    if (rewardAnimator) rewardAnimator->Play(RewardGlow::RewardState);
    currentBoxItems = boxTrans ? boxTrans->PickItems(eventReward.Rewards) : std::vector<RewardSkin*>{};
    if (!tapText) return;
    // Show left the label at scale 0, so the first tween, from 0 to 0 over 0.85 seconds, moves
    // nothing and serves as a timer. The second one makes the prompt pop up, and its end unlocks
    // the tap.
    Transform& label = tapText->transform();
    WeakRef<ShopItemGetAnimation> me(this);
    // The lid's flight is the wait before the items come out.
    Tween::Scale(label, 0.0f, 0.85f).SetTarget(&label).OnComplete([me] {
        ShopItemGetAnimation* s = me.Get();
        if (!s) return;
        BoxItemLayout::Spread(s->currentBoxItems);
        if (s->tapText) {
            s->tapText->SetText("Tap to Claim");
            Transform& l = s->tapText->transform();
            Tween::Scale(l, 1.0f, 0.15f).SetEase(Ease::OutBack).SetTarget(&l).OnComplete([me] {
                if (auto* x = me.Get(); x && x->tapBtn) x->tapBtn->interactable = true;
            });
        }
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayChestOpen();
    });
}

void ShopItemGetAnimation::OnClaimBtnClick() {
    // The flag is tested and then cleared at once, so a second tap during the fade-out cannot
    // claim again.
    if (tapBtn && !tapBtn->interactable) return;
    if (tapBtn) tapBtn->interactable = false;
    for (const GameRewardData& reward : eventReward.Rewards) {
        // Ids 2, 1 and 0 are double stars, lives and coins; other rewards, such as props, need no
        // refresh here and just disappear with the overlay.
        if (reward.Id == 2) {
            if (RewardTimeManager* timers = RewardTimeManager::Instance()) timers->OnDoubleStarTimeChange();
        } else if (reward.Id == 1) {
            if (EventManager* events = EventManager::Instance()) events->OnLifeStatusChange();
        } else if (reward.Id == 0) {
            flyCoins(reward.Number);
        }
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayRewardClaim();
    Hide();
}

void ShopItemGetAnimation::Hide() {
    if (!_canvasGroup) {
        gameObject().SetActive(false);
        return;
    }
    _canvasGroup->interactable = false;
    Tween::KillTarget(_canvasGroup);
    WeakRef<ShopItemGetAnimation> me(this);
    UIAnimation::FadeTo(*_canvasGroup, 0.0f, 0.2f).SetTarget(_canvasGroup).OnComplete([me] {
        ShopItemGetAnimation* s = me.Get();
        if (!s) return;
        // Tweens still moving the items are stopped before the overlay goes inactive.
        for (RewardSkin* item : s->currentBoxItems) Tween::KillTarget(&item->transform());
        if (s->rewardAnimator) s->rewardAnimator->Stop();
        s->gameObject().SetActive(false);
    });
}

ShopItemGetAnimation* ShopItemGetAnimation::Build(Scene& scene, Transform& parent) {
    RectTransform* root = UIKit::ScreenRoot(scene, "ShopItemGetAnimation", parent, 0.8f);
    auto* overlay = root->gameObject().AddComponent<ShopItemGetAnimation>();
    // The group comes with the screen root; without one Show would refuse boxes and Hide would
    // skip its fade.
    overlay->_canvasGroup = root->gameObject().GetComponent<CanvasGroup>();
    Transform& r = root->transform();
    // The whole overlay is the claim button: a tap anywhere takes the items.
    RectTransform* tapArea = UIKit::Element(scene, "TapBtn", r, {0.0f, 0.0f}, {0.0f, 0.0f});
    tapArea->Stretch();
    auto* tapImage = tapArea->gameObject().AddComponent<Image>();
    tapImage->color = Colors::clear;
    auto* tap = tapArea->gameObject().AddComponent<Button>();
    tap->targetGraphic = tapImage;
    tap->onClick.AddListener(UIKit::Calls(overlay, &ShopItemGetAnimation::OnClaimBtnClick));
    overlay->tapBtn = tap;
    overlay->rewardAnimator = RewardGlow::Build(scene, r, 1100.0f);
    overlay->rewardAnimator->transform().SetLocalPosition({0.0f, 150.0f, 0.0f});
    overlay->boxTrans = GiftBox::Build(scene, r);
    overlay->tapText = UIKit::Label(scene, "TapText", r, {0.0f, -700.0f}, {900.0f, 110.0f}, "Tap to Claim",
                                    70.0f, UIKit::gold);
    // The overlay is left inactive until Show presents a box.
    root->gameObject().SetActive(false);
    return overlay;
}

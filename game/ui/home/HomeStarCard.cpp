/*
 * Keeps one reward level of the star event on screen: a clamped star count, the bar and text drawn
 * from it, and a reward picture borrowed from a pool. InitStar loads the level's reward data, and
 * the other methods work from that copy, so a level-up needs StarLevelUp to store the new numbers
 * and then InitStar to show them. The stored stars live in ApplicationModel and may run ahead of
 * the card; NeedAddStar detects the gap and SliderDoValue closes it with an animation. Enabling
 * the card subscribes its two clocks to the timer manager and requests the picture; disabling it
 * undoes the subscription.
 */
#include "game/ui/home/HomeStarCard.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/RewardTimeManager.h"
#include "game/progress/TimeConvert.h"
#include "game/ui/RewardPaoPao.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"

// The listening flag keeps a repeated enable from subscribing the two handlers twice. With no
// timer manager there is nothing to subscribe to, so both clocks are written once from the static
// remaining times and then stand still.
void HomeStarCard::OnEnable() {
    if (RewardTimeManager* timers = RewardTimeManager::Instance(); timers && !listening) {
        timers->PlusStarEventTimer(RewardTimeManager::Action(this, &HomeStarCard::OnStarEventTime));
        timers->PlusRewardDoubleStarTimer(RewardTimeManager::Action(this, &HomeStarCard::OnDoubleStarTime));
        listening = true;
    } else if (!timers) {
        OnStarEventTime(RewardTimeManager::GetStarEventRest());
        OnDoubleStarTime(RewardTimeManager::GetDoubleStarRest());
    }
    showReward();
    if (rewardPaoPao) rewardPaoPao->Hide();
    isPaoPaoShow = false;
    // These run last, when the reward picture has been requested and the bubble is hidden, so an
    // action sees the card in its enabled state.
    for (const auto& action : EnableAction)
        if (action) action();
}

void HomeStarCard::OnDisable() {
    // Still active in its tree means it is being destroyed, not hidden: the picture goes with it.
    if (!gameObject().activeInHierarchy()) returnSkin();
    // This check comes after the picture is dealt with, because a card enabled without a timer
    // manager never listened but may still hold a picture.
    if (!listening) return;
    if (RewardTimeManager* timers = RewardTimeManager::Instance()) {
        // Removal passes the same object and method pairs that OnEnable added.
        timers->MinusStarEventTimer(RewardTimeManager::Action(this, &HomeStarCard::OnStarEventTime));
        timers->MinusRewardDoubleStarTimer(RewardTimeManager::Action(this, &HomeStarCard::OnDoubleStarTime));
    }
    listening = false;
}

// The floor of 1 also covers reward data with a need of zero, since the count is divided by this
// value in InitStar and SliderDoValue.
int32_t HomeStarCard::StarNeed() const { return std::max(1, rewardData.StarNeed); }

void HomeStarCard::InitStar(int32_t starCnt, int32_t level) {
    // The reward data has to be loaded first, because StarNeed reads it in the lines below. With a
    // need of 20, a count of 26 is held as 20, the text reads "20/20" and the bar stands at 1.0;
    // the surplus 6 stays in ApplicationModel.
    rewardData = Data::DataBase::GetStarRewardData(level);
    currentStar = std::min(starCnt, StarNeed());
    currentLevel = level;
    if (starText) starText->SetText(std::to_string(currentStar) + "/" + std::to_string(StarNeed()));
    if (starSlider) starSlider->fillAmount = static_cast<float>(currentStar) / static_cast<float>(StarNeed());
    showReward();
}

void HomeStarCard::RestartStarEvent() {
    InitStar(ApplicationModel::CurrentStar, ApplicationModel::StarEventLevel);
    if (rewardPaoPao) rewardPaoPao->Hide();
    isPaoPaoShow = false;
}

// With a need of 20, a card showing 5 while 12 are stored gives true. A card at 20 with 26 stored
// gives false: the surplus belongs to the next level and waits for StarLevelUp.
bool HomeStarCard::NeedAddStar() const {
    return currentStar < StarNeed() && currentStar < ApplicationModel::CurrentStar;
}

// Expects a full card, or the leftover would be negative: 26 stored stars against a need of 20 at
// level 3 store 6 stars and level 4. The reward passed on is that of the level just filled. The
// card's own count, level and reward data stay as they were until InitStar is called.
void HomeStarCard::StarLevelUp() {
    const int32_t leftover = ApplicationModel::CurrentStar - StarNeed();
    const int32_t next = currentLevel + 1;
    Log::Info("StarLevelUp ({},{}) => ({},{})", StarNeed(), currentLevel, leftover, next);
    ApplicationModel::StarLevelUp(leftover, next, rewardData);
    if (EventManager* events = EventManager::Instance())
        events->LogEventStarLevelup(next, static_cast<double>(RewardTimeManager::GetStarEventRest()));
}

// The fill starts from wherever the bar stands, and currentStar changes when the animation
// completes, not while it runs. The need is captured at the start, so the text and the bar keep
// one scale for the whole run.
void HomeStarCard::SliderDoValue(int32_t aimStar, bool sacleStar, std::function<void()> callback) {
    if (sacleStar) {
        // One badge shows at a time, so an inactive normal badge means the double one gets the
        // pulse.
        GameObject* badge = normalGo && normalGo->activeSelf() ? normalGo : doubleGo;
        if (badge) {
            Transform& t = badge->transform();
            // Stops a pulse still running, so two tweens don't write the same scale.
            Tween::KillTarget(&t);
            Tween::Scale(t, 0.8f, 0.1f).SetUnscaled().OnComplete([&t] {
                Tween::Scale(t, 1.0f, 0.1f).SetUnscaled();
            });
        }
    }
    const int32_t need = StarNeed();
    const int32_t aim = std::min(aimStar, need);
    // Without a bar there is nothing to animate: the count is taken over at once and the callback
    // runs before this method returns.
    if (!starSlider) {
        currentStar = aim;
        if (callback) callback();
        return;
    }
    SliderDOKill();
    WeakRef<HomeStarCard> self(this);
    // The last whole star written, shared by the update calls so that text and sound react to a
    // change of star and not to each frame.
    auto shown = std::make_shared<int32_t>(currentStar);
    Image* fill = starSlider;
    Tween::To<float>([fill] { return fill->fillAmount; }, [fill](const float& v) { fill->fillAmount = v; },
                     static_cast<float>(aim) / static_cast<float>(need), 0.4f)
        .SetTarget(fill)
        .SetUnscaled()
        .OnUpdate([self, shown, need] {
            auto* c = self.Get();
            if (!c || !c->starSlider) return;
            // Rounds down, so a star counts once the bar has fully reached it: a fill of 0.37 with
            // a need of 20 is 7.4, shown as 7.
            const int32_t now = static_cast<int32_t>(std::floor(c->starSlider->fillAmount * need));
            if (now == *shown) return;
            *shown = now;
            if (c->starText) c->starText->SetText(std::to_string(now) + "/" + std::to_string(need));
            if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayProgressFill();
        })
        .OnComplete([self, aim, need, callback] {
            // Writes the exact target, because the rounded-down fill can end one star short in
            // floating point. The callback runs even if the card has gone by now.
            if (auto* c = self.Get()) {
                c->currentStar = aim;
                if (c->starText) c->starText->SetText(std::to_string(aim) + "/" + std::to_string(need));
            }
            if (callback) callback();
        });
}

void HomeStarCard::SliderDOKill() {
    if (starSlider) Tween::KillTarget(starSlider);
}

// Gives the normal badge even while the double one is showing; Build puts both at the same spot,
// so the landing point is the same.
RectTransform* HomeStarCard::FlyTrans() const {
    return normalGo ? normalGo->GetComponent<RectTransform>() : nullptr;
}

// Without the item manager there is no pool to hand the picture to, so it is just hidden. Clearing
// the pointer keeps the same picture from being returned twice.
void HomeStarCard::returnSkin() {
    if (!rewardSkin) return;
    if (UIItemManager* items = UIItemManager::Instance())
        items->ReturnRewardSkin(rewardSkin);
    else
        rewardSkin->gameObject().SetActive(false);
    rewardSkin = nullptr;
}

// Swaps the picture for the one of the current reward. Ids 200 to 299 inclusive count as boxes and
// let taps through; 199 or 300 do not.
void HomeStarCard::showReward() {
    const bool box = rewardData.RewardId >= 200 && rewardData.RewardId <= 299;
    if (itemTrans)
        if (auto* group = itemTrans->gameObject().GetComponent<CanvasGroup>()) group->blocksRaycasts = box;
    // A hidden card borrows nothing from the pool; OnEnable calls this again when the card comes
    // back.
    if (!gameObject().activeInHierarchy()) return;
    returnSkin();
    UIItemManager* items = UIItemManager::Instance();
    RewardSkin* skin = items ? items->RequestRewardSkin(rewardData.RewardId) : nullptr;
    if (!skin || !itemTrans) return;
    skin->SetNumber(rewardData);
    // The picture belongs to the pool and can outlive the card, so its click holds a weak
    // reference and does nothing once the card is gone.
    WeakRef<HomeStarCard> self(this);
    skin->SetClick([self] {
        if (auto* c = self.Get()) c->OnRewardClick();
    });
    skin->SetNormalActive(&itemTrans->transform());
    rewardSkin = skin;
}

void HomeStarCard::SetRewardSkin(RewardSkin* skin) {
    // Without this check, handing in the current picture would return it to the pool and then show
    // it here as well.
    if (skin == rewardSkin) return;
    // A null skin therefore leaves the card with no picture.
    returnSkin();
    if (!skin || !itemTrans) return;
    WeakRef<HomeStarCard> self(this);
    skin->SetClick([self] {
        if (auto* c = self.Get()) c->OnRewardClick();
    });
    skin->SetNormalActive(&itemTrans->transform());
    rewardSkin = skin;
}

void HomeStarCard::OnRewardClick() {
    if (!rewardPaoPao || !itemTrans) return;
    isPaoPaoShow = true;
    rewardPaoPao->Init(rewardData.Rewards, 50.0f, 0.75f, true);
    rewardPaoPao->ShowAt(itemTrans->canvasPosition());
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUITipShow();
}

void HomeStarCard::OnStarEventTime(int32_t seconds) {
    if (timeText) timeText->SetText(TimeConvert::ToString(seconds));
}

// Zero or less brings the normal badge back. The double clock's text is left alone then, as it
// sits under the hidden badge.
void HomeStarCard::OnDoubleStarTime(int32_t seconds) {
    const bool on = seconds > 0;
    if (normalGo) normalGo->SetActive(!on);
    if (doubleGo) doubleGo->SetActive(on);
    if (on && doubleTimeText) doubleTimeText->SetText(TimeConvert::ToString(seconds));
}

HomeStarCard* HomeStarCard::Build(Scene& scene, Transform& parent, glm::vec2 pos) {
    Image* body = UIKit::Panel(scene, "StarCard", parent, pos, {780.0f, 560.0f}, UIKit::panelColor, 60);
    auto* card = body->gameObject().AddComponent<HomeStarCard>();
    Transform& c = body->gameObject().transform();
    UIKit::Label(scene, "Title", c, {0.0f, 215.0f}, {700.0f, 80.0f}, "STAR EVENT", 60.0f, UIKit::gold);
    Image* clock =
        UIKit::Panel(scene, "Clock", c, {0.0f, 140.0f}, {320.0f, 60.0f}, Colors::Hex(0x0B1224), 30);
    clock->raycastTarget = false;
    card->timeText = UIKit::Label(scene, "TimeText", clock->gameObject().transform(), {0.0f, 0.0f},
                                  {320.0f, 60.0f}, "", 46.0f);

    // The star badge, or the double-star badge with its clock.
    auto badge = [&](const char* name, Color color, const char* glyph) {
        RectTransform* b = UIKit::Element(scene, name, c, {-200.0f, 10.0f}, {190.0f, 190.0f});
        auto* img = b->gameObject().AddComponent<Image>();
        img->sprite = Shapes::Circle(128);
        img->color = color;
        img->raycastTarget = false;
        UIKit::Label(scene, "Star", b->transform(), {0.0f, 0.0f}, {190.0f, 190.0f}, glyph, 120.0f,
                     UIKit::gold);
        return b;
    };
    card->normalGo = &badge("Normal", UIKit::orange, "\u2605")->gameObject();
    RectTransform* dbl = badge("Double", UIKit::red, "\u2605");
    UIKit::Label(scene, "X2", dbl->transform(), {60.0f, 60.0f}, {90.0f, 60.0f}, "x2", 44.0f);
    card->doubleTimeText = UIKit::Label(scene, "DoubleTime", dbl->transform(), {0.0f, -115.0f},
                                        {240.0f, 54.0f}, "", 46.0f, UIKit::gold);
    card->doubleGo = &dbl->gameObject();
    card->doubleGo->SetActive(false);

    // The reward of the level being filled: a gift that tells its contents when tapped.
    Image* item =
        UIKit::Panel(scene, "Item", c, {190.0f, 10.0f}, {240.0f, 190.0f}, Colors::Hex(0x0B1224, 0.6f), 36);
    card->itemTrans = item->gameObject().GetComponent<RectTransform>();
    // The picture takes the taps; the holder's group lets them through only for boxes.
    item->raycastTarget = false;
    item->gameObject().AddComponent<CanvasGroup>();

    Image* track =
        UIKit::Panel(scene, "Track", c, {0.0f, -170.0f}, {640.0f, 76.0f}, Colors::Hex(0x0B1224), 38);
    track->raycastTarget = false;
    Image* fill = UIKit::Panel(scene, "Fill", track->gameObject().transform(), {0.0f, 0.0f}, {640.0f, 76.0f},
                               UIKit::gold, 38);
    // A plain bar: a rounded picture squeezed by the fill would taper.
    fill->sprite = nullptr;
    // Takes 24 off the width and 16 off the height, 640 by 76 becoming 616 by 60, so a rim of the
    // track stays visible around the bar.
    fill->gameObject().GetComponent<RectTransform>()->sizeDelta -= glm::vec2(24.0f, 16.0f);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    card->starSlider = fill;
    card->starText = UIKit::Label(scene, "StarText", track->gameObject().transform(), {0.0f, 0.0f},
                                  {640.0f, 76.0f}, "0/1", 46.0f);
    // The bubble hangs under the card's parent, not under the card, so hiding the card does not
    // hide it; OnEnable and RestartStarEvent do that explicitly.
    card->rewardPaoPao = RewardPaoPao::Build(scene, parent);
    return card;
}

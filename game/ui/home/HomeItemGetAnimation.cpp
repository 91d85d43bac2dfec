/*
 * Plays the claiming of a reward on an overlay above the home screen. ShowStarReward and
 * ShowTourReward place the reward where it was on the screen and hand it to present, which lifts
 * it to the middle and only then enables the tap button. A single reward is then claimed through
 * ChangeItem; a box needs two calls of StarBoxAction or TourBoxAction, the first to open it and
 * the second to claim. Star rewards end in newItemFly, which carries the next level's picture to
 * the card, and tour boxes end in Hide. Delayed steps hold the overlay weakly, and tweens carry a
 * target so that killAll can find them.
 */
#include "game/ui/home/HomeItemGetAnimation.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/RewardTimeManager.h"
#include "game/ui/BoxItemLayout.h"
#include "game/ui/CanvasFly.h"
#include "game/ui/GiftBox.h"
#include "game/ui/RewardGlow.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/home/HomeStarCard.h"

namespace {

void burstAt(glm::vec2 at, float scale) {
    if (UIItemManager* items = UIItemManager::Instance()) items->ShowHitEff(at, scale);
}

// Takes the sound as a member pointer, so the check for a missing player is written once.
void playSound(void (AudioPlayer::*sound)()) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) (audio->*sound)();
}

glm::vec2 canvasPos(Transform& t) {
    RectTransform* r = t.gameObject().GetComponent<RectTransform>();
    return r ? r->canvasPosition() : glm::vec2(0.0f);
}

// The final flights' ease: a short pull back, then fast into the target.
constexpr Ease flyEndMoveCurve = Ease::InBack;
// Used for the scale of flights to an icon, which therefore grow or shrink most near the end.
constexpr Ease flyEndScaleCurve = Ease::InQuad;
// The tour box rises with a soft landing.
constexpr Ease tourMoveYCurve = Ease::OutQuad;

}  // namespace

// Without a target the overlay's own position is used, so a flight whose icon is not set still has
// an end point and its completion still runs.
glm::vec2 HomeItemGetAnimation::canvasOf(RectTransform* target) const {
    return target ? target->canvasPosition()
                  : canvasPos(const_cast<HomeItemGetAnimation*>(this)->transform());
}

glm::vec2 HomeItemGetAnimation::localOf(RectTransform* target) const {
    // Gives the offset from the overlay, for tweens that move its direct children in local
    // coordinates. An overlay at (0, 100) and a target at (50, -600) give (50, -700). This holds
    // as long as the overlay is neither scaled nor turned against the canvas.
    return canvasOf(target) - canvasPos(const_cast<HomeItemGetAnimation*>(this)->transform());
}

// Tweens are found by their target, so a new tween on the overlay must be given one of these
// targets or it will run on into the next presentation. The opening sequence of a box is the one
// bound to the overlay itself.
void HomeItemGetAnimation::killAll() {
    Tween::KillTarget(this);
    Tween::KillTarget(canvasGroup);
    Tween::KillTarget(bgImage);
    if (tapText) Tween::KillTarget(&tapText->transform());
    if (flyTrans) Tween::KillTarget(&flyTrans->transform());
    if (boxTrans) Tween::KillTarget(&boxTrans->transform());
    if (rewardAnimator) Tween::KillTarget(&rewardAnimator->transform());
    for (RewardSkin* item : currentBoxItems) Tween::KillTarget(&item->transform());
}

void HomeItemGetAnimation::Hide() {
    // The tweens go first, so that none of their completions acts on an overlay that has been
    // closed.
    killAll();
    if (rewardAnimator) rewardAnimator->Stop();
    gameObject().SetActive(false);
}

void HomeItemGetAnimation::resetGlow() {
    if (!rewardAnimator) return;
    rewardAnimator->Stop();
    Transform& glow = rewardAnimator->transform();
    // Undoes what takeClaim leaves behind, a light shrunk to 0.4 and switched off, so that the
    // next presentation starts from full size.
    glow.gameObject().SetActive(true);
    glow.SetLocalScale(glm::vec3(1.0f));
    glow.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void HomeItemGetAnimation::takeClaim() {
    // Switched off at once, so a second tap during the flights cannot claim the same reward again.
    if (tapBtn) tapBtn->interactable = false;
    if (!rewardAnimator) return;
    Transform& glow = rewardAnimator->transform();
    WeakRef<HomeItemGetAnimation> me(this);
    Tween::Scale(glow, 0.4f, 0.2f).SetEase(Ease::InBack).SetTarget(&glow).OnComplete([me] {
        if (auto* s = me.Get()) {
            s->resetGlow();
            // Reset, the light waits hidden for the next presentation.
            s->rewardAnimator->gameObject().SetActive(false);
        }
    });
}

// Moves either flyTrans or the box in three phases: a pop at the start position for 0.1 s, a rise
// to the middle for 0.5 s while growing to 2.2, and a short squash on landing. The flag box
// selects the resting height and the landing effect; tour selects the easing, an earlier light and
// no flight sounds. The callback runs at the landing, while the squash is still playing.
void HomeItemGetAnimation::present(Transform& moving, glm::vec2 start, float startScale, float firstScale,
                                   float burstScale, bool box, bool tour, std::function<void()> callback) {
    RectTransform* rect = moving.gameObject().GetComponent<RectTransform>();
    if (tapText) tapText->transform().SetLocalScale(glm::vec3(0.0f));
    gameObject().SetActive(true);
    canvasGroup->alpha = 1.0f;
    moving.gameObject().SetActive(true);
    if (rect) rect->SetCanvasPosition(start);
    moving.SetLocalScale(glm::vec3(startScale));
    burstAt(start, burstScale);
    Tween::Scale(moving, firstScale, 0.1f).SetEase(Ease::OutQuad).SetTarget(&moving);
    WeakRef<HomeItemGetAnimation> me(this);
    Transform* m = &moving;
    // The backdrop's short tween is the wait before the rise.
    CanvasFly::Fade(*bgImage, 0.0f, 0.1f).OnComplete([me, m, box, tour, callback] {
        HomeItemGetAnimation* s = me.Get();
        if (!s) return;
        // The wait of 0.2 s plus the fade of 0.3 s makes the backdrop reach its full shade just as
        // the rise ends.
        CanvasFly::Fade(*s->bgImage, s->bgAlpha, 0.3f).SetDelay(0.2f);
        // The light of a tour box comes on with the rise; for star rewards it waits for the
        // landing below.
        if (tour && s->rewardAnimator) s->rewardAnimator->Play(RewardGlow::RewardState);
        Tween::Scale(*m, 2.2f, 0.5f).SetEase(Ease::InQuad).SetTarget(m);
        Tween::LocalMoveX(*m, 0.0f, 0.5f).SetEase(Ease::InQuad).SetTarget(m);
        if (!tour) {
            playSound(&AudioPlayer::PlayRewardFly);
            if (!box) playSound(&AudioPlayer::PlayRewardFlyCenter);
        }
        Tween::LocalMoveY(*m, box ? s->boxShowedY : 0.0f, 0.5f)
            .SetEase(tour ? tourMoveYCurve : Ease::InBack)
            .SetTarget(m)
            .OnComplete([me, m, box, tour, callback] {
                HomeItemGetAnimation* x = me.Get();
                if (!x) return;
                // Both Show methods switch the button off, and it comes back only here, so a
                // reward in flight cannot be tapped.
                if (x->tapBtn) x->tapBtn->interactable = true;
                if (!tour && x->rewardAnimator) x->rewardAnimator->Play(RewardGlow::RewardState);
                if (x->tapText) {
                    Transform& label = x->tapText->transform();
                    Tween::Scale(label, 1.0f, 0.2f).SetDelay(0.15f).SetEase(Ease::OutBack).SetTarget(&label);
                }
                Sequence squash = Sequence::Create();
                // From 2.2 the reward is pressed wide and flat, 2.1 by 1.85, and then settles at
                // an even 2.0.
                squash.Append(Tween::Scale(*m, glm::vec3(2.1f, 1.85f, 1.0f), 0.07f));
                squash.AppendCallback([me, m, box] {
                    HomeItemGetAnimation* y = me.Get();
                    if (!y) return;
                    Tween::Scale(*m, 2.0f, 0.1f).SetTarget(m);
                    if (box) {
                        if (y->boxTrans) y->boxTrans->Idle();
                        playSound(&AudioPlayer::PlayChestDrop);
                    } else if (y->flyTrans && y->flyTrans->transform().childCount() > 0) {
                        // Child 0 is the glow that Build puts there first; the reward's picture is
                        // added behind it in the child order.
                        y->flyTrans->transform().GetChild(0)->gameObject().SetActive(true);
                    }
                });
                // Bound to the moving object, so killAll stops the squash together with the other
                // tweens of that object.
                squash.SetTarget(m).SetLink(m->gameObject());
                if (callback) callback();
            });
    });
}

void HomeItemGetAnimation::ShowStarReward(RewardSkin* skin, std::function<void()> callback) {
    // A presentation may begin while the last one is still running, and the old tweens would pull
    // the same objects elsewhere.
    killAll();
    bgImage->color.a = 0.0f;
    starRewardSkin = skin;
    if (tapBtn) tapBtn->interactable = false;
    resetGlow();
    // Read first, because the picture is given back or put under another parent further down.
    // Without a picture the flight starts at the overlay's own position and the id counts as 0.
    const glm::vec2 start = skin ? canvasPos(skin->transform()) : canvasOf(nullptr);
    const int32_t id = skin ? skin->Id : 0;
    // Ids 200 to 299 are boxes and the rest above 200 is the kind of box: id 203 leads to
    // Prepare(3).
    const bool box = id >= 200 && id <= 299;
    currentBoxItems.clear();
    if (box) {
        if (tapText) tapText->SetText("Tap to Open");
        isBoxOpen = false;
        // The box model takes the picture's place, so the picture goes back to the manager.
        // Clearing the pointer keeps it from being returned a second time later.
        if (UIItemManager* items = UIItemManager::Instance()) items->ReturnRewardSkin(skin);
        starRewardSkin = nullptr;
        if (boxTrans) boxTrans->Prepare(id - 200);
        flyTrans->gameObject().SetActive(false);
        present(boxTrans->transform(), start, 0.84f, 1.2f, 1.2f, true, false, std::move(callback));
        return;
    }
    if (tapText) tapText->SetText("Tap to Claim");
    if (boxTrans) boxTrans->gameObject().SetActive(false);
    Transform& fly = flyTrans->transform();
    if (fly.childCount() > 0) fly.GetChild(0)->gameObject().SetActive(false);
    flyTrans->SetCanvasPosition(start);
    fly.SetLocalScale(glm::vec3(0.84f));
    if (skin) {
        // A tap on the presented picture is a tap on the claim button.
        Button* tap = tapBtn;
        skin->SetClick([tap] {
            if (tap && tap->IsInteractable()) tap->onClick.Invoke();
        });
        // The picture is put under flyTrans, centred and set to scale 1, so from here on moving
        // and scaling flyTrans is enough. The start scale 0.84 is the one at which newItemFly
        // delivers a picture to the card.
        skin->transform().SetParent(&fly, true);
        skin->transform().SetLocalScale(glm::vec3(1.0f));
        if (auto* r = skin->gameObject().GetComponent<RectTransform>()) r->SetAnchoredPosition({0.0f, 0.0f});
    }
    present(fly, start, 0.84f, 1.2f, 1.2f, false, false, std::move(callback));
}

void HomeItemGetAnimation::ShowTourReward(int32_t boxId, RectTransform* rewardTrans,
                                          std::function<void()> callback) {
    killAll();
    bgImage->color.a = 0.0f;
    starRewardSkin = nullptr;
    if (tapBtn) tapBtn->interactable = false;
    resetGlow();
    currentBoxItems.clear();
    if (tapText) tapText->SetText("Tap to Open");
    isBoxOpen = false;
    // Box 400 uses kind 1 and all other ids use kind 0.
    if (boxTrans) boxTrans->Prepare(boxId == 400 ? 1 : 0);
    flyTrans->gameObject().SetActive(false);
    present(boxTrans->transform(), canvasOf(rewardTrans), 0.45f, 0.6f, 0.64f, true, true,
            std::move(callback));
}

void HomeItemGetAnimation::openBox(const std::vector<GameRewardData>& rewards, std::function<void()> opened) {
    if (tapBtn) tapBtn->interactable = false;
    if (boxTrans) {
        boxTrans->Open();
        // The items are picked now but spread only after the label has gone and the lid has had
        // its time, 0.15 + 0.67 = 0.82 s later. claimBox takes its pictures from this list.
        currentBoxItems = boxTrans->PickItems(rewards);
    }
    WeakRef<HomeItemGetAnimation> me(this);
    Transform& label = tapText->transform();
    Sequence s = Sequence::Create();
    s.Append(Tween::Scale(label, 0.0f, 0.15f));
    s.AppendInterval(0.67f);
    s.AppendCallback([me, opened] {
        HomeItemGetAnimation* x = me.Get();
        if (!x) return;
        BoxItemLayout::Spread(x->currentBoxItems);
        x->tapText->SetText("Tap to Claim");
        Transform& l = x->tapText->transform();
        Tween::Scale(l, 1.0f, 0.15f).SetEase(Ease::OutBack).SetTarget(&l).OnComplete([me, opened] {
            HomeItemGetAnimation* y = me.Get();
            if (!y) return;
            // Set together with the button, so the next tap that gets through is certain to claim
            // rather than open again.
            y->isBoxOpen = true;
            if (y->tapBtn) y->tapBtn->interactable = true;
            if (opened) opened();
        });
        playSound(&AudioPlayer::PlayChestOpen);
    });
    // Bound to the overlay itself, which killAll kills first; closing the overlay thus also
    // cancels an opening under way.
    s.SetTarget(this).SetLink(gameObject());
}

// Sends one item of an open box to its place, by reward id: 0 becomes a shower of coins, 1 and
// everything from 1000 up fly to an icon, and the rest drops to the level button. Each route ends
// in land, because claimBox counts the arrivals and would wait forever for one left out.
void HomeItemGetAnimation::flyItem(RewardSkin& item, const GameRewardData& reward, float delay,
                                   std::function<void()> arrived) {
    Transform& t = item.transform();
    RectTransform* rect = item.gameObject().GetComponent<RectTransform>();
    Tween::KillTarget(&t);
    auto land = [arrived](RewardSkin* skin, glm::vec2 at) {
        if (skin) skin->gameObject().SetActive(false);
        burstAt(at, 1.0f);
        playSound(&AudioPlayer::PlayRewardFlyEnd);
        if (arrived) arrived();
    };
    WeakRef<RewardSkin> weak(&item);
    if (reward.Id == 0) {
        // The flying coins replace the picture, so it is hidden at once, and the stagger delay is
        // not used for them.
        item.gameObject().SetActive(false);
        UIItemManager* items = UIItemManager::Instance();
        const int32_t shown = UIItemManager::GetCoinShowCount(reward.Number);
        Log::Info("Fly Coin {} Show As {}", reward.Number, shown);
        if (!items) {
            // Without the manager there is no flight, but the arrival is still reported so that
            // the count goes on.
            land(nullptr, canvasOf(coinIconTrans));
            return;
        }
        const glm::vec2 to = canvasOf(coinIconTrans);
        items->FlyCoin(shown, reward.Number, transform().parent(), rect ? rect->canvasPosition() : to, to,
                       [land, to] { land(nullptr, to); });
        return;
    }
    if (!rect) {
        land(&item, canvasOf(nullptr));
        return;
    }
    if (reward.Id == 1 || reward.Id >= 1000) {
        RectTransform* target = reward.Id == 1 ? lifeIconTrans : cueFlyTrans;
        const glm::vec2 to = canvasOf(target);
        Tween::Scale(t, reward.Id == 1 ? 1.0f : 1.5f, 0.64f)
            .SetDelay(delay)
            .SetEase(flyEndScaleCurve)
            .SetTarget(&t);
        CanvasFly::Move(*rect, to, 0.64f, flyEndMoveCurve, flyEndMoveCurve)
            .SetDelay(delay)
            .OnComplete([weak, land, to, id = reward.Id] {
                // Raised on arrival, not at the claim, so that the listeners react when the
                // picture reaches the icon.
                if (EventManager* events = EventManager::Instance()) {
                    if (id == 1)
                        events->OnLifeStatusChange();
                    else
                        events->OnCueMarkChange();
                }
                land(weak.Get(), to);
            });
        return;
    }
    // Props and double stars go down to the level button.
    const glm::vec2 to = localOf(btnTrans);
    Tween::LocalMoveX(t, -75.0f, 0.5f).SetDelay(0.4f).SetTarget(&t);
    Tween::Scale(t, 1.5f, 0.5f).SetDelay(delay).SetTarget(&t);
    // The goal is in local coordinates here, while the burst needs a canvas position. The latter
    // is therefore read from the item itself when it lands.
    Tween::LocalMoveY(t, to.y, 0.64f)
        .SetDelay(delay)
        .SetEase(flyEndMoveCurve)
        .SetTarget(&t)
        .OnComplete([weak, land, rect] { land(weak.Get(), rect->canvasPosition()); });
}

void HomeItemGetAnimation::claimBox(const std::vector<GameRewardData>& rewards,
                                    std::function<void()> arrived) {
    takeClaim();
    for (RewardSkin* item : currentBoxItems) {
        Tween::KillTarget(&item->transform());
        // The items move from the box to the overlay and keep their place on the screen, because
        // the box is about to shrink and be switched off.
        item->transform().SetParent(&transform(), true);
    }
    if (boxTrans) {
        if (boxTrans->boxAnimator) boxTrans->boxAnimator->Stop();
        if (boxTrans->light) boxTrans->light->gameObject().SetActive(false);
        if (boxTrans->lid) boxTrans->lid->gameObject().SetActive(false);
        Transform& box = boxTrans->transform();
        Tween::Scale(box, 0.4f, 0.15f).SetTarget(&box).OnComplete([&box] {
            box.gameObject().SetActive(false);
        });
    }
    Transform& label = tapText->transform();
    Tween::Scale(label, 0.0f, 0.15f).SetDelay(0.07f).SetTarget(&label);
    CanvasFly::Fade(*bgImage, 0.0f, 0.2f).SetDelay(0.15f);
    playSound(&AudioPlayer::PlayRewardClaim);
    // Shared by all the flights and set to their full number before the first one starts. A coin
    // reward without a manager lands inside flyItem itself, so a count built up during the
    // launches could reach 0 too early.
    auto left = std::make_shared<int32_t>(0);
    std::vector<std::pair<RewardSkin*, GameRewardData>> flights;
    // Each reward takes the first picture with its id. All rewards from 1000 up share the picture
    // id 1000, so reward 2003 looks for an item with Id 1000. A reward that finds no picture gets
    // no flight.
    for (const GameRewardData& reward : rewards)
        for (RewardSkin* item : currentBoxItems)
            if (item->Id == (reward.Id >= 1000 ? 1000 : reward.Id)) {
                flights.emplace_back(item, reward);
                break;
            }
    *left = static_cast<int32_t>(flights.size());
    // With no flight there is no landing either, so the end has to be reported here or the claim
    // would never finish.
    if (flights.empty()) {
        if (arrived) arrived();
        return;
    }
    // The starts are staggered: 0.15 s for the first, then 0.21 s, 0.27 s and so on. The last
    // arrival, whichever item it is, runs the callback.
    for (size_t i = 0; i < flights.size(); ++i)
        flyItem(*flights[i].first, flights[i].second, static_cast<float>(i) * 0.06f + 0.15f, [left, arrived] {
            if (--*left == 0 && arrived) arrived();
        });
}

bool HomeItemGetAnimation::openOnFirstTap(const std::vector<GameRewardData>& rewards,
                                          const std::function<void(bool)>& callback) {
    // The result tells the caller whether this tap was used up. While the box is closed it opens
    // the box, reports false through the callback once the items lie open, and returns true; on an
    // open box it does nothing and the caller goes on to claim.
    if (isBoxOpen) return false;
    openBox(rewards, [callback] {
        if (callback) callback(false);
    });
    return true;
}

void HomeItemGetAnimation::StarBoxAction(HomeStarCard& originCard,
                                         const std::vector<GameRewardData>& rewardDatas,
                                         std::function<void(bool)> callback) {
    // The callback thus runs once per tap, with false after the opening and with true after the
    // claim is complete.
    if (openOnFirstTap(rewardDatas, callback)) return;
    WeakRef<HomeItemGetAnimation> me(this);
    WeakRef<HomeStarCard> card(&originCard);
    claimBox(rewardDatas, [me, card, callback] {
        HomeItemGetAnimation* s = me.Get();
        HomeStarCard* c = card.Get();
        if (s && c) {
            s->newItemFly(*c, [callback] {
                if (callback) callback(true);
            });
        } else if (callback) {
            // If the overlay or the card is gone by now, the last flight is skipped but the caller
            // still learns that the claim is over.
            callback(true);
        }
    });
}

void HomeItemGetAnimation::TourBoxAction(const std::vector<GameRewardData>& rewardDatas,
                                         std::function<void(bool)> callback) {
    if (openOnFirstTap(rewardDatas, callback)) return;
    WeakRef<HomeItemGetAnimation> me(this);
    claimBox(rewardDatas, [me, callback] {
        // Hiding comes before the callback, so a callback that starts the next presentation is not
        // undone by it.
        if (auto* s = me.Get()) s->Hide();
        if (callback) callback(true);
    });
}

// Claims a single presented reward. The reward's id decides where it flies; on arrival its event
// is raised, the picture is given back, and newItemFly brings in the next one.
void HomeItemGetAnimation::ChangeItem(HomeStarCard& originCard, const GameRewardData& reward,
                                      std::function<void()> callback) {
    takeClaim();
    Transform& label = tapText->transform();
    Tween::Scale(label, 0.0f, 0.2f).SetDelay(0.1f).SetEase(Ease::InBack).SetTarget(&label);
    CanvasFly::Fade(*bgImage, 0.0f, 0.1f).SetDelay(0.3f);
    Transform& fly = flyTrans->transform();
    if (fly.childCount() > 0) fly.GetChild(0)->gameObject().SetActive(false);
    playSound(&AudioPlayer::PlayRewardClaim);

    WeakRef<HomeItemGetAnimation> me(this);
    WeakRef<HomeStarCard> card(&originCard);
    auto giveBack = [me] {
        HomeItemGetAnimation* s = me.Get();
        // starRewardSkin is cleared after the return, so a second call finds nothing to give back.
        if (!s || !s->starRewardSkin) return;
        if (UIItemManager* items = UIItemManager::Instance()) items->ReturnRewardSkin(s->starRewardSkin);
        s->starRewardSkin = nullptr;
    };
    // Must run after giveBack: newItemFly uses the same flyTrans for the new picture, and the old
    // one would still be under it. If the overlay or the card is gone, the callback is called
    // directly.
    auto next = [me, card, callback] {
        HomeItemGetAnimation* s = me.Get();
        HomeStarCard* c = card.Get();
        if (s && c)
            s->newItemFly(*c, callback);
        else if (callback)
            callback();
        playSound(&AudioPlayer::PlayRewardFlyEnd);
    };
    if (reward.Id == 0) {
        // The coins stand in for the picture, so it is returned before the flight and flyTrans
        // stays hidden until they arrive.
        giveBack();
        flyTrans->gameObject().SetActive(false);
        const int32_t shown = UIItemManager::GetCoinShowCount(reward.Number);
        Log::Info("Fly Coin {} Show As {}", reward.Number, shown);
        const glm::vec2 from = flyTrans->canvasPosition();
        const glm::vec2 to = canvasOf(coinIconTrans);
        burstAt(to, 1.0f);
        RectTransform* f = flyTrans;
        auto done = [f, next] {
            f->gameObject().SetActive(true);
            next();
        };
        if (UIItemManager* items = UIItemManager::Instance())
            items->FlyCoin(shown, reward.Number, transform().parent(), from, to, done);
        else
            done();
        return;
    }
    // Stays null for ids without an icon of their own, which sends them to the level button with
    // btnFlyScale. Id 2 goes to the star card here, whereas flyItem sends it to the level button.
    RectTransform* target = nullptr;
    float scale = btnFlyScale;
    if (reward.Id == 2) {
        target = originCard.FlyTrans();
        scale = starFlyScale;
    } else if (reward.Id == 1) {
        target = lifeIconTrans;
        scale = lifeFlyScale;
    } else if (reward.Id >= 1000) {
        target = cueFlyTrans;
        scale = cueFlyScale;
    }
    const int32_t id = reward.Id;
    // Common end of both routes below. It takes a canvas position, since the burst is placed on
    // the canvas.
    auto arrive = [giveBack, next, id](glm::vec2 at) {
        if (id == 2) {
            if (RewardTimeManager* timers = RewardTimeManager::Instance()) timers->OnDoubleStarTimeChange();
        } else if (id == 1) {
            if (EventManager* events = EventManager::Instance()) events->OnLifeStatusChange();
        } else if (id >= 1000) {
            if (EventManager* events = EventManager::Instance()) events->OnCueMarkChange();
        }
        giveBack();
        burstAt(at, 1.0f);
        next();
    };
    if (target) {
        const glm::vec2 to = canvasOf(target);
        // The scaling runs from 0.3 to 0.8 s and the move from 0.4 to 0.9 s, so the size begins to
        // change just before the picture leaves.
        Tween::Scale(fly, scale, 0.5f).SetDelay(0.3f).SetEase(flyEndScaleCurve).SetTarget(&fly);
        CanvasFly::Move(*flyTrans, to, 0.5f, flyEndMoveCurve, flyEndMoveCurve)
            .SetDelay(0.4f)
            .OnComplete([arrive, to] { arrive(to); });
        return;
    }
    // Local coordinates this time, because the plain tweens below move flyTrans within the
    // overlay.
    const glm::vec2 to = localOf(btnTrans);
    RectTransform* f = flyTrans;
    Tween::Scale(fly, scale, 0.5f).SetDelay(0.3f).SetTarget(&fly);
    Tween::LocalMoveX(fly, -75.0f, 0.5f).SetDelay(0.4f).SetTarget(&fly);
    Tween::LocalMoveY(fly, to.y, 0.5f).SetDelay(0.4f).SetTarget(&fly).OnComplete([arrive, f] {
        arrive(f->canvasPosition());
    });
}

// Lets the picture of the next star level appear in the middle and fly to the card, using flyTrans
// as its carrier. The card is set up first, so its other contents already belong to the new level
// while the picture is still on its way.
void HomeItemGetAnimation::newItemFly(HomeStarCard& card, std::function<void()> callback) {
    card.InitStar(0, ApplicationModel::StarEventLevel);
    // The card has just borrowed the next level's picture: it flies in rather than appearing.
    RewardSkin* skin = card.GetStarRewardSkin();
    // The pointer is fetched before the release. From here until the landing the picture travels
    // with the overlay and not with the card.
    card.ReleaseRewardSkin();
    Transform& fly = flyTrans->transform();
    Tween::KillTarget(&fly);
    // The last flight left flyTrans at its target, so it is brought back to the middle and kept at
    // scale 0 until the picture pops up.
    flyTrans->SetAnchoredPosition({0.0f, 0.0f});
    fly.SetLocalScale(glm::vec3(0.0f));
    if (fly.childCount() > 0) fly.GetChild(0)->gameObject().SetActive(false);
    if (skin) {
        skin->SetNormalActive(&fly);
        skin->transform().SetLocalPosition({1.0f, 1.0f, 1.0f});
    }
    flyTrans->gameObject().SetActive(true);
    WeakRef<HomeItemGetAnimation> me(this);
    WeakRef<HomeStarCard> origin(&card);
    WeakRef<RewardSkin> picture(skin);
    RectTransform* f = flyTrans;
    // The fade also serves as a wait of 0.2 s before the picture appears.
    CanvasFly::Fade(*bgImage, 0.0f, 0.2f).OnComplete([me, origin, picture, f, callback] {
        HomeItemGetAnimation* s = me.Get();
        if (!s) return;
        Transform& t = f->transform();
        t.SetLocalScale(glm::vec3(0.6f));
        burstAt(f->canvasPosition(), 2.2f);
        playSound(&AudioPlayer::PlayRewardShow);
        // Holds at 0.6 for 0.2 s, overshoots to 2.4, dips to 2.0 and settles at 2.2, which takes
        // 0.62 s in all.
        Sequence grow = Sequence::Create();
        grow.AppendInterval(0.2f);
        grow.Append(Tween::Scale(t, 2.4f, 0.22f));
        grow.Append(Tween::Scale(t, 2.0f, 0.1f));
        grow.Append(Tween::Scale(t, 2.2f, 0.1f).SetEase(Ease::OutBack));
        grow.AppendCallback([me, origin, picture, f, callback] {
            HomeItemGetAnimation* x = me.Get();
            HomeStarCard* c = origin.Get();
            if (!x) return;
            Transform& ft = f->transform();
            Tween::Scale(ft, 0.84f, 0.6f).SetDelay(0.2f).SetEase(Ease::OutQuad).SetTarget(&ft);
            playSound(&AudioPlayer::PlayRewardFly);
            // If the card is gone the carrier flies to its own position, so the move still
            // completes and the clean-up below still runs.
            const glm::vec2 to = c && c->ItemTrans() ? c->ItemTrans()->canvasPosition() : f->canvasPosition();
            CanvasFly::Move(*f, to, 0.7f, Ease::OutQuad, Ease::OutBack)
                .SetDelay(0.2f)
                .OnComplete([me, origin, picture, f, callback] {
                    // The picture must end with exactly one holder: the card if it still exists,
                    // otherwise the manager. This comes before flyTrans is switched off.
                    HomeStarCard* cc = origin.Get();
                    if (cc)
                        cc->SetRewardSkin(picture.Get());
                    else if (RewardSkin* p = picture.Get(); p && UIItemManager::Instance())
                        UIItemManager::Instance()->ReturnRewardSkin(p);
                    f->gameObject().SetActive(false);
                    if (auto* y = me.Get()) y->gameObject().SetActive(false);
                    // Called when the overlay is already inactive, so the caller may start a new
                    // presentation from here.
                    if (callback) callback();
                    playSound(&AudioPlayer::PlayRewardFlyTop);
                });
        });
        // The target lets killAll stop the pop through flyTrans, and the link ends it with the
        // object.
        grow.SetTarget(&t).SetLink(f->gameObject());
    });
}

HomeItemGetAnimation* HomeItemGetAnimation::Build(Scene& scene, Transform& parent) {
    RectTransform* root = UIKit::ScreenRoot(scene, "HomeItemGetAnimation", parent, 0.0f);
    auto* anim = root->gameObject().AddComponent<HomeItemGetAnimation>();
    // ScreenRoot has to supply this group, since present uses it without a null check.
    anim->canvasGroup = root->gameObject().GetComponent<CanvasGroup>();
    Transform& r = root->transform();
    RectTransform* bg = UIKit::Element(scene, "Bg", r, {0.0f, 0.0f}, {0.0f, 0.0f});
    bg->Stretch();
    anim->bgImage = bg->gameObject().AddComponent<Image>();
    anim->bgImage->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    // The whole overlay is the claim button.
    RectTransform* tapArea = UIKit::Element(scene, "TapBtn", r, {0.0f, 0.0f}, {0.0f, 0.0f});
    tapArea->Stretch();
    auto* tapImage = tapArea->gameObject().AddComponent<Image>();
    tapImage->color = Colors::clear;
    anim->tapBtn = tapArea->gameObject().AddComponent<Button>();
    anim->tapBtn->targetGraphic = tapImage;
    anim->rewardAnimator = RewardGlow::Build(scene, r, 1100.0f);
    anim->rewardAnimator->transform().SetLocalPosition({0.0f, 100.0f, 0.0f});
    anim->boxTrans = GiftBox::Build(scene, r);
    RectTransform* fly = UIKit::Element(scene, "FlyTrans", r, {0.0f, 0.0f}, {150.0f, 150.0f});
    // Must stay the first child of FlyTrans: the methods above switch the glow through
    // GetChild(0), and reward pictures are added after it.
    RectTransform* glow = UIKit::Element(scene, "Glow", fly->transform(), {0.0f, 0.0f}, {260.0f, 260.0f});
    auto* glowImage = glow->gameObject().AddComponent<Image>();
    glowImage->sprite = ParticleBurst::SoftDot();
    glowImage->color = Colors::Hex(0xFFF3B0, 0.8f);
    glowImage->raycastTarget = false;
    anim->flyTrans = fly;
    anim->tapText = UIKit::Label(scene, "TapText", r, {0.0f, -700.0f}, {900.0f, 110.0f}, "Tap to Claim",
                                 70.0f, UIKit::gold);
    anim->tapText->shadowColor = Colors::Hex(0x000000, 0.6f);
    // Waits inactive until present switches it on.
    root->gameObject().SetActive(false);
    return anim;
}

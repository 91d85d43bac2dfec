/*
 * Plays the overlay that brings the card's star count up to the stored one. Show runs two
 * sequences side by side, one popping the star up and one doubling the count if needed and then
 * starting the flight; the landing fills the card's bar, and finish fades the overlay and reports
 * back. ShowNoFly joins that path at the bar. The steps are chained through completion callbacks
 * holding weak references, so a card destroyed midway ends the show early instead of being
 * touched. Both entry points first kill what an earlier run left, since the same objects are
 * reused.
 */
#include "game/ui/home/HomeStarFlyAnimation.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/RewardTimeManager.h"
#include "game/ui/CanvasFly.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/home/HomeStarCard.h"

namespace {

// Asks the running timer if there is one, else falls back on the static remaining time.
bool doubleStarRuns() {
    if (RewardTimeManager* timers = RewardTimeManager::Instance()) return !timers->IsDoubleStarRewardEnd();
    return RewardTimeManager::GetDoubleStarRest() > 0;
}

void burst(RectTransform* at, float scale) {
    if (UIItemManager* items = UIItemManager::Instance(); items && at)
        items->ShowHitEff(at->canvasPosition(), scale);
}

}  // namespace

// Tweens are killed by target, and this show spreads them over several: the sequences of Show run
// under this component, the fades and the count under their graphics, the scales and slides under
// transforms. A tween added with a new target needs its own line here, or it would keep running
// into the next show.
void HomeStarFlyAnimation::killAll() {
    for (const void* t : {static_cast<const void*>(canvasGroup), static_cast<const void*>(bgImage),
                          static_cast<const void*>(flyText), static_cast<const void*>(this)})
        if (t) Tween::KillTarget(t);
    if (flyTrans) Tween::KillTarget(&flyTrans->transform());
    if (flyText) {
        Tween::KillTarget(&flyText->transform());
        if (flyText->transform().childCount() > 0) {
            Transform* dbl = flyText->transform().GetChild(0);
            Tween::KillTarget(dbl);
            Tween::KillTarget(dbl->gameObject().GetComponent<Text>());
        }
    }
}

void HomeStarFlyAnimation::Hide() {
    killAll();
    gameObject().SetActive(false);
}

void HomeStarFlyAnimation::Show(HomeStarCard& card, std::function<void()> callback) {
    killAll();
    // Must be read before AddStar raises the stored count. With 5 on the card and 12 stored, add
    // is 7; doubling stores 7 more, and shownAdd becomes 14. The bar later reads the stored count
    // afresh and so includes the extra stars.
    const int32_t add = ApplicationModel::CurrentStar - card.CurrentStar();
    const bool doubled = add > 0 && doubleStarRuns();
    // The doubled stars are stored before anything is shown: a game closed mid-flight keeps them.
    if (doubled) ApplicationModel::AddStar(add);
    shownAdd = doubled ? 2 * add : add;
    Text* dbl = flyText && flyText->transform().childCount() > 0
                    ? flyText->transform().GetChild(0)->gameObject().GetComponent<Text>()
                    : nullptr;
    // Undoes the previous flight, which fades this text out; setting the whole colour brings its
    // alpha back too.
    if (flyText) {
        flyText->SetText(std::to_string(add));
        flyText->color = flyTextColor;
        flyText->transform().SetLocalScale(glm::vec3(1.0f));
    }
    if (dbl) dbl->gameObject().SetActive(false);
    Transform& star = flyTrans->transform();
    // The last flight left the star small and at the badge, so it goes back to the centre and
    // stays hidden until the pop starts.
    flyTrans->SetAnchoredPosition({0.0f, 0.0f});
    star.SetLocalScale(glm::vec3(0.4f));
    flyTrans->gameObject().SetActive(false);
    canvasGroup->alpha = 1.0f;
    gameObject().SetActive(true);
    bgImage->color.a = 0.0f;
    CanvasFly::Fade(*bgImage, bgAlpha, 0.25f).SetDelay(0.2f);

    WeakRef<HomeStarFlyAnimation> me(this);
    WeakRef<HomeStarCard> origin(&card);
    RectTransform* flyRect = flyTrans;
    // The pop takes 0.77 s in all: two waits of 0.2 s with the star appearing between them, then
    // an overshoot to 1.3, a dip to 0.8 and a settle at 1.0.
    Sequence pop = Sequence::Create();
    pop.AppendInterval(0.2f);
    pop.AppendCallback([flyRect] {
        flyRect->gameObject().SetActive(true);
        burst(flyRect, 1.5f);
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayRewardShow();
    });
    pop.AppendInterval(0.2f);
    pop.Append(Tween::Scale(star, 1.3f, 0.17f));
    pop.Append(Tween::Scale(star, 0.8f, 0.1f));
    pop.Append(Tween::Scale(star, 1.0f, 0.1f).SetEase(Ease::OutBack));
    pop.SetTarget(this).SetLink(gameObject());

    // Runs beside the pop, not after it: fly is called 0.2 s after the start, or 0.8 s when the
    // doubling is put in between.
    Sequence steps = Sequence::Create();
    steps.AppendInterval(0.2f);
    if (doubled && flyText && dbl) {
        Text* count = flyText;
        Color c = flyTextColor;
        // The label slides in from the right, bursts at 150, closes up to the number and fades,
        // 0.9 s in all. The count starts rising 0.4 s in and ends at 0.6 s, just as the flight is
        // called.
        steps.AppendCallback([dbl, count, flyRect, add, c] {
            Transform& t = dbl->transform();
            dbl->gameObject().SetActive(true);
            dbl->color = Color(c.r, c.g, c.b, 0.0f);
            CanvasFly::Fade(*dbl, 1.0f, 0.1f);
            t.SetLocalPosition({350.0f, t.localPosition().y, 0.0f});
            Sequence slide = Sequence::Create();
            slide.Append(Tween::LocalMoveX(t, 150.0f, 0.3f).SetEase(Ease::OutCirc));
            slide.AppendCallback([flyRect] { burst(flyRect, 1.5f); });
            slide.Append(Tween::LocalMoveX(t, 75.0f, 0.3f).SetEase(Ease::InQuad));
            slide.AppendInterval(0.2f);
            slide.Append(CanvasFly::Fade(*dbl, 0.0f, 0.1f));
            slide.AppendCallback([dbl] { dbl->gameObject().SetActive(false); });
            // Targeting the label's transform lets killAll find this nested sequence, which is not
            // part of the outer one.
            slide.SetTarget(&t).SetLink(dbl->gameObject());
            // Adding 0.5 before the cut rounds to the nearest whole star: on the way from 7 to 14,
            // 10.4 shows 10 and 10.6 shows 11.
            Tween::Value(static_cast<float>(add), static_cast<float>(2 * add), 0.2f,
                         [count](float v) { count->SetText(std::to_string(static_cast<int32_t>(v + 0.5f))); })
                .SetDelay(0.4f)
                .SetTarget(count)
                .SetLink(count->gameObject());
            // Logs the extra stars alone, not the doubled total.
            if (EventManager* events = EventManager::Instance())
                events->LogEventStarObtain("double_obtain", add);
        });
        // The count's settle is the wait before the flight.
        steps.Append(Tween::Scale(flyText->transform(), 1.0f, 0.6f));
    }
    steps.AppendCallback([me, origin, callback] {
        HomeStarFlyAnimation* s = me.Get();
        HomeStarCard* c = origin.Get();
        if (!s) return;
        // With the card gone there is nowhere to fly, but the overlay still has to close and the
        // callback still has to run.
        if (!c) {
            s->finish(callback);
            return;
        }
        s->fly(*c, callback);
    });
    steps.SetTarget(this).SetLink(gameObject());
}

// Shrinks the star while moving it to the card's badge, and clears the backdrop and the number
// meanwhile. The bar starts filling when the move completes, so the card's count does not change
// before the star lands.
void HomeStarFlyAnimation::fly(HomeStarCard& card, std::function<void()> callback) {
    WeakRef<HomeStarFlyAnimation> me(this);
    WeakRef<HomeStarCard> origin(&card);
    // Everything of the flight starts 0.2 s on, so the star shows whole before it goes.
    CanvasFly::Fade(*bgImage, 0.0f, 0.2f).SetDelay(0.2f);
    if (flyText) CanvasFly::Fade(*flyText, 0.0f, 0.5f).SetDelay(0.2f);
    Transform& star = flyTrans->transform();
    Tween::Scale(star, 0.42f, 0.6f).SetDelay(0.2f).SetEase(Ease::InQuad).SetTarget(&star);
    RectTransform* badge = card.FlyTrans();
    // A card without a badge gets a move to the star's own position: nothing travels, but the
    // completion still drives the rest.
    const glm::vec2 to = badge ? badge->canvasPosition() : flyTrans->canvasPosition();
    RectTransform* flyRect = flyTrans;
    CanvasFly::Move(*flyTrans, to, 0.7f, Ease::InQuad, Ease::InBack)
        .OnComplete([me, origin, flyRect, callback] {
            HomeStarFlyAnimation* s = me.Get();
            HomeStarCard* c = origin.Get();
            if (!s) return;
            // The star is hidden before the burst, which needs just its position, now that of the
            // badge.
            flyRect->gameObject().SetActive(false);
            burst(flyRect, 1.0f);
            if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayHomeStarFlyEnd();
            if (!c) {
                s->finish(callback);
                return;
            }
            // The stored count is read at landing, and SliderDoValue caps it at the level's need.
            // The badge pulses as if hit by the star.
            c->SliderDoValue(ApplicationModel::CurrentStar, true, [me, callback] {
                if (auto* x = me.Get()) x->finish(callback);
            });
        });
}

// The common end of both paths. The overlay is hidden before the callback runs, so a callback that
// starts another show does not have it switched off again. The fade leaves the group transparent,
// which is why Show sets its alpha back to 1.
void HomeStarFlyAnimation::finish(std::function<void()> callback) {
    WeakRef<HomeStarFlyAnimation> me(this);
    CanvasFly::Fade(*canvasGroup, 0.0f, 0.2f).OnComplete([me, callback] {
        Log::Info("Fly Star End");
        if (auto* s = me.Get()) s->gameObject().SetActive(false);
        if (callback) callback();
    });
}

// Keeps the overlay active but transparent while the bar fills, without the badge's pulse. It
// neither doubles stars nor changes shownAdd. If the overlay has gone when the bar is done, the
// callback is called directly, so the caller is not left waiting.
void HomeStarFlyAnimation::ShowNoFly(HomeStarCard& card, std::function<void()> callback) {
    killAll();
    canvasGroup->alpha = 0.0f;
    flyTrans->gameObject().SetActive(false);
    gameObject().SetActive(true);
    WeakRef<HomeStarFlyAnimation> me(this);
    card.SliderDoValue(ApplicationModel::CurrentStar, false, [me, callback] {
        if (auto* s = me.Get())
            s->finish(callback);
        else if (callback)
            callback();
    });
}

HomeStarFlyAnimation* HomeStarFlyAnimation::Build(Scene& scene, Transform& parent) {
    RectTransform* root = UIKit::ScreenRoot(scene, "HomeStarFlyAnimation", parent, 0.0f);
    auto* anim = root->gameObject().AddComponent<HomeStarFlyAnimation>();
    anim->canvasGroup = root->gameObject().GetComponent<CanvasGroup>();
    // The backdrop: dark, and it takes the taps while the stars fly.
    RectTransform* bg = UIKit::Element(scene, "Bg", root->transform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    bg->Stretch();
    anim->bgImage = bg->gameObject().AddComponent<Image>();
    anim->bgImage->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    // The glow is the parent and the star picture its child, so moving or scaling this one element
    // carries both.
    RectTransform* fly = UIKit::Element(scene, "FlyStar", root->transform(), {0.0f, 0.0f}, {360.0f, 360.0f});
    auto* glow = fly->gameObject().AddComponent<Image>();
    glow->sprite = ParticleBurst::SoftDot();
    glow->color = Colors::Hex(0xFDE68A, 0.8f);
    // Neither the glow nor the star takes taps, leaving them to the backdrop.
    glow->raycastTarget = false;
    RectTransform* picture = UIKit::Element(scene, "Star", fly->transform(), {0.0f, 0.0f}, {300.0f, 300.0f});
    auto* starImage = picture->gameObject().AddComponent<Image>();
    starImage->sprite = Shapes::Icon(U'\u2605');
    starImage->preserveAspect = true;
    starImage->color = UIKit::gold;
    starImage->raycastTarget = false;
    anim->flyTrans = fly;
    anim->flyText =
        UIKit::Label(scene, "FlyText", root->transform(), {0.0f, -260.0f}, {500.0f, 160.0f}, "0", 130.0f);
    anim->flyText->shadowColor = Colors::Hex(0x000000, 0.6f);
    // Has to stay the first child of the count: Show and killAll find it by index 0, not by name.
    Text* dbl = UIKit::Label(scene, "Double", anim->flyText->transform(), {150.0f, 0.0f}, {200.0f, 120.0f},
                             "x2", 90.0f, UIKit::red);
    dbl->gameObject().SetActive(false);
    // Starts hidden; Show and ShowNoFly switch it on.
    root->gameObject().SetActive(false);
    return anim;
}

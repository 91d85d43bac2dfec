/*
 * Supplies the fades and scale effects shared by the popups. Alpha tweens are registered on the
 * canvas group and scale tweens on the transform, so the two run side by side and each has to be
 * killed through its own target. They use unscaled time, so a paused game does not hold them up.
 */
#include "game/ui/popups/UIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/AudioPlayer.h"

namespace {

Tween fadeTo(CanvasGroup& group, float to, float seconds) {
    CanvasGroup* g = &group;
    return Tween::To<float>([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, to, seconds)
        .SetTarget(g)
        .SetLink(group.gameObject())
        .SetUnscaled()
        .SetEase(Ease::Linear);
}

}  // namespace

// Does not stop a fade already running on the group; the caller kills that first, as ShopPopUp
// does.
Tween UIAnimation::FadeTo(CanvasGroup& group, float to, float seconds) { return fadeTo(group, to, seconds); }

void UIAnimation::CardShow(CanvasGroup& group, float delay) {
    Transform& t = group.transform();
    Tween::KillTarget(&group);
    Tween::KillTarget(&t);
    // Hidden at once, not after the delay, so a waiting card does not flash at full size before
    // its turn.
    group.alpha = 0.0f;
    t.SetLocalScale(glm::vec3(0.6f));
    fadeTo(group, 1.0f, 0.1f).SetDelay(delay);
    Tween::Scale(t, 1.0f, 0.15f).SetEase(Ease::OutBack).SetDelay(delay).SetUnscaled();
}

void UIAnimation::PopUpScaleShow(CanvasGroup& group, Transform* panel, std::function<void()> callback) {
    Tween::KillTarget(&group);
    group.alpha = 0.0f;
    group.interactable = false;
    // Restored here because a popup reopened in the middle of its hide still has raycasts switched
    // off.
    group.blocksRaycasts = true;
    CanvasGroup* g = &group;
    fadeTo(group, 1.0f, 0.2f).OnComplete([g, callback = std::move(callback)] {
        g->interactable = true;
        if (callback) callback();
    });
    if (panel) {
        Tween::KillTarget(panel);
        panel->SetLocalScale(glm::vec3(0.6f));
        Tween::Scale(*panel, 1.0f, 0.25f).SetEase(Ease::OutBack).SetUnscaled();
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIPopUpShow();
}

void UIAnimation::PopUpScaleHide(CanvasGroup& group, Transform* panel, std::function<void()> callback,
                                 float delay) {
    Tween::KillTarget(&group);
    group.interactable = false;
    // A leaving popup lets taps through to the screen it uncovers.
    group.blocksRaycasts = false;
    CanvasGroup* g = &group;
    // The fade starts 0.1 s after the shrink and lasts 0.15 s, so both end together: at 0.25 s
    // without a delay, at 0.75 s with a delay of 0.5.
    fadeTo(group, 0.0f, 0.15f).SetDelay(delay + 0.1f).OnComplete([g, callback = std::move(callback)] {
        g->blocksRaycasts = true;
        if (callback) callback();
    });
    if (panel) {
        Tween::KillTarget(panel);
        Tween t = Tween::Scale(*panel, 0.6f, 0.25f).SetEase(Ease::InBack).SetUnscaled();
        if (delay > 0.0f) t.SetDelay(delay);
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIPopUpHide();
}

void UIAnimation::FadeHide(CanvasGroup& group, std::function<void()> callback, float delay) {
    Tween::KillTarget(&group);
    group.interactable = false;
    fadeTo(group, 1.0f, 0.2f).SetDelay(delay).OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

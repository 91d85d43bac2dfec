// The shared popup transitions: the scale-in when a popup opens, the scale-out when it closes and
// the hold-and-hide that keeps a screen up until the next one covers it. Each starts by stopping
// the group's running tweens, so reopening a popup during its hide cancels the pending hide.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

class CanvasGroup;
class Transform;

class UIAnimation {
public:
    /// Alpha 0 -> 1 over 0.2 s, then interactable and `callback`; the panel (optional) scales
    /// 0.6 -> 1 over 0.25 s with an overshoot.
    static void PopUpScaleShow(CanvasGroup& group, Transform* panel, std::function<void()> callback = {});
    /// Not interactable at once, and taps pass through it to what lies beneath; after `delay` +
    /// 0.1 s alpha -> 0 over 0.15 s, then `callback`; the panel (optional) scales to 0.6 over
    /// 0.25 s, delayed by `delay`.
    static void PopUpScaleHide(CanvasGroup& group, Transform* panel, std::function<void()> callback = {},
                               float delay = 0.0f);
    /// The group's alpha tweened linearly to `to` over `seconds` (unscaled time).
    static Tween FadeTo(CanvasGroup& group, float to, float seconds);
    /// A card's entrance: alpha 0 -> 1 over 0.1 s and scale 0.6 -> 1 over 0.15 s with an
    /// overshoot, both after `delay`.
    static void CardShow(CanvasGroup& group, float delay);
    /// Not interactable at once; after `delay` alpha -> 1 over 0.2 s, then `callback`.
    static void FadeHide(CanvasGroup& group, std::function<void()> callback = {}, float delay = 0.0f);
};

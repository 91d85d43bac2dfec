// Easing curves for tweens: each maps the linear progress t in [0, 1] to an eased progress that
// starts at 0 and ends at 1 (Back and Elastic pass outside [0, 1] on the way).
#pragma once

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// How far Back eases overshoot by default (10% of the way).
inline constexpr float kDefaultOvershoot = 1.70158f;

/// The eased progress for `t` (clamped to [0, 1]); `overshoot` shapes the Back eases only.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

/// The ease's name as written in code ("OutBack"), for logs and data files.
const char* EaseName(Ease ease);

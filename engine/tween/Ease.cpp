/*
 * Evaluates easing curves without any state, so its functions can be called in any order.
 * EaseValue clamps the progress, answers the two ends itself and sends the rest either to the
 * tweeny library or to the Back formulas written here. EaseName turns the same enum into text
 * through a table indexed by the enumerator's value.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <iterator>

namespace {
using E = tweeny::easing;

// Back eases are written here because the library fixes the overshoot.
float BackIn(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
// BackIn turned end for end, 1 - BackIn(1 - t): with s = 1.70158, BackIn(0.5) is about -0.088 and
// this gives about 1.088.
float BackOut(float t, float s) {
    float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float BackInOut(float t, float s) {
    // Each half is drawn at half height, which would halve the overshoot too. The factor makes up
    // for it: s = 1.70158 becomes about 2.595, and the dip stays near 10% of the way.
    float k = s * 1.525f;
    if (t < 0.5f) {
        float u = 2.0f * t;
        return 0.5f * (u * u * ((k + 1.0f) * u - k));
    }
    // Here u runs from -1 to 0. Both halves give exactly 0.5 at their meeting point, whatever k
    // is, so the curve has no step there.
    float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
}
}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Exact ends, whatever rounding the curve has inside.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return E::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return E::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return E::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return E::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return E::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return E::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return E::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return E::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return E::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return E::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return BackIn(t, overshoot);
        case Ease::OutBack:
            return BackOut(t, overshoot);
        case Ease::InOutBack:
            return BackInOut(t, overshoot);
        case Ease::InElastic:
            return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return E::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return E::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return E::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value cast from outside the enumerators; it moves linearly, which agrees
    // with the name EaseName gives it.
    return t;
}

const char* EaseName(Ease ease) {
    // Must keep the order of the Ease enumerators, because the value is the index: OutBack is 23
    // and names[23] is "OutBack".
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    // A negative value turns into a huge unsigned one, so the single upper bound check below
    // catches it as well.
    auto i = static_cast<size_t>(ease);
    return i < std::size(names) ? names[i] : "Linear";
}

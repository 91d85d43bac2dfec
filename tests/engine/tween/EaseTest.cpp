/*
 * Checks the easing curves as plain functions of progress, with no application or clock involved.
 * One test pins the ends and known midpoints, one samples the plain curves for a steady rise, and
 * the last measures how far the back and elastic curves leave the range from 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {
struct Midpoint {
    Ease ease;
    float half;  // value at t = 0.5
};
}  // namespace

TEST(Ease, CurvesHitTheirEndsAndKnownMidpoints) {
    // The in and out forms of a curve mirror each other, so their midpoints add up to 1, as 0.125
    // and 0.875 do for the cubics. InBack is below zero here: 0.25 * (2.70158 * 0.5 - 1.70158) =
    // -0.0876975.
    const Midpoint cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, 1.0f - std::cos(float(M_PI) / 4)},
        {Ease::OutSine, std::sin(float(M_PI) / 4)},
        {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},
        {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f},
        {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},
        {Ease::InOutElastic, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        // The ends must be exact, not just near, while the midpoint is allowed rounding.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
        // Progress outside the tween is held at its ends.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 2.0f), 1.0f);
    }
}

TEST(Ease, PlainCurvesRiseSteadilyWithinTheRange) {
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                   Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InCirc,
                   Ease::OutCirc, Ease::InOutCirc, Ease::InExpo, Ease::OutExpo}) {
        SCOPED_TRACE(EaseName(e));
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            float v = EaseValue(e, i / 100.0f);
            // The slack of 1e-6 absorbs float rounding between neighbouring samples; a real dip
            // still fails.
            EXPECT_GE(v, last - 1e-6f);
            EXPECT_LE(v, 1.0f + 1e-6f);
            last = v;
        }
    }
}

TEST(Ease, BackOvershootsByItsParameterAndElasticSwingsPastTheEnd) {
    // Highest of 1001 evenly spaced samples, starting from 0. The true top may fall between two
    // samples, so the check against 1.1 leaves a small tolerance.
    auto peak = [](Ease e, float s) {
        float m = 0.0f;
        for (int i = 0; i <= 1000; ++i) m = std::max(m, EaseValue(e, i / 1000.0f, s));
        return m;
    };
    EXPECT_NEAR(peak(Ease::OutBack, kDefaultOvershoot), 1.1f, 0.002f);
    EXPECT_GT(peak(Ease::OutBack, 3.0f), peak(Ease::OutBack, kDefaultOvershoot) + 0.05f);
    EXPECT_LE(peak(Ease::OutBack, 0.0f), 1.0f + 1e-6f);
    EXPECT_GT(peak(Ease::OutElastic, 0.0f), 1.05f);
    float low = 0.0f;
    for (int i = 0; i <= 1000; ++i) low = std::min(low, EaseValue(Ease::InElastic, i / 1000.0f));
    EXPECT_LT(low, -0.05f);
}

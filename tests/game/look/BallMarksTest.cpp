// The colour marks checked as a player with a colour-vision deficiency would see them: every pair
// of balls that matters in a shipped level (a goal ball and any other ball on its table) must
// differ, through each simulated deficiency, over a part of the ball's surface that a glance
// catches. Measured on the generated textures, away from the number discs (the number is a
// second cue, but a small one), as the share of the sphere where the two balls' simulated colours
// lie at least `farApart` apart.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/balls/BillardLook.h"
#include "game/level/LevelData.h"
#include "game/progress/DataBase.h"
#include "tests/support/ColorVision.h"

namespace {

using ColorVision::Deficiency;
constexpr float pi = 3.14159265f;
// CIE76 distance taken as "another colour" at a glance on a small ball (2.3 is just noticeable
// side by side; 20 separates colour names such as red and brown).
constexpr float farApart = 20.0f;
// The share of the sphere that must differ: 1 % is a disc of about 0.2 rad, which on a 405-wide
// screen (a ball about 22 px across) is a spot of 4 px or more on the half the camera sees.
constexpr float enough = 0.01f;

// The share of the sphere, number discs left out, where `a` and `b` look far apart with `d`.
float differingShare(int a, int b, bool marked, Deficiency d) {
    const Texture& ta = *BillardLook::BallTexture(a, marked);
    const Texture& tb = *BillardLook::BallTexture(b, marked);
    double differing = 0.0, total = 0.0;
    for (int y = 0; y < ta.height(); ++y) {
        const float theta = (1.0f - (y + 0.5f) / float(ta.height())) * pi;
        const float weight = std::sin(theta);
        for (int x = 0; x < ta.width(); ++x) {
            const float phi = (x + 0.5f) / float(ta.width()) * 2.0f * pi;
            if (std::abs(std::sin(theta) * std::cos(phi)) > std::cos(0.46f)) continue;  // a number disc
            total += weight;
            const Color ca = ta.GetPixel(x, y), cb = tb.GetPixel(x, y);
            const glm::vec3 sa = ColorVision::Simulate({ca.r, ca.g, ca.b}, d);
            const glm::vec3 sb = ColorVision::Simulate({cb.r, cb.g, cb.b}, d);
            if (ColorVision::DeltaE(sa, sb) >= farApart) differing += weight;
        }
    }
    return total > 0.0 ? float(differing / total) : 0.0f;
}

// Pairs of distinct numbers sharing a table in a shipped level, one of them a goal ball.
std::set<std::pair<int, int>> goalPairs() {
    std::set<std::pair<int, int>> pairs;
    for (int id = 1;; ++id) {
        const LevelData* level = Data::DataBase::LoadLevelDataById(id);
        if (!level) break;
        std::set<int> goals, all;
        for (const BillardGroupData& g : level->goalGroupDatas)
            for (const BillardInitData& b : g.initDatas) goals.insert(b.number), all.insert(b.number);
        for (const BillardGroupData& g : level->obstacleGroupDatas)
            for (const BillardInitData& b : g.initDatas) all.insert(b.number);
        for (int g : goals)
            for (int o : all)
                if (g != o && o > 0) pairs.insert({std::min(g, o), std::max(g, o)});
    }
    return pairs;
}

TEST(BallMarks, EveryGoalPairStaysApartThroughEachDeficiency) {
    const auto pairs = goalPairs();
    ASSERT_GT(pairs.size(), 20u) << "the shipped levels";
    int confusedWithout = 0;
    for (Deficiency d : ColorVision::deficiencies)
        for (const auto& [a, b] : pairs) {
            const float marked = differingShare(a, b, true, d);
            EXPECT_GE(marked, enough) << a << " / " << b << ", " << ColorVision::Name(d);
            if (differingShare(a, b, false, d) < enough) ++confusedWithout;
        }
    // The measure finds the pairs the marks are for: without them some pairs run together.
    EXPECT_GT(confusedWithout, 0);
}

TEST(BallMarks, EachColourHasItsOwnMarkAndStripesKeepTheirSolidsMark) {
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(BillardLook::MarkOf(n), n == 8 ? 8 : (n - 1) % 8 + 1) << n;
    EXPECT_EQ(BillardLook::MarkOf(0), 0);
    // No two marks cover the same texels of a spot.
    const int samples = 64;
    for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b) {
            int differ = 0, covered = 0;
            for (int i = 0; i < samples; ++i)
                for (int j = 0; j < samples; ++j) {
                    const float u = (i + 0.5f) / samples * 2.0f - 1.0f,
                                v = (j + 0.5f) / samples * 2.0f - 1.0f;
                    if (u * u + v * v >= 1.0f) continue;
                    const float r = std::sin(BillardLook::markAngle);
                    const glm::vec3 p =
                        glm::normalize(glm::vec3(u * r, std::sqrt(1.0f - r * r * (u * u + v * v)), v * r));
                    const bool ia = BillardLook::InMark(a, p), ib = BillardLook::InMark(b, p);
                    differ += ia != ib;
                    covered += ia || ib;
                }
            EXPECT_GT(differ, covered / 5) << "marks " << a << " and " << b;
        }
    // The marked texture carries the mark at the top of the ball; the plain one does not.
    const Texture& plain = *BillardLook::BallTexture(3, false);
    const Texture& marked = *BillardLook::BallTexture(3, true);
    int changed = 0;
    for (int x = 0; x < plain.width(); ++x) {
        const Color p = plain.GetPixel(x, plain.height() - 3), m = marked.GetPixel(x, marked.height() - 3);
        changed += std::abs(p.r - m.r) + std::abs(p.g - m.g) + std::abs(p.b - m.b) > 0.5f;
    }
    EXPECT_GT(changed, plain.width() / 2) << "the pole of ball 3 is inside its mark (a triangle's middle)";
}

// The flat badge of each mark (the tap mark and the struck ball's path carry it): white shape on
// a dark disc, clear outside, one world unit across, and no two badges alike.
TEST(BallMarks, EachMarkHasABadgeOfItsOwn) {
    EXPECT_EQ(BillardLook::MarkSprite(0), nullptr);
    std::array<std::vector<bool>, 9> white;
    for (int m = 1; m <= 8; ++m) {
        auto sprite = BillardLook::MarkSprite(m);
        ASSERT_NE(sprite, nullptr) << m;
        EXPECT_EQ(sprite, BillardLook::MarkSprite(m)) << "made once";
        const Texture& t = *sprite->texture;
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, float(t.width()));
        EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f) << "clear beyond the disc";
        int lit = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const Color c = t.GetPixel(x, y);
                white[size_t(m)].push_back(c.a > 0.5f && c.r > 0.8f);
                lit += white[size_t(m)].back();
            }
        EXPECT_GT(lit, t.width() * t.height() / 40) << "mark " << m << " shows";
    }
    for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b) {
            int differ = 0;
            for (size_t i = 0; i < white[size_t(a)].size(); ++i)
                differ += white[size_t(a)][i] != white[size_t(b)][i];
            EXPECT_GT(differ, 100) << "badges " << a << " and " << b;
        }
}

}  // namespace

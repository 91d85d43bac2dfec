// The first-contact fix puts the cue ball where the guide line met a ball. With the timing state
// and the rigid body moving alike, that is where the ball's own motion takes it: no visible jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/app/Application.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/cue/CueController.h"
#include "game/level/GameManager.h"
#include "tests/integration/feel/FeelProbe.h"

TEST(FirstContact, TheFixMovesTheCueBallAtMostTwoMillimetresIn99PercentOfShots) {
    // Without the variable the seed is 5; printing the seed lets a series be played again.
    const char* given = std::getenv("PP_CONTACT_SEED");
    const uint32_t seed = given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : 5u;
    std::printf("first-contact series seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(-0.42f, 0.42f), z(-0.8f, 0.8f), power(0.05f, 1.0f),
        disc(-0.7f, 0.7f);
    std::vector<float> corrections;
    while (corrections.size() < 2000) {
        std::vector<glm::vec2> spots;
        // Draws spots until six lie more than 0.07 m from each other; the first is accepted at
        // once, with nothing to compare it to. It becomes the cue ball's, the other five the goal
        // balls'.
        while (spots.size() < 6) {
            glm::vec2 p(x(rng), z(rng));
            bool clear = std::all_of(spots.begin(), spots.end(),
                                     [&](glm::vec2 q) { return glm::length(p - q) > 0.07f; });
            if (clear) spots.push_back(p);
        }
        LevelData level = feel::Layout(spots[0], {spots.begin() + 1, spots.end()});
        ShotPlayer player;
        std::string error;
        ASSERT_TRUE(player.Start(level, error)) << error;
        for (int shot = 0; shot < 8 && corrections.size() < 2000; ++shot) {
            if (!player.WaitForTurn()) break;
            auto* bc = ZELQ::BillardController::Instance();
            std::vector<ZELQ::Billard*> others;
            for (ZELQ::Billard* b : bc->GetAllBillards())
                if (b != bc->GetWhitBillard() && b->gameObject().activeSelf()) others.push_back(b);
            if (others.empty()) break;
            const glm::vec3 at = others[rng() % others.size()]->transform().position();
            ShotPlayer::Shot s;
            // The offset from the ball's centre is at most 0.7 * 0.03 = 0.021 m on each axis.
            s.aimAt = glm::vec2(at.x, at.z) + glm::vec2(disc(rng), disc(rng)) * 0.03f;
            s.power = power(rng);
            // The furthest draw, (0.7, 0.7), has length 0.99, so the hit point stays inside the
            // unit circle.
            s.point = glm::vec2(disc(rng), disc(rng));
            // The cue has to face the target before the prediction is read, and both come before
            // Play takes the shot.
            CueController::Instance()->LookAt(glm::vec3(s.aimAt->x, 0.0f, s.aimAt->y));
            const bool predicted = CueController::Instance()->NeedFixFirstHit();
            ShotPlayer::ShotResult r;
            if (!player.Play(s, r, error)) break;
            // A shot with no predicted hit or with a negative correction adds nothing, so the
            // series holds only usable values.
            if (predicted && bc->LastFirstHitCorrection() >= 0.0f)
                corrections.push_back(bc->LastFirstHitCorrection());
        }
    }
    std::sort(corrections.begin(), corrections.end());
    // With 2000 values in ascending order this is index 1980, which leaves 19 entries after it;
    // multiplying before dividing keeps the integer division from giving 0 or a coarse step.
    const float p99 = corrections[corrections.size() * 99 / 100];
    std::printf(
        "first-contact fix over %zu shots: median %.2f mm, 99th percentile %.2f mm, largest %.2f mm\n",
        corrections.size(), corrections[corrections.size() / 2] * 1000.0f, p99 * 1000.0f,
        corrections.back() * 1000.0f);
    EXPECT_LE(p99, 0.002f);
}

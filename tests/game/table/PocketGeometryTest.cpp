#include <gtest/gtest.h>

#include <cmath>

#include "game/table/PocketTrigger.h"

namespace {
constexpr float R = 0.028575f;
const glm::vec3 kUp(0, 1, 0);
}  // namespace

TEST(PocketMouth, SignedAngleFollowsTheUpAxis) {
    // Seen from above (y up), turning from +x towards -z is counter-clockwise about +y.
    EXPECT_NEAR(PocketTrigger::SignedAngle({1, 0, 0}, {0, 0, -1}, kUp), 90.0f, 1e-4f);
    EXPECT_NEAR(PocketTrigger::SignedAngle({1, 0, 0}, {0, 0, 1}, kUp), -90.0f, 1e-4f);
    EXPECT_EQ(PocketTrigger::SignedAngle({0, 0, 0}, {0, 0, 1}, kUp), 0.0f);
}

// A pocket at the origin facing +z (into the pocket), mouth ends on the table side (-z).
TEST(PocketMouth, PassesWhenPastTheMouthOrHeadingBetweenItsEnds) {
    const float h = 45.0f * 0.017453292f, r = 0.06f;
    const glm::vec3 left(-std::sin(h) * r, 0, -std::cos(h) * r), right(std::sin(h) * r, 0, -std::cos(h) * r);
    struct Case {
        const char* name;
        glm::vec3 ball, velocity;
        bool passes;
    } cases[] = {
        {"straight in", {0, 0, -0.1f}, {0, 0, 1}, true},
        {"slightly cut", {0.02f, 0, -0.1f}, {-0.1f, 0, 1}, true},
        {"heading away", {0, 0, -0.1f}, {0, 0, -1}, false},
        {"across the mouth, outside", {-0.1f, 0, -0.1f}, {1, 0, 0}, false},
        {"wide of the right end", {0.05f, 0, -0.1f}, {0.3f, 0, 1}, false},
        {"past the mouth, any way", {0, 0, -0.01f}, {0, 0, -1}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PocketTrigger::MouthTest(c.ball, c.velocity, left, right, kUp), c.passes) << c.name;
}

TEST(PocketFall, BouncesRoundTheRimUntilSlowThenRunsToTheAxis) {
    const glm::vec3 centre(0.5f, 0, 0.9f), forward = glm::normalize(glm::vec3(1, 0, 1));
    const float rim = 0.07f, normal = 0.2f, reduce = 0.6f;
    struct Case {
        float speed;
        size_t bounces;  // the least k with speed * 0.6^k <= 0.2
    } cases[] = {{0.0f, 0}, {0.2f, 0}, {0.21f, 1}, {0.33f, 1}, {1.0f, 4}, {4.4f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        const glm::vec3 start = centre - forward * 0.05f + glm::vec3(0.01f, 0, 0);
        const glm::vec3 vel = glm::normalize(glm::vec3(0.3f, 0, 1)) * c.speed;
        auto path = PocketTrigger::BuildFallPath(start, centre, vel, rim, R, normal, reduce, forward);
        ASSERT_EQ(path.size(), c.bounces + 1);
        EXPECT_EQ(path.front().start_pos, start);
        float s = c.speed;
        for (size_t i = 0; i < path.size(); ++i) {
            if (i > 0) {
                EXPECT_EQ(path[i].start_pos, path[i - 1].end_pos);
            }
            EXPECT_GE(path[i].duration, 0.0f);
            if (i < c.bounces) {
                // Each run ends with the ball's leading side on the rim, and takes its length at the speed.
                const glm::vec3 run = path[i].end_pos - path[i].start_pos;
                EXPECT_NEAR(glm::length(path[i].end_pos + glm::normalize(run) * R - centre), rim, 1e-5f);
                EXPECT_NEAR(path[i].duration * s, glm::length(path[i].end_pos - path[i].start_pos), 1e-5f);
                s *= reduce;
            }
        }
        // The last run reaches the pocket's axis: level with the centre along forward.
        const PocketBallStatus& last = path.back();
        EXPECT_NEAR(glm::dot(last.end_pos - centre, forward), 0.0f, 1e-5f);
        EXPECT_GT(last.duration, 0.0f);
    }
}

TEST(PocketFall, BallHeadingAwayFromTheCentreMeetsTheNearRim) {
    const glm::vec3 centre(0, 0, 0), forward(0, 0, 1);
    // Beyond the centre and moving on: the run ends where the ball touches the rim ahead.
    auto path = PocketTrigger::BuildFallPath({0, 0, 0.01f}, centre, {0, 0, 1}, 0.07f, R, 0.2f, 0.6f, forward);
    ASSERT_GE(path.size(), 2u);
    EXPECT_NEAR(path[0].end_pos.z + R, 0.07f, 1e-5f);
}

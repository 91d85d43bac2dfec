#include <gtest/gtest.h>

#include <cstdio>

#include "tests/fixtures/ShotTable.h"

using namespace shot_fixture;

namespace {

glm::vec3 Mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }

// How far two mirror images are apart, relative to the larger of the two.
float Mismatch(glm::vec3 left, glm::vec3 right) {
    const float scale = std::max({glm::length(left), glm::length(right), 1e-6f});
    return glm::length(Mirror(left) - right) / scale;
}

}  // namespace

// Layouts symmetric about x = 0, struck along the axis: every pair of mirror balls leaves the
// contact, and comes to rest, as mirror images, whichever of them the table made first.
TEST(Shots, MirrorLayoutsGiveMirrorResults) {
    const float R = GamePhysics::R();
    struct Case {
        const char* name;
        std::vector<glm::vec3> spots;  // the cue ball on the axis, then mirror pairs
    } cases[] = {
        {"cue ball driven between two balls",
         {{0, 0, -0.4f}, {-1.0f * R - 1e-4f, 0, 0.1f}, {1.0f * R + 1e-4f, 0, 0.1f}}},
        {"two balls touching in front", {{0, 0, -0.4f}, {-R, 0, 0.1f}, {R, 0, 0.1f}}},
        {"a ball on the axis, then a pair behind it",
         {{0, 0, -0.5f},
          {0, 0, 0.0f},
          {-R - 5e-5f, 0, 2.0f * R * 0.8660254f},
          {R + 5e-5f, 0, 2.0f * R * 0.8660254f}}},
    };
    for (const Case& c : cases) {
        for (float speed : {0.8f, 2.2f}) {
            ShotTable t(1, static_cast<int>(c.spots.size()));
            ASSERT_TRUE(t.ok());
            t.Place(c.spots);
            t.Strike(0.0f, speed);
            const size_t left = c.spots.size() - 2, right = c.spots.size() - 1;
            glm::vec3 leftAway(0.0f), rightAway(0.0f);
            t.RunToRest(3000, [&] {
                if (leftAway == glm::vec3(0.0f) && rightAway == glm::vec3(0.0f)) {
                    leftAway = t.balls[left]->velocity();
                    rightAway = t.balls[right]->velocity();
                }
            });
            std::printf("%s at %.1f m/s: away at %.3f and %.3f m/s\n", c.name, speed, glm::length(leftAway),
                        glm::length(rightAway));
            EXPECT_GT(glm::length(leftAway), 0.0f) << c.name;
            EXPECT_LE(Mismatch(leftAway, rightAway), 0.01f) << c.name << " at " << speed;
            EXPECT_LE(Mismatch(t.balls[left]->position(), t.balls[right]->position()), 0.01f)
                << c.name << " at " << speed;
        }
    }
}

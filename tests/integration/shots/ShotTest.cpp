#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/fixtures/ShotTable.h"

using namespace shot_fixture;

namespace {

// Shots per table; PP_SHOT_SEED=<seed> replays the one shot a failure names.
constexpr int kShotsPerTable = 600;
constexpr long kMaxSteps = 3000;  // a minute of play: every shot must come to rest before

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Random shots at up to full power with 1 to 16 balls on every table: no ball leaves the cushion
// line unless a pocket took it, none sinks into another, nothing turns NaN, and every shot ends.
TEST(Shots, NoBallTunnelsOnAnyTable) {
    const char* only = std::getenv("PP_SHOT_SEED");
    for (int tableId : kTables) {
        ShotTable t(tableId);
        ASSERT_TRUE(t.ok()) << "table " << tableId;
        float R = GamePhysics::R();
        for (int shot = 0; shot < kShotsPerTable; ++shot) {
            uint32_t seed = static_cast<uint32_t>(tableId * 100000 + shot);
            if (only && std::strtoul(only, nullptr, 10) != seed) continue;
            std::mt19937 rng(seed);
            int count = 1 + static_cast<int>(rng() % 16);
            t.Place(t.RandomSpots(count, rng));
            std::uniform_real_distribution<float> angle(-3.14159265f, 3.14159265f),
                speed(0.2f, kFullCueSpeed), offset(-0.8f, 0.8f);
            float a = angle(rng), v = speed(rng), ha = offset(rng), hb = offset(rng);
            t.Strike(a, v, ha, hb);
            std::string where =
                fmt::format("seed {} (table {}, {} balls, cue speed {:.2f})", seed, tableId, t.inPlay, v);
            bool bad = false;
            long steps = t.RunToRest(kMaxSteps, [&] {
                if (bad) return;
                for (size_t i = 0; i < t.inPlay && !bad; ++i) {
                    BillardPhysics* b = t.balls[i];
                    if (!Finite(b->position()) || !Finite(b->velocity())) {
                        ADD_FAILURE() << "NaN on ball " << i << " at " << where;
                        bad = true;
                    } else if (b->state() != BillardState::pocketed &&
                               !t.table->bounds()->Contains(b->position())) {
                        ADD_FAILURE() << "ball " << i << " left the table at " << where;
                        bad = true;
                    }
                }
            });
            ASSERT_FALSE(bad);
            ASSERT_LT(steps, kMaxSteps) << "never came to rest: " << where;
            for (size_t i = 0; i < t.inPlay; ++i)
                for (size_t j = i + 1; j < t.inPlay; ++j) {
                    if (t.balls[i]->state() == BillardState::pocketed ||
                        t.balls[j]->state() == BillardState::pocketed)
                        continue;
                    ASSERT_GT(glm::distance(t.balls[i]->position(), t.balls[j]->position()), 2.0f * R - 1e-4f)
                        << "balls " << i << " and " << j << " overlap at " << where;
                }
        }
    }
}

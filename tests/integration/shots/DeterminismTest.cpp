#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "tests/fixtures/ShotTable.h"

using namespace shot_fixture;

namespace {

// A scripted session on one table: a 16-ball break at full power, four follow-up shots from
// wherever the cue ball stopped (put back on its spot if pocketed), then a random 10-ball layout.
// Answers the hash of every ball's final position, velocity and phase after each shot.
uint64_t PlaySession(int tableId) {
    ShotTable t(tableId);
    EXPECT_TRUE(t.ok());
    if (!t.ok()) return 0;
    uint64_t h = 0;
    auto fold = [&h](uint64_t x) { h = h * 1099511628211ull ^ x; };
    std::vector<glm::vec3> rack = t.BreakSpots(16);
    t.Place(rack);
    t.Strike(0.0f, kFullCueSpeed);
    t.RunToRest(3000);
    fold(t.Hash());
    const float angles[] = {0.7f, -2.1f, 2.8f, -0.4f};
    const float speeds[] = {1.2f, 2.2f, 0.6f, 1.8f};
    const float sideSpin[] = {0.0f, 0.5f, -0.6f, 0.2f};
    const float topSpin[] = {0.6f, -0.5f, 0.0f, 0.3f};
    for (int k = 0; k < 4; ++k) {
        if (t.balls[0]->state() == BillardState::pocketed) t.balls[0]->InitPosition(rack[0], false);
        t.Strike(angles[k], speeds[k], sideSpin[k], topSpin[k]);
        t.RunToRest(3000);
        fold(t.Hash());
    }
    std::mt19937 rng(static_cast<uint32_t>(tableId));
    t.Place(t.RandomSpots(10, rng));
    t.Strike(1.3f, 2.0f, 0.3f, -0.3f);
    t.RunToRest(3000);
    fold(t.Hash());
    return h;
}

}  // namespace

// The same session gives the same bits, on every build (release, debug, sanitizers).
//
// The golden values change only when play changes: the ball model or its settings, the contact
// rules, the rigid-body world, the pocket capture or the table assets. When such a change is
// intended, renew them: run this test with PP_PRINT_GOLDEN=1, check that the new values are the
// same in the release and the asan builds, and paste them below with the change.
TEST(Determinism, ScriptedSessionsMatchTheGoldenHashes) {
    const std::map<int, uint64_t> golden = {
        {1, 0xa6ad3c357b51537dull},
        {2, 0x61966e39bd751faaull},
        {3, 0xd0a9122969b5ec98ull},
        {4, 0x585b2d0216d73bdcull},
    };
    bool print = std::getenv("PP_PRINT_GOLDEN") != nullptr;
    for (int tableId : kTables) {
        uint64_t h = PlaySession(tableId);
        EXPECT_EQ(h, PlaySession(tableId)) << "table " << tableId << " is not deterministic";
        if (print) std::printf("        {%d, 0x%016llxull},\n", tableId, static_cast<unsigned long long>(h));
        EXPECT_EQ(h, golden.at(tableId))
            << "table " << tableId << ": play changed; see the comment above to renew";
    }
}

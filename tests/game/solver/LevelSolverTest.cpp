/*
 * Runs the level solver on small numbered levels and checks what its callers rely on: a win stays
 * within the cue budget and its shots replay outside the solver, the worker count does not change
 * the shots, and a level that cannot be loaded makes Solve return false with an error text.
 */
#include <gtest/gtest.h>

#include "game/level/LevelSolver.h"

TEST(LevelSolver, WinsTheHandMadeLevelsAndItsShotsReplay) {
    for (int level : {1, 2}) {
        LevelSolver::Options options;
        options.workers = 2;
        LevelSolver::Result r;
        std::string error;
        ASSERT_TRUE(LevelSolver::Solve(level, options, r, error)) << error;
        EXPECT_TRUE(r.won) << "level " << level;
        EXPECT_LE(r.cuesUsed, r.cueBudget);
        EXPECT_TRUE(LevelSolver::Replays(level, nullptr, r.shots)) << "level " << level;
        for (const auto& s : r.shots) {
            EXPECT_GE(s.aimLeft, 0.0f);
            EXPECT_GE(s.powerUp, 0.0f);
        }
    }
}

TEST(LevelSolver, SameSeedSameShotsWhateverTheWorkers) {
    LevelSolver::Options one, many;
    one.workers = 1;
    // Both runs share the tolerance setting, so the number of workers, 1 against 4, is the only
    // option that differs between them.
    one.tolerance = many.tolerance = false;
    many.workers = 4;
    LevelSolver::Result a, b;
    std::string error;
    ASSERT_TRUE(LevelSolver::Solve(2, one, a, error)) << error;
    ASSERT_TRUE(LevelSolver::Solve(2, many, b, error)) << error;
    // Comparing the whole JSON text also catches the same shots in a different order.
    EXPECT_EQ(a.ShotsJson(), b.ShotsJson());
}

TEST(LevelSolver, ALevelThatDoesNotLoadIsAnError) {
    LevelSolver::Result r;
    std::string error;
    EXPECT_FALSE(LevelSolver::Solve(99999, {}, r, error));
    EXPECT_NE(error.find("cannot be loaded"), std::string::npos) << error;
}

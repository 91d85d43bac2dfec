#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelData.h"
#include "game/level/LevelPlaytest.h"
#include "game/level/LevelSolver.h"
#include "game/level/ShotTags.h"
#include "game/progress/GameDataEncryption.h"

namespace {
LevelData Shipped(int id) {
    LevelData d;
    auto bytes = Resources::LoadBytes("Level/level_" + std::to_string(id));
    EXPECT_TRUE(bytes && JsonRecord::ParseText(Data::GameDataEncryption::DecryptText(*bytes), d)) << id;
    return d;
}
}  // namespace

TEST(LevelPlaytest, TheResultDependsOnlyOnTheSeed) {
    LevelPlaytest::Options one, many;
    one.runs = many.runs = 6;
    one.workers = 1;
    many.workers = 3;
    LevelPlaytest::Result a, b;
    std::string error;
    ASSERT_TRUE(LevelPlaytest::Run(2, one, a, error)) << error;
    ASSERT_TRUE(LevelPlaytest::Run(2, many, b, error)) << error;
    EXPECT_EQ(a.shotsToWin, b.shotsToWin);
    EXPECT_EQ(a.runs, 6);
    EXPECT_EQ(a.wins, b.wins);
    // Another seed plays other errors: the shots differ somewhere (the runs' lengths or outcomes
    // of a level that needs two pots and allows five cues).
    LevelPlaytest::Options other = many;
    other.seed = 7;
    other.aimSigma = 1.5f;
    LevelPlaytest::Result c;
    ASSERT_TRUE(LevelPlaytest::Run(2, other, c, error)) << error;
    EXPECT_NE(a.shotsToWin, c.shotsToWin);
}

TEST(LevelPlaytest, MoreCuesWinMoreOften) {
    // Level 2 needs two pots; with two cues every miss loses, with five there is room for three.
    LevelData tight = Shipped(2), easy = Shipped(2);
    tight.cueNumber = 2;
    easy.cueNumber = 5;
    LevelPlaytest::Options o;
    o.runs = 10;
    o.workers = 4;
    o.aimSigma = 1.0f;
    LevelPlaytest::Result a, b;
    std::string error;
    ASSERT_TRUE(LevelPlaytest::Run(tight, o, a, error)) << error;
    ASSERT_TRUE(LevelPlaytest::Run(easy, o, b, error)) << error;
    EXPECT_EQ(a.cueBudget, 2);
    EXPECT_EQ(b.cueBudget, 5);
    EXPECT_GT(b.wins, a.wins);
    // A run's choices do not depend on the cues left: the tight runs are the easy runs cut short.
    EXPECT_EQ(a.wins, b.WinsWithin(2));
}

TEST(LevelPlaytest, WilsonInterval) {
    struct Case {
        int wins, runs;
        double low, high;
    };
    for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{5, 10, 0.2366, 0.7634}, Case{100, 100, 0.9630, 1.0},
                          Case{45, 100, 0.3561, 0.5476}}) {
        double low = 0, high = 0;
        LevelPlaytest::Interval(c.wins, c.runs, low, high);
        EXPECT_NEAR(low, c.low, 1e-3) << c.wins << "/" << c.runs;
        EXPECT_NEAR(high, c.high, 1e-3) << c.wins << "/" << c.runs;
    }
}

TEST(LevelSolver, LimitedToPotsAndCutsItPlaysNoOtherKind) {
    LevelSolver::Options o;
    o.workers = 4;
    o.tolerance = false;
    o.straightOnly = true;
    LevelSolver::Result r;
    std::string error;
    ASSERT_TRUE(LevelSolver::Solve(2, o, r, error)) << error;
    ASSERT_FALSE(r.shots.empty());
    for (const auto& s : r.shots) EXPECT_TRUE(ShotTags::StraightOrCut(s.tags)) << ShotTags::Names(s.tags);
}

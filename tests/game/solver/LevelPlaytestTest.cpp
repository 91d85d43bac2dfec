#include <gtest/gtest.h>

#include <set>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelData.h"
#include "game/level/LevelPlaytest.h"
#include "game/level/LevelSolver.h"
#include "game/level/PlayerHand.h"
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

TEST(LevelPlaytest, NoTwoRunsShareADraw) {
    // Runs that share the game's seed, or whose error sequences run into each other (one run's
    // draws another's shifted by a few), make a play-test's runs correlated: its rate then swings
    // with the seed far beyond its interval. Seeds with few bits set were the worst case.
    for (uint32_t seed : {1u, 2u, 7u, 20261223u}) {
        std::set<uint32_t> games;
        std::set<uint64_t> draws;
        constexpr int Runs = 200, Draws = 64;
        for (int run = 0; run < Runs; ++run) {
            const PlayerHand::RunSeeds s = PlayerHand::ForRun(seed, run);
            const PlayerHand::RunSeeds again = PlayerHand::ForRun(seed, run);
            EXPECT_EQ(s.game, again.game);
            EXPECT_EQ(s.hand, again.hand);
            games.insert(s.game);
            PlayerHand hand(s.hand);
            for (int k = 0; k < Draws; ++k) draws.insert(hand.Next());
        }
        EXPECT_EQ(games.size(), size_t(Runs)) << "seed " << seed;
        EXPECT_EQ(draws.size(), size_t(Runs * Draws)) << "seed " << seed;
        EXPECT_NE(PlayerHand::ForRun(seed, 0).game, PlayerHand::ForRun(seed + 1, 0).game);
    }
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
}

TEST(LevelPlaytest, ABudgetIsCountedInCuesSpent) {
    // A Target level on table 4 whose natural first shot often pockets the cue ball, which costs a
    // second cue: three shots then win only with four cues. Counted in shots, a budget of three
    // looked like a 50 % level and played as a 0 % one.
    LevelData d;
    ASSERT_TRUE(JsonRecord::ParseText(
        std::string(
            "{\"cueBillardData\":{\"number\":0,\"positionArray\":[-0.30153263,0.0,-0.24014044],"
            "\"targetArray\":"
            "[-0.22992675,0.0,0.97320795]},\"cueNumber\":3,\"firstGoalPocketId\":-1,\"goalDependCueNumber\":f"
            "alse,\"goalGroupDatas\":[{\"dependNumber\":0,\"initDatas\":[{\"number\":6,\"positionArray\":[-0."
            "3652"
            "8373,0.0,0.029698007],\"targetArray\":[0.0,0.0,1.0]},{\"number\":6,\"positionArray\":[-0.1594984"
            ",0.0,0.14659607],\"targetArray\":[0.0,0.0,1.0]}]}],\"goalType\":2,\"id\":194,\"levelType\":0,"
            "\"obst"
            "acleDependCueNumber\":false,\"obstacleGroupDatas\":[{\"dependNumber\":0,\"initDatas\":[{"
            "\"number\":"
            "10,\"positionArray\":[0.036741525,0.0,-0.37572092],\"targetArray\":[0.0,0.0,1.0]},{\"number\":9,"
            "\"positionArray\":[-0.266667,0.0,-0.09400815],\"targetArray\":[0.0,0.0,1.0]},{\"number\":11,"
            "\"pos"
            "itionArray\":[0.2099537,0.0,0.6957083],\"targetArray\":[0.0,0.0,1.0]}]}],\"tableId\":4,\"tableSk"
            "in\":10}"),
        d));
    LevelPlaytest::Options o;
    o.runs = 20;
    o.workers = 4;
    std::string error;
    d.cueNumber = 6;
    LevelPlaytest::Result roomy;
    ASSERT_TRUE(LevelPlaytest::Run(d, o, roomy, error)) << error;
    bool scratched = false;
    for (size_t i = 0; i < roomy.shotsToWin.size(); ++i) {
        EXPECT_GE(roomy.cuesToWin[i], roomy.shotsToWin[i]);
        scratched = scratched || roomy.cuesToWin[i] > roomy.shotsToWin[i];
    }
    EXPECT_TRUE(scratched);
    for (int cues : {3, 4}) {
        d.cueNumber = cues;
        LevelPlaytest::Result tight;
        ASSERT_TRUE(LevelPlaytest::Run(d, o, tight, error)) << error;
        // Near, not equal: on the last cue no next shot is weighed.
        EXPECT_NEAR(tight.wins, roomy.WinsWithin(cues), 2) << cues << " cues";
    }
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

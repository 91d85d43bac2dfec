/*
 * Checks the shipped levels as data, from the encrypted files up to play. One test runs the
 * validator over the raw bytes, two decrypt and parse the pack to look at its difficulty curve and
 * at the tours that cover it, and the last has the solver win a sample. Levels are numbered from 1
 * and loading stops at the first missing number, so a gap hides what follows it; the minimum of
 * 200 levels catches a pack cut short that way.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/app/Application.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelData.h"
#include "game/level/LevelSolver.h"
#include "game/level/LevelValidator.h"
#include "game/progress/DataBase.h"
#include "game/progress/GameDataEncryption.h"

namespace {
std::map<int, LevelData> ShippedLevels() {
    std::map<int, LevelData> levels;
    for (int id = 1;; ++id) {
        auto bytes = Resources::LoadBytes("Level/level_" + std::to_string(id));
        if (!bytes) break;
        LevelData d;
        EXPECT_TRUE(JsonRecord::ParseText(Data::GameDataEncryption::DecryptText(*bytes), d)) << id;
        // Stored even when parsing failed: the failure is recorded against the id and loading goes
        // on, so one run names each broken level.
        levels[id] = d;
    }
    return levels;
}
}  // namespace

TEST(LevelPack, EveryShippedLevelValidates) {
    AppConfig c;
    c.headless = true;
    Application app(c);
    app.Open();
    LevelValidator validator;
    int count = 0;
    for (int id = 1;; ++id) {
        auto bytes = Resources::LoadBytes("Level/level_" + std::to_string(id));
        if (!bytes) break;
        ++count;
        for (const auto& f : validator.CheckFile(*bytes))
            ADD_FAILURE() << "level " << id << ": " << f.ball << " " << f.text;
    }
    // Without this an empty pack would pass, since the loop would have nothing to check.
    EXPECT_GE(count, 200);
}

TEST(LevelPack, CurveIntroducesGoalsTablesAndDifficultiesTourByTour) {
    auto levels = ShippedLevels();
    ASSERT_GE(levels.size(), 200u);
    std::set<int> tables;
    std::set<GoalType> goals;
    std::set<LevelType> kinds;
    bool pocket = false, later = false, obstacles = false;
    for (const auto& [id, d] : levels) {
        tables.insert(d.tableId);
        goals.insert(d.goalType);
        kinds.insert(d.levelType);
        pocket |= d.NeedGoalPocket();
        later |= d.goalGroupDatas.size() > 1;
        obstacles |= !d.obstacleGroupDatas.empty();
        // Levels 1 to 20 may use only the normal goal, and 3 to 20 may have no obstacles either.
        if (id <= 20) {
            EXPECT_EQ(d.goalType, GoalType::Normal) << "the first tour stays gentle: level " << id;
            if (id > 2) {  // 1 and 2 are hand-made
                EXPECT_TRUE(d.obstacleGroupDatas.empty()) << id;
            }
        }
    }
    // The table ids must match exactly, so a fifth table fails here until it is added, whereas
    // goals and difficulties are checked by number alone.
    EXPECT_EQ(tables, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(goals.size(), 3u);
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_TRUE(pocket && later && obstacles);
}

TEST(LevelPack, TourCatalogueCoversThePack) {
    auto levels = ShippedLevels();
    const TourDataSet& tours = Data::DataBase::tourDataSet();
    EXPECT_TRUE(tours.Fault().empty()) << tours.Fault();
    EXPECT_GE(tours.DataLst().size(), 10u);
    // The ids run from 1 without a gap, so the map's size is also the last level; with 200 levels
    // the catalogue must answer 201.
    EXPECT_EQ(tours.GetMaxLevel(), static_cast<int>(levels.size()) + 1) << "one past the last level";
    for (const auto& t : tours.DataLst()) {
        EXPECT_FALSE(t.Name.empty());
        EXPECT_FALSE(t.Rewards.empty()) << "tour " << t.TourId;
    }
}

// A sample across the pack is solved within its cues; `make verify-levels` solves them all.
TEST(LevelPack, SampleIsWonWithinItsCues) {
    for (int id : {3, 47, 93, 141, 188, 200}) {
        LevelSolver::Options o;
        o.workers = 2;
        o.tolerance = false;
        LevelSolver::Result r;
        std::string error;
        // A level that cannot be solved at all ends the test here, while one that is solved but
        // not won is noted and the next is tried.
        ASSERT_TRUE(LevelSolver::Solve(id, o, r, error)) << error;
        EXPECT_TRUE(r.won) << "level " << id;
    }
}

/*
 * Builds level generators from marker JSON and checks the records they produce.
 * LevelMarkerFile::Build turns a document into a LevelGenerator, GenerateData gathers its goal and
 * obstacle groups into a LevelData, and FromLevel goes the other way, from record to markers.
 * Trouble found while generating is reported through the log and not by a return value, so a
 * Log::Capture has to be in place before GenerateData runs.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/BillardGroupGeneretor.h"
#include "game/level/BillardSample.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelMarkerFile.h"
#include "game/progress/DataBase.h"
#include "game/progress/GameDataEncryption.h"

namespace {

// Makes placements that carry just a number; the other two members stay empty, because the goal
// type is judged here by the numbers alone.
std::vector<BillardInitData> Balls(std::vector<int> numbers) {
    std::vector<BillardInitData> out;
    for (int n : numbers) out.push_back({n, {}, {}});
    return out;
}

TEST(LevelGeneratorTest, GoalTypeFollowsTheSequence) {
    // When a goal ball is needed, a single distinct number gives Target however often it repeats,
    // and differing numbers give Sequentially: {5, 5, 5} against {3, 5, 3}. When none is needed,
    // even {3, 5} stays Normal.
    struct Case {
        bool need;
        std::vector<int> numbers;
        GoalType type;
    } cases[] = {
        {true, {5, 5, 5}, GoalType::Target}, {true, {3, 5, 3}, GoalType::Sequentially},
        {true, {7}, GoalType::Target},       {false, {3, 5}, GoalType::Normal},
        {true, {}, GoalType::Normal},
    };
    for (const auto& c : cases) {
        // A fresh capture for each row keeps one row's error from counting in the next.
        Log::Capture log;
        EXPECT_EQ(LevelGenerator::GoalTypeFor(c.need, Balls(c.numbers)), c.type) << c.numbers.size();
        EXPECT_EQ(log.Contains(Log::Level::Error, "goal sequence no data error!!!"),
                  c.need && c.numbers.empty());
    }
}

class MarkerTest : public ::testing::Test {
protected:
    // The lambda fills in the configuration because app is constructed in the initializer list,
    // before the constructor's body could set headless.
    MarkerTest()
        : app([] {
              AppConfig c;
              c.headless = true;
              return c;
          }()) {}

    // The text must be valid JSON, as parse throws on anything else, and a document the marker
    // reader accepts. Refusals are tested by calling LevelMarkerFile::Build directly.
    LevelGenerator* Build(const std::string& text) {
        std::string error;
        LevelGenerator* g = LevelMarkerFile::Build(nlohmann::json::parse(text), app.scene(), &error);
        EXPECT_NE(g, nullptr) << error;
        return g;
    }
    Application app;
};

// Groups of 3, 2 and 4 goal balls with the designer's values 0, 0 and 1.
constexpr const char* kMarkers = R"({
  "levelId": 9, "tableId": 1, "tableSkin": 2, "levelType": 2, "cueNumber": 6, "needGoalBillard": true,
  "firstGoalPocketId": 3, "goalDependCueNumber": false, "obstacleDependCueNumber": true,
  "cueBillard": {"position": [0, 0, -0.5], "forward": [0.6, 0, 0.8]},
  "goalTrans": {"children": [
    {"name": "A", "dependNumber": 0, "children": [
      {"number": 1, "position": [0.1, 0, 0.1], "forward": [1, 0, 0]}, {"name": "note"},
      {"number": 2, "position": [0.2, 0, 0.1]}, {"number": 3, "position": [0.3, 0, 0.1]}]},
    {"name": "B", "dependNumber": 0, "children": [{"number": 4, "position": [0.1, 0, 0.3]}, {"number": 5}]},
    {"name": "loose marker"},
    {"name": "C", "dependNumber": 1, "children": [{"number": 6}, {"number": 7}, {"number": 8}, {"number": 9}]}]},
  "obstacleTrans": {"children": [{"name": "O", "dependNumber": 2, "children": [{"number": 12, "position": [0, 0, 0.6]}]}]}
})";

TEST_F(MarkerTest, GeneratesTheRecordFromMarkers) {
    LevelGenerator* generator = Build(kMarkers);
    // Capturing starts after the build, so the lines checked below come from GenerateData.
    Log::Capture log;
    LevelData level = generator->GenerateData();
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, Log::Level::Error) << line.text;
    // Four children of goalTrans are tried and three become groups; the loose marker, which has no
    // balls, is left out.
    EXPECT_TRUE(log.Contains("try getGoalDatas 4"));
    EXPECT_TRUE(log.Contains("getGoalDatas 3"));
    EXPECT_TRUE(log.Contains("fresh group A data 3"));
    EXPECT_TRUE(log.Contains("GoalType Sequentially"));
    EXPECT_TRUE(log.Contains("end getObstacleDatas 1"));

    EXPECT_EQ(level.id, 9);
    EXPECT_EQ(level.tableSkin, 2);
    EXPECT_EQ(level.levelType, LevelType::VeryHard);
    EXPECT_EQ(level.firstGoalPocketId, 3);
    ASSERT_TRUE(level.cueBillardData);
    // The forward vector already has length 1 (0.36 + 0.64), so its x is expected back unchanged
    // but for rounding. The y must be exactly 0, as targets lie flat.
    EXPECT_NEAR(level.cueBillardData->Target().x, 0.6f, 1e-6f);
    EXPECT_EQ(level.cueBillardData->Target().y, 0.0f);
    ASSERT_EQ(level.goalGroupDatas.size(), 3u);
    // With goalDependCueNumber false, the threshold is the number of goal balls in the groups
    // before, less the designer's value: A gives 0, B gives 3 - 0 = 3, and C gives 3 + 2 - 1 = 4.
    EXPECT_EQ(level.goalGroupDatas[0].dependNumber, 0);
    EXPECT_EQ(level.goalGroupDatas[1].dependNumber, 3);
    EXPECT_EQ(level.goalGroupDatas[2].dependNumber, 4);
    EXPECT_EQ(level.goalGroupDatas[0].initDatas.size(), 3u);  // the plain child is skipped
    const glm::vec3 facing = level.goalGroupDatas[0].initDatas[0].Target();
    EXPECT_NEAR(facing.x, 1.0f, 1e-6f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-6f);
    EXPECT_EQ(facing.y, 0.0f);
    // Obstacles are released by shots here and keep the designer's value.
    EXPECT_EQ(level.obstacleGroupDatas[0].dependNumber, 2);

    // Generating again gives the same thresholds: the markers keep the designer's values.
    EXPECT_EQ(nlohmann::json(generator->GenerateData()), nlohmann::json(level));

    // The record survives the trip through a level file.
    LevelData read;
    std::string reason;
    // ParseLevel also demands a cue ball and a goal ball, so this shows the generated level to be
    // playable by its rules, not merely readable.
    ASSERT_TRUE(Data::DataBase::ParseLevel(
        Data::GameDataEncryption::EncryptText(nlohmann::json(level).dump()), read, &reason))
        << reason;
    EXPECT_EQ(nlohmann::json(read), nlohmann::json(level));

    // Overlay: the cue's aim in cyan, every placement's facing, a tenth long.
    auto lines = generator->OverlayLines();
    // One line for the cue, nine for the goal balls (3 + 2 + 4) and one for the obstacle.
    ASSERT_EQ(lines.size(), 1u + 9u + 1u);
    EXPECT_EQ(lines[0].color, glm::vec4(0, 1, 1, 1));
    EXPECT_NEAR(glm::length(lines[1].to - lines[1].from), 0.1f, 1e-6f);
    EXPECT_EQ(lines.back().color, glm::vec4(1, 0, 0, 1));
}

TEST_F(MarkerTest, ReportsMarkersOffThePlaneAndMissingGroups) {
    LevelGenerator* generator = Build(R"({
      "needGoalBillard": true,
      "goalTrans": {"children": [{"name": "G", "dependNumber": 0, "children": [
        {"number": 1, "position": [0.1, 0.02, 0.1]}, {"number": 2, "forward": [0, 0.5, 1]}]}]}})");
    Log::Capture log;
    LevelData level = generator->GenerateData();
    // Ball 0 stands at y = 0.02 and ball 1 faces upwards with y = 0.5. These messages count the
    // balls of a group from 0.
    EXPECT_TRUE(log.Contains(Log::Level::Error, "set ball position/target not right with y = 0 : G 0"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "set ball position/target not right with y = 0 : G 1"));
    // A value off the plane is reported but does not stop the generation: it is written with y set
    // to 0.
    EXPECT_EQ(level.goalGroupDatas[0].initDatas[0].Position().y, 0.0f);
    EXPECT_EQ(level.goalGroupDatas[0].initDatas[1].Target().y, 0.0f);
    EXPECT_FALSE(level.cueBillardData);
    // A level record without this key reads as 0, a real pocket, so the two defaults must not be
    // confused.
    EXPECT_EQ(level.firstGoalPocketId, -1);  // the generator's default
    EXPECT_EQ(level.goalType, GoalType::Sequentially);

    LevelGenerator* empty =
        Build(R"({"needGoalBillard": true, "goalTrans": {"children": [{"name": "plain"}]}})");
    // Drops the first generator's lines, so the errors below must come from the second one.
    log.Clear();
    LevelData none = empty->GenerateData();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "goal group no data, please check it !!!!"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "goal sequence no data error!!!"));
    EXPECT_TRUE(none.goalGroupDatas.empty());
    EXPECT_EQ(none.goalType, GoalType::Normal);
}

TEST_F(MarkerTest, RefusesDocumentsThatAreNotMarkerFiles) {
    // All five are valid JSON of the wrong shape: an array at the top, text for a number, children
    // as an object, text for a coordinate and a number for a child.
    for (const char* text :
         {R"([1])", R"({"cueNumber": "six"})", R"({"goalTrans": {"children": {"a": 1}}})",
          R"({"cueBillard": {"position": ["x"]}})", R"({"goalTrans": {"children": [3]}})"}) {
        std::string error;
        EXPECT_EQ(LevelMarkerFile::Build(nlohmann::json::parse(text), app.scene(), &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// A record turned into markers generates the same record again.
TEST_F(MarkerTest, MarkersOfALevelGenerateItAgain) {
    LevelData original = Build(kMarkers)->GenerateData();
    // With false, the record's thresholds 0, 3 and 4 are derived, so FromLevel has to turn them
    // back into values, such as 0, 0 and 1, that generate them again. With true they pass through
    // as they are.
    for (bool byShots : {false, true}) {
        original.goalDependCueNumber = byShots;
        Log::Capture log;
        LevelData again = Build(LevelMarkerFile::FromLevel(original).dump())->GenerateData();
        EXPECT_EQ(nlohmann::json(again), nlohmann::json(original)) << byShots;
    }
}

TEST_F(MarkerTest, InitDataLoadsARecordIntoTheGenerator) {
    // An empty document is accepted, so the particular values checked below come from InitData and
    // not from markers.
    LevelGenerator* generator = Build("{}");
    LevelData level;
    level.id = 4;
    level.tableId = 2;
    level.cueNumber = 3;
    level.goalType = GoalType::Target;
    level.firstGoalPocketId = 1;
    level.goalDependCueNumber = true;
    generator->InitData(level, nullptr, nullptr, nullptr);
    EXPECT_EQ(generator->levelId, 4);
    EXPECT_EQ(generator->tableId, 2);
    // The record was given no such flag: it is worked out, and goal type Target means that a goal
    // ball is needed.
    EXPECT_TRUE(generator->needGoalBillard);
    EXPECT_TRUE(generator->goalDependCueNumber);
    EXPECT_EQ(generator->firstGoalPocketId, 1);
    ASSERT_TRUE(generator->levelData);
}

}  // namespace

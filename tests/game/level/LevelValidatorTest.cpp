/*
 * Checks level validation at two depths. The first tests hand scrambled records straight to
 * LevelValidator::CheckFile and search the faults it returns, starting from one sound level that
 * each case spoils in its own way. The later ones run the command-line tool on files in a
 * temporary directory made for each test, and judge it by exit status, output and the files it
 * writes. They need the tool binary under app/ in the working directory, and the marker files need
 * the source tree.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "SourceTree.h"
#include "engine/app/Application.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelValidator.h"
#include "game/progress/GameDataEncryption.h"
#include "tests/fixtures/RunCommand.h"

namespace fs = std::filesystem;
using Data::GameDataEncryption;

namespace {

class LevelValidatorTest : public ::testing::Test {
protected:
    LevelValidatorTest()
        : app([] {
              AppConfig c;
              c.headless = true;
              return c;
          }()) {}

    // A sound level on the six-pocket table: cue, two goal groups, one obstacle.
    static nlohmann::json Good() {
        // Parsed anew on each call, so a case can spoil its copy without touching the next one's.
        return nlohmann::json::parse(R"({
          "id": 5, "tableId": 1, "cueNumber": 4, "goalType": 0, "firstGoalPocketId": -1,
          "cueBillardData": {"positionArray": [0, 0, -0.5], "targetArray": [0, 0, 1]},
          "goalGroupDatas": [
            {"dependNumber": 0, "initDatas": [{"number": 5, "positionArray": [0.2, 0, 0.3]}]},
            {"dependNumber": 1, "initDatas": [{"number": 6, "positionArray": [0, 0, -0.5]}]}],
          "obstacleGroupDatas": [{"dependNumber": 0, "initDatas": [{"number": 8, "positionArray": [-0.2, 0, 0.1]}]}]
        })");
    }
    // CheckFile takes the bytes of a level file, so the record is scrambled first. Nothing is
    // judged on the way, which lets broken levels reach the validator.
    std::vector<LevelValidator::Fault> Check(const nlohmann::json& level) {
        return validator.CheckFile(GameDataEncryption::EncryptText(level.dump()));
    }

    Application app;
    LevelValidator validator;
};

TEST_F(LevelValidatorTest, SoundLevelsPass) {
    // The second group's ball sits where the cue ball starts: it enters later, so that is fine.
    EXPECT_TRUE(Check(Good()).empty());
    for (const auto& name : Resources::List("Level")) {
        if (name.rfind("level_", 0) != 0) continue;  // the pack's report sits beside the levels
        auto faults = validator.CheckFile(*Resources::LoadBytes("Level/" + name));
        // Each fault becomes a failure of its own under the file's name, so one run shows them
        // all.
        for (const auto& f : faults) ADD_FAILURE() << name << ": " << f.ball << ": " << f.text;
    }
}

TEST_F(LevelValidatorTest, EachFaultIsNamedWithItsBall) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer, which also settles
        // the type behind its auto parameter.
        void (*edit)(nlohmann::json&);
        // Left empty for faults of the level as a whole, which belong to no ball.
        const char* ball;
        const char* text;
    } cases[] = {
        {"outside the cushion",
         [](auto& j) {
             j["goalGroupDatas"][0]["initDatas"][0]["positionArray"] = {0.7, 0, 0};
         },
         "goal ball 5 (group 1, #1)", "outside the cushion line"},
        {"against the cushion",
         [](auto& j) {
             // At x = 0.49 the ball's centre is still inside the cushion line but its edge reaches
             // past it, hence a different fault from the one at 0.7.
             j["goalGroupDatas"][0]["initDatas"][0]["positionArray"] = {0.49, 0, 0.4};
         },
         "goal ball 5 (group 1, #1)", "overlaps the cushion"},
        {"in a pocket mouth",
         [](auto& j) {
             // Pockets are numbered from 0, while the groups and balls in a fault's label count
             // from 1.
             j["obstacleGroupDatas"][0]["initDatas"][0]["positionArray"] = {-0.45, 0, 0.85};
         },
         "obstacle ball 8 (group 1, #1)", "overlaps pocket 0"},
        {"on another ball",
         [](auto& j) {
             // Only 0.03 from the cue ball's centre, so the two overlap. This ball belongs to the
             // first group, on the table from the start; the second group's ball on the very same
             // spot is no fault.
             j["goalGroupDatas"][0]["initDatas"][0]["positionArray"] = {0.03, 0, -0.5};
         },
         "goal ball 5 (group 1, #1)", "overlaps the cue ball"},
        {"off the plane",
         [](auto& j) {
             j["cueBillardData"]["positionArray"] = {0, 0.1, -0.5};
         },
         "cue ball", "off the ball plane"},
        {"no such pocket", [](auto& j) { j["firstGoalPocketId"] = 9; }, "",
         "firstGoalPocketId 9 is not a pocket of table 1"},
        {"no such table", [](auto& j) { j["tableId"] = 77; }, "", "table 77 is not a packaged table"},
        {"target with two numbers", [](auto& j) { j["goalType"] = 2; }, "",
         "goal type Target does not match"},
        {"sequence of one number",
         [](auto& j) {
             j["goalType"] = 1;
             // Both goal balls now carry 5, which is no sequence. Changing goalType alone would
             // leave 5 and 6, which fit Sequentially.
             j["goalGroupDatas"][1]["initDatas"][0]["number"] = 5;
         },
         "", "goal type Sequentially does not match"},
        {"unknown goal type", [](auto& j) { j["goalType"] = 7; }, "", "goalType 7 is not a goal type"},
        {"no cue ball", [](auto& j) { j.erase("cueBillardData"); }, "", "has no cue ball"},
        {"no goal ball", [](auto& j) { j["goalGroupDatas"] = nlohmann::json::array(); }, "",
         "has no goal ball"},
        {"no shot", [](auto& j) { j["cueNumber"] = 0; }, "", "grants no shot"},
    };
    for (const auto& c : cases) {
        nlohmann::json level = Good();
        c.edit(level);
        auto faults = Check(level);
        bool found = false;
        // One spoiled value may raise several faults, so a single match is enough. The ball's
        // label must agree exactly, the text only in part.
        for (const auto& f : faults) found |= f.ball == c.ball && f.text.find(c.text) != std::string::npos;
        EXPECT_TRUE(found) << c.name << " gave " << faults.size() << " fault(s)"
                           << (faults.empty() ? "" : ", first: " + faults[0].ball + ": " + faults[0].text);
    }
    // A bare {} that was never scrambled: the unreadable file is the one fault given, with no list
    // of missing balls after it.
    auto plain = validator.CheckFile(std::vector<uint8_t>{'{', '}'});
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_NE(plain[0].text.find("not a scrambled level record"), std::string::npos);
}

// The command line: files through the real tool binary.
class LevelToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Looked up from the working directory, which must therefore be the one that holds app/.
        tool = fs::absolute("app/pocketpuzzle-levels").string();
        ASSERT_TRUE(fs::exists(tool)) << tool;
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable string, and dir
        // can be taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "pp-tool-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the tool's exit status. Error output is folded into the same text, so a message is
    // found whichever stream it went to, and the asset root is the one this process uses.
    int Run(const std::string& args, std::string* out = nullptr) {
        const CommandResult r =
            RunCommand(tool + " -q --assets '" + Resources::Root() + "' " + args + " 2>&1");
        if (out) *out = r.output;
        return r.status;
    }
    std::string In(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the tool opens it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }

    std::string tool;
    fs::path dir;
};

TEST_F(LevelToolTest, EncodeDecodeValidate) {
    // The goal type, pocket and dependNumber are left out on purpose to be filled by defaults, and
    // the level still validates.
    Write("level.json", R"({"id": 3, "tableId": 1, "cueNumber": 2,
        "cueBillardData": {"positionArray": [0, 0, -0.5]},
        "goalGroupDatas": [{"initDatas": [{"number": 4, "positionArray": [0.2, 0, 0.2]}]}]})");
    EXPECT_EQ(Run("encode " + In("level.json") + " " + In("level_3")), 0);
    std::string out;
    EXPECT_EQ(Run("decode " + In("level_3"), &out), 0);
    // The whole output is parsed, so decode must print the record and nothing else.
    EXPECT_EQ(nlohmann::json::parse(out)["goalGroupDatas"][0]["initDatas"][0]["number"], 4);
    EXPECT_EQ(Run("validate " + In("level_3"), &out), 0) << out;

    Write("bad.json", R"({"id": 4, "tableId": 1, "cueNumber": 2, "firstGoalPocketId": -1,
        "cueBillardData": {"positionArray": [0, 0, -0.5]},
        "goalGroupDatas": [{"initDatas": [{"number": 4, "positionArray": [0.9, 0, 0.2]}]}]})");
    // Encoding does not judge the level: a ball at x = 0.9 goes through and is left for validate
    // to find.
    EXPECT_EQ(Run("encode " + In("bad.json") + " " + In("level_4")), 0);
    // Given a directory, validate looks at the files in it, here the two scrambled levels and the
    // plain JSON they were made from.
    EXPECT_EQ(Run("validate '" + dir.string() + "'", &out), 1);
    EXPECT_NE(
        out.find((dir / "level_4").string() + ": goal ball 4 (group 1, #1): lies outside the cushion line"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find((dir / "level.json").string() + ": not a scrambled level record"), std::string::npos)
        << out;
    // Sound files go unmentioned, so this path must not occur at all.
    EXPECT_EQ(out.find((dir / "level_3").string()), std::string::npos) << out;

    EXPECT_EQ(Run("encode " + In("missing.json") + " " + In("x")), 1);
    Write("text.txt", "not json");
    EXPECT_EQ(Run("encode " + In("text.txt") + " " + In("x")), 1);
    EXPECT_EQ(Run("decode " + In("text.txt")), 1);
    EXPECT_EQ(Run("validate " + In("nothing-here")), 1);
}

TEST_F(LevelToolTest, PackagedLevelsComeFromTheirMarkerFiles) {
    const fs::path source = PP_SOURCE_TREE;
    for (int id : {1, 2}) {
        const std::string name = "level_" + std::to_string(id);
        std::string out;
        // The packaged file must equal, byte for byte, what the tool makes of its marker file, so
        // changing one without the other fails here.
        ASSERT_EQ(Run("from-markers '" + (source / "app/tools/data" / (name + ".markers.json")).string() +
                          "' " + In(name),
                      &out),
                  0)
            << out;
        std::ifstream made(dir / name, std::ios::binary);
        // The stream-buffer iterators copy raw bytes, including those that formatted reading would
        // skip as white space. The extra parentheses keep the line from being read as a function
        // declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(made)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, *Resources::LoadBytes("Level/" + name)) << name;
    }
    Write("broken.markers.json", R"({"goalTrans": {"children": [{"name": "plain"}]}})");
    std::string out;
    EXPECT_EQ(Run("from-markers " + In("broken.markers.json") + " " + In("level_9"), &out), 1);
    EXPECT_NE(out.find("goal group no data, please check it !!!!"), std::string::npos) << out;
    // The record is written even though the status is 1, so the presence of the output file does
    // not show success.
    EXPECT_TRUE(fs::exists(dir / "level_9"));
}

}  // namespace

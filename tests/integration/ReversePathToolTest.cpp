// The reverse-path command through its binary: a line wound the wrong way is turned round and
// written back so the game takes it, a good table is left alone (the result would be refused),
// and a curve past the end is refused with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/Resources.h"
#include "game/table/PathReverseTool.h"
#include "game/table/TableData.h"

namespace fs = std::filesystem;

namespace {

// Runs the built levels tool through the shell on table files in a per-process temporary folder,
// and judges it by exit status and by what is left on disk. The packaged table 1 is loaded once
// per test in two forms: parsed, to make the input files from, and as raw text, to compare a
// result with. The tool's path is relative, so the tests must start in the directory that holds
// app/.
class ReversePathToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        tool = fs::absolute("app/pocketpuzzle-levels").string();
        ASSERT_TRUE(fs::exists(tool)) << tool;
        dir = fs::temp_directory_path() / ("pp_reverse_path_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        auto text = Resources::LoadText("Table/table_1");
        ASSERT_TRUE(text);
        packaged = *text;
        // Ordered JSON keeps the file's key order; plain json would sort the keys and the
        // byte-for-byte comparison could not hold.
        original = nlohmann::ordered_json::parse(packaged);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Gives the tool's exit status, or -1 if the shell did not exit normally. The shell splits
    // `args`, so callers quote paths.
    int Run(const std::string& args) {
        const std::string command = tool + " -q reverse-path " + args + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path Write(const std::string& name, const nlohmann::ordered_json& doc) {
        const fs::path path = dir / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the tool opens it.
        std::ofstream(path, std::ios::binary) << ZELQBezier::PathReverseTool::Text(doc);
        return path;
    }

    static bool GameTakes(const nlohmann::ordered_json& doc) {
        return TableData::FromJson(nlohmann::json::parse(doc.dump()), "table").has_value();
    }

    std::string tool;
    fs::path dir;
    std::string packaged;
    nlohmann::ordered_json original;
};

TEST_F(ReversePathToolTest, ALineWoundTheWrongWayIsTurnedRoundInPlace) {
    nlohmann::ordered_json wrong = original;
    // Reversing the good table makes the bad input; the tool's second reversal must then restore
    // the original.
    ASSERT_TRUE(ZELQBezier::PathReverseTool::Reverse(wrong, std::nullopt));
    const fs::path path = Write("table_1.json", wrong);
    ASSERT_FALSE(GameTakes(wrong));
    ASSERT_EQ(Run("'" + path.string() + "'"), 0);
    EXPECT_EQ(Read(path), packaged) << "the packaged table again, byte for byte";
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(ReversePathToolTest, AResultTheGameRefusesIsNotWrittenAndBadInputIsRefused) {
    const fs::path path = Write("good.json", original);
    const std::string before = Read(path);
    const fs::path elsewhere = dir / "out.json";
    // Status 1 means the reversed result was refused, 2 that the input was.
    EXPECT_EQ(Run("'" + path.string() + "' --out '" + elsewhere.string() + "'"), 1);
    EXPECT_FALSE(fs::exists(elsewhere));
    // Without --out the target is good.json itself, which the last check covers.
    EXPECT_EQ(Run("'" + path.string() + "' --curve 24"), 2);
    EXPECT_EQ(Run("'" + (dir / "missing.json").string() + "'"), 2);
    EXPECT_EQ(Read(path), before) << "the table file is untouched";
}

}  // namespace

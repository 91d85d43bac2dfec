/*
 * Turns play scripts, one step per line, into step lists and replays such a list against a running
 * application. The parser tests walk tables of single lines and compare the steps or the exact
 * error text. The last test joins both halves: the parsed steps go to an InputScriptPlayer that
 * the application runs as a system, and after each frame the test reads the pointer through Input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/app/InputScript.h"
#include "engine/app/InputScriptPlayer.h"
#include "engine/core/Screen.h"

namespace {
using Verb = ScriptStep::Verb;

// Fields a verb has no use for stay at zero or an empty path, and the rows check that too.
struct GoodLine {
    const char* text;
    Verb verb;
    glm::vec2 from, to;
    double seconds;
    const char* path;
};

struct BadLine {
    const char* text;
    const char* error;  // the whole message, for a script named "s.txt"
};
}  // namespace

TEST(InputScript, ReadsEachVerb) {
    const GoodLine table[] = {
        {"wait 1.5", Verb::Wait, {0, 0}, {0, 0}, 1.5, ""},
        {"  wait 0   # settle", Verb::Wait, {0, 0}, {0, 0}, 0.0, ""},
        {"tap 200 360", Verb::Tap, {200, 360}, {0, 0}, 0.0, ""},
        {"tap\t12.5 .5", Verb::Tap, {12.5f, 0.5f}, {0, 0}, 0.0, ""},
        {"drag 10 20 30 40 0.25", Verb::Drag, {10, 20}, {30, 40}, 0.25, ""},
        {"shot out/home.png", Verb::Shot, {0, 0}, {0, 0}, 0.0, "out/home.png"},
        {"quit", Verb::Quit, {0, 0}, {0, 0}, 0.0, ""},
    };
    for (const GoodLine& row : table) {
        std::vector<ScriptStep> steps;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(row.text, "s.txt", steps, error)) << row.text << ": " << error;
        ASSERT_EQ(steps.size(), 1u) << row.text;
        const ScriptStep& s = steps[0];
        EXPECT_EQ(s.verb, row.verb) << row.text;
        EXPECT_EQ(s.from, row.from) << row.text;
        EXPECT_EQ(s.to, row.to) << row.text;
        EXPECT_DOUBLE_EQ(s.seconds, row.seconds) << row.text;
        EXPECT_EQ(s.path, row.path) << row.text;
        EXPECT_EQ(s.line, 1) << row.text;
    }
}

TEST(InputScript, NamesTheFileLineAndFault) {
    // A number must fill its whole word and be plain decimal: '1s', '1-2', '1e3' and 'nan' are
    // refused, though the C library's strtod would read at least a part of each.
    const BadLine table[] = {
        {"tapp 1 2", "s.txt:1: unknown verb 'tapp'"},
        {"Tap 1 2", "s.txt:1: unknown verb 'Tap'"},
        {"tap 1", "s.txt:1: 'tap' takes 2 arguments, found 1"},
        {"tap 1 2 3", "s.txt:1: 'tap' takes 2 arguments, found 3"},
        {"wait", "s.txt:1: 'wait' takes 1 argument, found 0"},
        {"quit now", "s.txt:1: 'quit' takes 0 arguments, found 1"},
        {"shot", "s.txt:1: 'shot' takes 1 argument, found 0"},
        {"wait 1s", "s.txt:1: '1s' is not a number"},
        {"wait nan", "s.txt:1: 'nan' is not a number"},
        {"wait 1e3", "s.txt:1: '1e3' is not a number"},
        {"tap 1-2 3", "s.txt:1: '1-2' is not a number"},
        {"tap 10 -3", "s.txt:1: '-3' is negative"},
        {"drag 1 2 3 4 0", "s.txt:1: a drag needs a length above 0 seconds"},
    };
    for (const BadLine& row : table) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(row.text, "s.txt", steps, error)) << row.text;
        EXPECT_EQ(error, row.error);
        EXPECT_TRUE(steps.empty()) << row.text;
    }
}

TEST(InputScript, CountsBlankAndCommentLinesAndReadsFiles) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("# home\n\ntap 1 2\r\n  \nwait 2\n", "s.txt", steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].line, 5);
    EXPECT_FALSE(InputScript::Parse("tap 1 2\nwait 1\n\nwiat 3\n", "s.txt", steps, error));
    EXPECT_EQ(error, "s.txt:4: unknown verb 'wiat'");

    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("pp_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "play.txt").string();
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // Load opens the file.
    std::ofstream(path) << "wait 1\nshot a.png\nbad\n";
    EXPECT_FALSE(InputScript::Load(path, steps, error));
    EXPECT_EQ(error, path + ":3: unknown verb 'bad'");
    EXPECT_FALSE(InputScript::Load((dir / "missing.txt").string(), steps, error));
    EXPECT_EQ(error, (dir / "missing.txt").string() + ": cannot be read");
    std::filesystem::remove_all(dir);
}

// The player on the virtual clock: a wait lasts its frames, a drag runs from its first point to
// its last in its seconds, and points are flipped from top-left to the pointer's bottom-left.
TEST(InputScriptPlayer, ReplaysWaitsDragsAndTapsOnTheVirtualClock) {
    AppConfig config;
    config.headless = true;
    config.width = 400;
    config.height = 700;
    Application app(config);
    ASSERT_TRUE(app.Open());
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("wait 0.5\ndrag 100 600 100 100 0.5\ntap 20 30\nwait 0.1\nquit\n", "s",
                                   steps, error));
    InputScriptPlayer player(app, steps);
    app.AddSystem(&player);

    // 0.5 s at 60 frames a second: nothing pressed through frame 30.
    int firstDown = 0, firstUp = 0;
    std::vector<glm::vec2> held;
    // The script needs about 1.1 s, some 70 frames; the limit of 120 makes a player that never
    // quits fail instead of hang.
    for (int frame = 1; frame <= 120 && !app.IsQuitting(); ++frame) {
        app.Frame();
        if (Input::GetMouseButtonDown() && !firstDown) firstDown = frame;
        // Collects the drag alone: it starts on the frame of the press and stops once firstUp is
        // set, so the later tap adds nothing.
        if (Input::GetMouseButton() && firstDown && !firstUp) held.push_back(Input::mousePosition());
        if (Input::GetMouseButtonUp() && !firstUp) firstUp = frame;
    }
    // The player is destroyed before app, so it has to leave the system list first.
    app.RemoveSystem(&player);
    EXPECT_NEAR(firstDown, 31, 1);
    EXPECT_NEAR(firstUp - firstDown, 30, 1);
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front(), glm::vec2(100, 100));  // 600 px from the top of a 700 px screen
    for (size_t i = 1; i < held.size(); ++i) EXPECT_GE(held[i].y, held[i - 1].y);
    // The drag's end is 700 - 100 = 600; 500 px over 30 frames is about 17 px a frame, so the last
    // held point may lie one frame short.
    EXPECT_NEAR(held.back().y, 600.0f, 20.0f);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(20, 670));  // the tap came last
    EXPECT_TRUE(player.Finished());
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_EQ(app.ExitCode(), 0);
}

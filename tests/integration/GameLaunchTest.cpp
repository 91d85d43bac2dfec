// The game binary as a new player starts it when something around it is wrong: a second game on
// the same data folder, no display, an assets folder without its levels. Each stops at once with a
// line that says what to do, instead of running on unseen or overwriting the other's progress.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/storage/Resources.h"
#include "tests/fixtures/RunCommand.h"

namespace fs = std::filesystem;

namespace {

struct Launch {
    int status;
    std::string output;
};

class GameLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = fs::absolute("app/pocketpuzzle").string();
        ASSERT_TRUE(fs::exists(game)) << game;
        std::string pattern = (fs::temp_directory_path() / "pp-launch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the game through the shell with `env` before it; both output streams together.
    Launch Start(const std::string& args, const std::string& env = "") const {
        const CommandResult r = RunCommand(env + " '" + game + "' " + args + " 2>&1");
        return {r.status, r.output};
    }

    std::string game;
    fs::path dir;
};

TEST_F(GameLaunchTest, ASecondGameOnOneDataFolderSaysItIsInUseAndQuitsWithStatus2) {
    const std::string data = (dir / "data").string();
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(game.c_str(), game.c_str(), "--headless", "--data-dir", data.c_str(), "--no-ads", nullptr);
        _exit(127);
    }
    // Whatever the test asserts, the first game does not outlive it.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } reaper{first};
    // The store opens after the lock is taken.
    for (int i = 0; i < 400 && !fs::exists(fs::path(data) / "prefs.sqlite"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(fs::exists(fs::path(data) / "prefs.sqlite"));

    Launch second = Start("--headless --frames 5 --data-dir '" + data + "'");
    EXPECT_EQ(second.status, 2) << second.output;
    EXPECT_NE(second.output.find("is in use by another Pocket Puzzle"), std::string::npos) << second.output;
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first game stopped";

    // The lock goes with the process that held it, also when it is killed.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    Launch third = Start("--headless --frames 5 --data-dir '" + data + "'");
    EXPECT_EQ(third.status, 0) << third.output;
}

TEST_F(GameLaunchTest, WithoutADisplayTheWindowedGameSaysHowToRunAndQuitsWithStatus2) {
    Launch run = Start("--frames 5 --data-dir '" + (dir / "data").string() + "'",
                       "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST_F(GameLaunchTest, AnAssetsFolderWithoutItsLevelsQuitsWithAnErrorLine) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(Resources::Root()))
        if (entry.path().filename() != "Level")
            fs::copy(entry.path(), assets / entry.path().filename(), fs::copy_options::recursive);

    Launch run = Start("--headless --frames 600 --assets '" + assets.string() + "' --data-dir '" +
                       (dir / "data").string() + "'");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[error] Required asset missing"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Level/level_1"), std::string::npos) << run.output;
}

}  // namespace

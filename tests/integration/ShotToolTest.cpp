// The shot tool through its binary: the JSON report of a winning shot, a shot list played in one
// attempt, and the refusals with exit status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/Resources.h"
#include "tests/fixtures/RunCommand.h"

namespace fs = std::filesystem;

namespace {

class ShotToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        tool = fs::absolute("app/pocketpuzzle-levels").string();
        ASSERT_TRUE(fs::exists(tool)) << tool;
    }

    /// Runs the tool; stdout into `out`, the game's log and refusals dropped.
    int Run(const std::string& args, std::string* out = nullptr) {
        const CommandResult r =
            RunCommand(tool + " -q --assets '" + Resources::Root() + "' shot " + args + " 2>/dev/null");
        if (out) *out = r.output;
        return r.status;
    }

    std::string tool;
};

TEST_F(ShotToolTest, JsonReportOfAWinningShot) {
    // Level 1: the cue ball at the centre, goal ball 1 in line with the top right pocket.
    std::string out;
    ASSERT_EQ(Run("--level 1 --aim-at 0.3,0.55 --power 0.6 --json", &out), 0) << out;
    nlohmann::json r = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(r.is_object()) << out;
    EXPECT_EQ(r["level"], 1);
    ASSERT_EQ(r["shots"].size(), 1u);
    const auto& shot = r["shots"][0];
    EXPECT_NEAR(shot["power"].get<double>(), 0.6, 1e-6);
    EXPECT_EQ(shot["point"], nlohmann::json::array({0.0, 0.0}));
    EXPECT_GT(shot["steps"].get<int>(), 0);
    EXPECT_TRUE(shot["wallMs"].is_number());
    ASSERT_EQ(shot["pocketed"].size(), 1u);
    EXPECT_EQ(shot["pocketed"][0]["number"], 1);
    EXPECT_TRUE(shot["pocketed"][0]["legal"].get<bool>());
    EXPECT_GE(shot["pocketed"][0]["pocket"].get<int>(), 0);
    ASSERT_EQ(r["balls"].size(), 2u);
    EXPECT_EQ(r["balls"][0]["type"], "Cue");
    EXPECT_FALSE(r["balls"][0]["pocketed"].get<bool>());
    EXPECT_EQ(r["balls"][0]["position"].size(), 3u);
    EXPECT_TRUE(r["balls"][1]["pocketed"].get<bool>());
    EXPECT_EQ(r["goalComplete"], 1);
    EXPECT_EQ(r["goalNumber"], 1);
    EXPECT_TRUE(r["won"].get<bool>());
    EXPECT_FALSE(r["revive"].get<bool>());
    EXPECT_FALSE(r["failed"].get<bool>());
    EXPECT_EQ(r["state"], "Init");
}

TEST_F(ShotToolTest, ShotListPlaysOneAttempt) {
    const fs::path file =
        fs::temp_directory_path() / ("pp-shots-test-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file)
        << R"([{"aim": 90, "power": 0.2}, {"aimAt": [0.0, -0.9], "power": 0.25, "point": [0.0, -0.5]}])";
    std::string single, both;
    ASSERT_EQ(Run("--level 2 --aim 90 --power 0.2 --json", &single), 0);
    ASSERT_EQ(Run("--level 2 --shots '" + file.string() + "' --json", &both), 0) << both;
    fs::remove(file);
    nlohmann::json one = nlohmann::json::parse(single, nullptr, false),
                   two = nlohmann::json::parse(both, nullptr, false);
    ASSERT_TRUE(one.is_object() && two.is_object());
    ASSERT_EQ(two["shots"].size(), 2u);
    EXPECT_EQ(two["cueRest"].get<int>(), one["cueRest"].get<int>() - 1);
    EXPECT_EQ(two["shots"][0]["steps"], one["shots"][0]["steps"]) << "the same first shot plays the same";
    EXPECT_NEAR(two["shots"][1]["point"][1].get<double>(), -0.5, 1e-6);
}

TEST_F(ShotToolTest, RefusalsExitWithStatusTwo) {
    const char* refused[] = {
        "--level 999 --aim 0 --power 0.5",             // no such level
        "--level 1 --aim 0 --power 0.03",              // the slider would not shoot
        "--level 1 --aim 0 --power 1.5",               // power above 1
        "--level 1 --aim 400 --power 0.5",             // aim out of range
        "--level 1 --aim 0 --power 0.5 --point 1,1",   // hit point off the ball
        "--level 1 --aim 0 --power 0.5 --props 100",   // prop 100 locked on level 1
        "--level 1 --aim 0 --aim-at 0,0 --power 0.5",  // two aims
        "--level 1 --power 0.5",                       // no aim
    };
    for (const char* args : refused) EXPECT_EQ(Run(args), 2) << args;
    EXPECT_EQ(Run("--level 1 --aim 0 --power 0.031"), 0);
}

}  // namespace

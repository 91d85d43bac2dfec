// What a won level leaves behind when things go wrong or run out: a win the store cannot write is
// not claimed to analytics and the player is told progress cannot be saved until the store takes
// it; a restored store is announced once; winning the last level completes the pack and moves on
// to replay levels, never past the catalogue.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/balls/Billard.h"
#include "game/events/AnalyticsService.h"
#include "game/level/GameManager.h"
#include "game/level/ShotPlayer.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/ui/StoreNotice.h"
#include "game/ui/home/HomePanel.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/ShotAims.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRightSide = 2;

LevelData OneBallLevel(int32_t id) {
    LevelData level;
    level.id = id;
    level.tableId = 1;
    level.cueNumber = 3;
    level.goalType = GoalType::Normal;
    level.firstGoalPocketId = -1;
    BillardInitData cue;
    cue.number = 0;
    cue.positionArray = {0.1f, 0.0f, -0.35f};
    cue.targetArray = {0.0f, 0.0f, 1.0f};
    level.cueBillardData = cue;
    BillardInitData goal = cue;
    goal.number = 1;
    goal.positionArray = {0.42f, 0.0f, 0.0f};
    BillardGroupData group;
    group.initDatas = {goal};
    level.goalGroupDatas.push_back(group);
    return level;
}

class ProgressKeptTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pp-kept-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        AnalyticsService::Instance().Close();
        PlayerPrefs::Close();
        fs::remove_all(dir);
    }

    /// Starts `level` and wins it with one pot.
    void Win(const LevelData& level) {
        std::string error;
        ASSERT_TRUE(
            player.Play(PotShot(NumberedBall(1)->transform().position(),
                                player.game().CurrentTable()->GetPocketById(kRightSide)->position(), 0.8f),
                        result, error))
            << error;
        player.app().RunFrames(30);
        ASSERT_TRUE(player.game().IsGoalComplete()) << "level " << level.id;
    }

    /// Starts `level`; the game keeps a pointer to the record, so the fixture holds it.
    void Start(const LevelData& level) {
        current = level;
        std::string error;
        ASSERT_TRUE(player.Start(current, error)) << error;
    }

    std::vector<std::string> UserProperties() const {
        std::vector<std::string> out;
        std::ifstream in(dir / AnalyticsService::fileName);
        for (std::string line; std::getline(in, line);) {
            auto r = nlohmann::json::parse(line);
            if (r["type"] == "user_property") out.push_back(r["name"]);
        }
        return out;
    }

    fs::path dir;
    LevelData current;
    ShotPlayer player;
    ShotPlayer::ShotResult result;
};

TEST_F(ProgressKeptTest, AWinTheStoreCannotWriteIsNotClaimedAndThePlayerIsToldUntilItIsKept) {
    const LevelData level = OneBallLevel(7);
    Start(level);
    const std::string file = (dir / "prefs.sqlite").string();
    FaultVfs vfs;  // before the store opens: a connection keeps the file system it opened with
    ASSERT_TRUE(PlayerPrefs::Open(file));
    ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string()));
    ApplicationModel::SetLevel(7);
    auto* notice = player.app().scene().CreateObject("Notice")->AddComponent<StoreNotice>();
    player.app().RunFrames(2);
    EXPECT_EQ(notice->Shown(), "");

    vfs.FailWrites(true);
    Win(level);
    EXPECT_EQ(ApplicationModel::CurrentLevel, 8);  // the game goes on from where the player is
    EXPECT_FALSE(PlayerPrefs::CanSave());
    for (const std::string& name : UserProperties()) EXPECT_NE(name, "max_level");
    player.app().RunFrames(40);
    EXPECT_EQ(notice->Shown(), StoreNotice::cannotSaveText);

    // The disk takes writes again: the notice retries them, and goes.
    vfs.FailWrites(false);
    player.app().RunFrames(40);
    EXPECT_TRUE(PlayerPrefs::CanSave());
    EXPECT_EQ(notice->Shown(), "");
    PlayerPrefs::Close();
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("CurrentLevel"), 8);
}

TEST_F(ProgressKeptTest, AWinTheStoreKeepsIsClaimed) {
    const LevelData level = OneBallLevel(7);
    Start(level);
    ASSERT_TRUE(PlayerPrefs::Open((dir / "prefs.sqlite").string()));
    ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string()));
    ApplicationModel::SetLevel(7);
    Win(level);
    EXPECT_EQ(UserProperties(), std::vector<std::string>{"max_level"});
}

TEST_F(ProgressKeptTest, ARestoredStoreIsAnnouncedOnce) {
    const std::string file = (dir / "prefs.sqlite").string();
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("CurrentLevel", 31);
    }  // the copy taken when it opened is empty; the one taken next has level 31
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "damaged beyond reading";
    Start(OneBallLevel(7));
    ASSERT_TRUE(PlayerPrefs::Open(file));
    ApplicationModel::Reload();
    EXPECT_EQ(ApplicationModel::CurrentLevel, 31);
    auto* notice = player.app().scene().CreateObject("Notice")->AddComponent<StoreNotice>();
    player.app().RunFrames(2);
    EXPECT_EQ(notice->Shown(), StoreNotice::restoredText);
    player.app().RunFrames(static_cast<long>(StoreNotice::recoverySeconds * 60) + 60);
    EXPECT_EQ(notice->Shown(), "");
}

TEST_F(ProgressKeptTest, WinningTheLastLevelCompletesThePackAndReplaysTheHardestWithinTheCatalogue) {
    const int32_t last = Data::DataBase::tourDataSet().GetLastLevel();
    Start(OneBallLevel(last));
    ApplicationModel::SetLevel(last + 1);
    ASSERT_EQ(ApplicationModel::CurrentLevel, last) << "nothing past the last level";
    Win(OneBallLevel(last));
    EXPECT_EQ(ApplicationModel::PackComplete, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PackComplete"), 1);

    std::vector<int32_t> replays;
    for (int i = 0; i < 3; ++i) {
        const int32_t next = ApplicationModel::CurrentLevel;
        replays.push_back(next);
        EXPECT_GE(next, Data::DataBase::StarUnlockLevel);
        EXPECT_LE(next, last);
        const LevelData* data = Data::DataBase::LoadLevelDataById(next);
        ASSERT_NE(data, nullptr) << next;
        EXPECT_TRUE(data->levelType == LevelType::Hard || data->levelType == LevelType::VeryHard) << next;
        Start(OneBallLevel(next));
        ApplicationModel::PackComplete = 1;
        ApplicationModel::SetLevel(next);
        Win(OneBallLevel(next));
    }
    EXPECT_NE(replays[0], replays[1]);
    EXPECT_NE(replays[1], replays[2]);
}

}  // namespace

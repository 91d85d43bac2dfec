/*
 * Checks the player's saved progress: starting values, coins, stars, levels, rewards, tutorials,
 * daily allowances and the return of it all after a restart. ApplicationModel keeps its state in
 * static members and PlayerPrefs holds what has been written, so many checks compare the two: a
 * changed value must show in both, while an ignored change must leave no key behind. Reload
 * rebuilds the members from the store, which is how a restart is played. Time comes from the
 * fixture, where kTen is 10:00 UTC on the test day and At moves the clock.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "tests/game/progress/ProgressFixture.h"

namespace fs = std::filesystem;
using AM = ApplicationModel;

namespace {

TEST_F(ProgressTest, FreshInstallDefaults) {
    EXPECT_EQ(AM::CurrentLife, 5);
    // With full lives no refill is being timed, which is kept as a start of 0. An end of -1 means
    // that no unlimited-life time is running.
    EXPECT_EQ(AM::LifeSaveStart, 0);
    EXPECT_EQ(AM::LifeRewardEnd, -1);
    EXPECT_EQ(AM::CurrentLevel, 1);
    EXPECT_EQ(AM::LevelFailCount, 0);
    EXPECT_EQ(AM::CurrentCoin, 0);
    EXPECT_EQ(AM::PropHoldCount, 1);
    EXPECT_EQ(AM::PropAimCount, 1);
    EXPECT_EQ(AM::PropBackCount, 1);
    EXPECT_EQ(AM::CurrentCueSkinId, 1000);
    EXPECT_TRUE(AM::NewMarkSkinIdLst.empty());
    EXPECT_TRUE(AM::IsSFXOn());
    EXPECT_TRUE(AM::IsMusicOn());
    EXPECT_EQ(AM::StarEventLevel, 1);
    EXPECT_EQ(AM::CurrentStar, 0);
    EXPECT_EQ(AM::StarEventEnd, 0);
    EXPECT_EQ(AM::RewardDoubleStarEnd, -1);
    EXPECT_EQ(AM::GetCurrentReviveCount(), 3);
    EXPECT_EQ(AM::GetCurrentADLifeCount(), 5);
    EXPECT_EQ(AM::PlayDay, 0);
    EXPECT_FALSE(AM::IsTutorial1Finished());
    // The first-touch midnight is today's 00:00 UTC, and it is kept.
    EXPECT_EQ(AM::FirstTouchDayTime, 1767225600);
    // The store keeps this time as a float, whose step at this size is 128 seconds. A day is 675
    // times 128 seconds, so a UTC midnight comes back unchanged.
    EXPECT_EQ(static_cast<int64_t>(PlayerPrefs::GetFloat("FirstTouchDayTime")), 1767225600);
    // Full lives were not written: nothing changed them.
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLife"));
}

TEST_F(ProgressTest, RestartBringsBackWhatWasWritten) {
    // The process id keeps test runs going side by side out of each other's directory. Leftovers
    // are removed first, because the Reload below must start from an empty store.
    std::string dir = (fs::temp_directory_path() / ("pp-progress-" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    ASSERT_TRUE(PlayerPrefs::OpenIn(dir));
    AM::Reload();

    const int64_t noon37 = kTen + 2 * 3600 + 37;  // 12:00:37
    At(noon37);
    AM::SaveLifeStatus(3, noon37);
    AM::AddCoin(75);
    AM::MarkLevelFail();
    AM::MarkLevelFail();
    AM::SetLevel(7);
    AM::MarkeCueSkin(1003);
    AM::MarkeCueSkin(1005);
    AM::AddPropNumber(101, 2);
    AM::SetSFXOn(false);
    EXPECT_EQ(AM::LifeSaveStart, noon37);  // exact until the next load

    PlayerPrefs::Close();
    // Rounding can shift the stored start by up to 64 seconds. At 600 of the 900 seconds neither
    // direction completes an interval, so the lives must still be 3.
    At(noon37 + 600);  // reopened ten minutes later, inside the refill interval
    ASSERT_TRUE(PlayerPrefs::OpenIn(dir));
    AM::Reload();
    // Repeats the float rounding in whole numbers: 12:00:37 lies 101 seconds past a multiple of
    // 128, so it goes up by 27 seconds and comes back as 12:01:04.
    const int64_t rounded = (noon37 + 64) / 128 * 128;
    EXPECT_EQ(rounded % 128, 0);
    EXPECT_LE(std::llabs(rounded - noon37), 64);
    EXPECT_EQ(AM::LifeSaveStart, rounded);
    EXPECT_EQ(AM::CurrentLife, 3);
    EXPECT_EQ(AM::CurrentCoin, 75);
    EXPECT_EQ(AM::LevelFailCount, 2);
    EXPECT_EQ(AM::CurrentLevel, 7);
    EXPECT_EQ(AM::NewMarkSkinIdLst, (std::vector<int32_t>{1003, 1005}));
    EXPECT_EQ(PlayerPrefs::GetString("NewMarkSkinIdLst"), "[1003,1005]");
    EXPECT_EQ(AM::PropAimCount, 3);
    EXPECT_FALSE(AM::IsSFXOn());
    EXPECT_EQ(AM::FirstTouchDayTime, 1767225600);  // a midnight is stored exactly
    PlayerPrefs::Close();
    fs::remove_all(dir);
}

TEST_F(ProgressTest, CoinsStarsAndLevels) {
    int coinNotes = 0, lastUserCoin = -1;
    AM::hooks.OnCoinChange = [&] { ++coinNotes; };
    AM::hooks.LogUserCoin = [&](int32_t c) { lastUserCoin = c; };
    // Zero and negative amounts are ignored altogether, so not even the unchanged balance is
    // written.
    AM::AddCoin(0);
    AM::AddCoin(-5);
    EXPECT_EQ(AM::CurrentCoin, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentCoin"));
    AM::AddCoin(5);
    EXPECT_EQ(coinNotes, 0);  // paying in raises no notification
    EXPECT_EQ(lastUserCoin, 5);
    EXPECT_FALSE(AM::CanReduceCoin(10));
    EXPECT_TRUE(AM::CanReduceCoin(5));
    AM::ReduceCoin(5);
    EXPECT_EQ(coinNotes, 1);
    // The default of -1 tells a stored 0 from a missing key: spending the last coin has to be
    // written too.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentCoin", -1), 0);

    AM::AddStar(0);
    AM::AddStar(4);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentStar"), 4);
    EXPECT_FALSE(AM::IsStarEventUnlock());
    AM::SetLevel(23);
    EXPECT_TRUE(AM::IsStarEventUnlock());
    AM::RestartStarEvent();
    EXPECT_EQ(AM::CurrentStar, 0);
    EXPECT_EQ(AM::StarEventEnd, kTen + 259200);

    // Never past the catalogue's last level (its bound is one beyond, with no file).
    const int last = Data::DataBase::tourDataSet().GetLastLevel();
    AM::SetLevel(last + 40);
    EXPECT_EQ(AM::CurrentLevel, last);
    AM::SetLevel(0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 1);
}

TEST_F(ProgressTest, RewardsGrantByIdInOrder) {
    std::vector<std::string> calls;
    AM::hooks.LogObtainCoin = [&](int32_t n, const std::string& origin, const std::string&) {
        calls.push_back("coin " + std::to_string(n) + " " + origin);
    };
    AM::hooks.ResetPropStatus = [&] { calls.push_back("reset"); };
    AM::hooks.OnPropNumberChange = [&](int32_t id) { calls.push_back("prop " + std::to_string(id)); };

    // Each pair is an id and a number, handled in list order. Here 0 pays coins, 1 and 2 add
    // seconds of unlimited lives and double stars, 100 and 150 go the way of props, and 1000 marks
    // the skin whose id is the number. The ids 3, -1 and 500 leave no trace in the calls below.
    EventRewardData reward{
        "tour",
        1,
        0,
        400,
        {{0, 50}, {3, 9}, {-1, 9}, {500, 9}, {1, 600}, {2, 900}, {100, 2}, {150, 1}, {1000, 1004}}};
    Log::Capture log;
    AM::EventRewardAdd(reward);
    EXPECT_EQ(AM::CurrentCoin, 50);
    EXPECT_EQ(AM::LifeRewardEnd, kTen + 600);
    EXPECT_EQ(AM::RewardDoubleStarEnd, kTen + 900);
    EXPECT_EQ(AM::PropHoldCount, 3);
    EXPECT_EQ(AM::NewMarkSkinIdLst, (std::vector<int32_t>{1004}));
    EXPECT_EQ(calls, (std::vector<std::string>{"coin 50 tour", "reset", "prop 100", "reset", "prop 150"}));
    EXPECT_TRUE(log.Contains("Event Reward get (1000,1004)"));
    // An unknown prop id changes no stock.
    EXPECT_EQ(AM::GetCurrentPropNumber(150), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("PropBackCount"));

    // Marking a marked skin writes nothing.
    PlayerPrefs::SetString("NewMarkSkinIdLst", "sentinel");
    // A write would replace the sentinel with the list. The removal that follows does write, and
    // its "[]" comes from the list in memory, not from the stored text.
    AM::MarkeCueSkin(1004);
    EXPECT_EQ(PlayerPrefs::GetString("NewMarkSkinIdLst"), "sentinel");
    AM::RemoveMarkedCue(1004);
    EXPECT_EQ(PlayerPrefs::GetString("NewMarkSkinIdLst"), "[]");
    EXPECT_FALSE(AM::HasMarkerCue());
}

TEST_F(ProgressTest, TutorialsAndRateUs) {
    struct Case {
        int32_t level;
        bool need;
        int32_t step;
    } cases[] = {{742, true, 1}, {760, false, 4}, {2, true, 0}, {800, false, 5}};
    // Each case starts from step 0 and ends without its key, so no step leaks into the next one.
    // The question itself moves the step on: asking about level 760 leaves 4 in the member and in
    // the store.
    for (const auto& c : cases) {
        AM::Tutorial2 = 0;
        EXPECT_EQ(AM::NeedTutorial2(c.level), c.need) << c.level;
        EXPECT_EQ(AM::Tutorial2, c.step) << c.level;
        EXPECT_EQ(PlayerPrefs::GetInt("Tutorial2", 0), c.step) << c.level;
        PlayerPrefs::DeleteKey("Tutorial2");
    }
    EXPECT_TRUE(AM::NeedPropTutorial(102, 9));
    EXPECT_TRUE(AM::NeedPropTutorial(101, 6));
    EXPECT_FALSE(AM::NeedPropTutorial(100, 13));
    EXPECT_FALSE(AM::NeedPropTutorial(7, 12));
    AM::FinishPropTutorial(102);
    EXPECT_FALSE(AM::NeedPropTutorial(102, 9));
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial102"), 1);

    EXPECT_FALSE(AM::CanRateUs());
    AM::SetLevel(5);
    EXPECT_TRUE(AM::CanRateUs());
    AM::FinishRateUs();
    EXPECT_FALSE(AM::CanRateUs());
}

TEST_F(ProgressTest, DailyAllowancesResetAtUtcMidnight) {
    AM::ReduceReviveCount();
    AM::ReduceReviveCount();
    AM::ReduceADLifeCount();
    At(kTen + 14 * 3600 - 1);  // 23:59:59
    EXPECT_EQ(AM::GetCurrentReviveCount(), 1);
    // One second decides. Nothing but reading the counts happens after the clock moves, so the
    // reads themselves must notice the new day, refill both allowances and raise PlayDay.
    At(kTen + 14 * 3600);  // 00:00:00 next day
    EXPECT_EQ(AM::GetCurrentReviveCount(), 3);
    EXPECT_EQ(AM::GetCurrentADLifeCount(), 5);
    EXPECT_EQ(AM::PlayDay, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ReviveCount"), 3);
}

TEST_F(ProgressTest, UnreadableSkinMarksLeaveTheRestLoaded) {
    PlayerPrefs::SetString("NewMarkSkinIdLst", "[1003,\"x\"]");
    PlayerPrefs::SetInt("CurrentCoin", 40);
    Log::Capture log;
    AM::Reload();
    // One element of the wrong type drops the whole list, the readable 1003 included, while the
    // other keys still load.
    EXPECT_TRUE(AM::NewMarkSkinIdLst.empty());
    EXPECT_EQ(AM::CurrentCoin, 40);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "NewMarkSkinIdLst"));
}

}  // namespace

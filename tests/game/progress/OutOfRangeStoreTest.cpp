// Store values written by another hand (a damaged or foreign file): times past any date, counts
// at the ends of an int. None of them overflows a conversion or a sum; each is taken as the
// nearest sane value, and a time that is no time at all as its default, with a line saying so.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeCalculater.h"
#include "game/progress/RewardTimeManager.h"
#include "tests/game/progress/ProgressFixture.h"

namespace {

TEST_F(ProgressTest, StoredTimesPastAnyDateFallBackToTheirDefaults) {
    const float inf = std::numeric_limits<float>::infinity();
    // (A NaN cannot be stored: SQLite keeps it as NULL, which reads as the default.)
    const float values[] = {1e30f, -1e30f, inf, -inf, 1.2e11f, -2.0f};
    for (float v : values) {
        SCOPED_TRACE(v);
        for (const char* key :
             {"LifeSaveStart", "LifeRewardEnd", "StarEventEnd", "FirstTouchDayTime", "RewardDoubleStarEnd"})
            PlayerPrefs::SetFloat(key, v);
        PlayerPrefs::SetInt("CurrentLife", 2);
        Log::Capture log;
        ApplicationModel::Reload();
        EXPECT_TRUE(log.Contains(Log::Level::Warning, "Stored time LifeSaveStart is"));
        EXPECT_TRUE(log.Contains(Log::Level::Warning, "not a whole number from -1 to 100000000000"));
        // The refill interval starts afresh now; no reward, no event, today is the first day.
        EXPECT_EQ(ApplicationModel::LifeSaveStart, kTen);
        EXPECT_EQ(ApplicationModel::LifeRewardEnd, -1);
        EXPECT_EQ(ApplicationModel::StarEventEnd, 0);
        EXPECT_EQ(ApplicationModel::PlayDay, 0);
        EXPECT_EQ(ApplicationModel::RewardDoubleStarEnd, -1);
        EXPECT_EQ(LifeCalculater::GetCurrentLife(), 2);
        EXPECT_EQ(LifeCalculater::GetSaveLifeRemaining(), Data::DataBase::LifePerSpend);
        EXPECT_EQ(RewardTimeManager::GetStarEventRest(), 0);
        EXPECT_EQ(RewardTimeManager::GetDoubleStarRest(), 0);
    }
}

TEST_F(ProgressTest, FarTimesStayWithinTheShownRange) {
    // The farthest a stored time may be: the rests shown hold at the int's end, never wrap.
    PlayerPrefs::SetFloat("StarEventEnd", 9.9e10f);
    PlayerPrefs::SetFloat("RewardDoubleStarEnd", 9.9e10f);
    PlayerPrefs::SetFloat("LifeRewardEnd", 9.9e10f);
    ApplicationModel::Reload();
    EXPECT_EQ(RewardTimeManager::GetStarEventRest(), Data::DataBase::StarEventTime);
    EXPECT_EQ(RewardTimeManager::GetDoubleStarRest(), INT32_MAX);
    EXPECT_TRUE(LifeCalculater::HasReward());
    EXPECT_EQ(LifeCalculater::GetRewardTimeRest(), INT32_MAX);
    // A refill started far in the past fills the lives without overflowing the count.
    PlayerPrefs::SetInt("CurrentLife", 0);
    PlayerPrefs::SetFloat("LifeSaveStart", 1.0f);
    ApplicationModel::Reload();
    EXPECT_EQ(LifeCalculater::GetCurrentLife(), Data::DataBase::MaxLife);
}

TEST_F(ProgressTest, CountsAtTheEndsOfAnIntHoldThere) {
    struct Case {
        const char* key;
        int32_t stored;
        std::function<void()> change;
        std::function<int32_t()> read;
        int32_t expected;
    };
    const Case cases[] = {
        {"CurrentCoin", INT32_MAX, [] { ApplicationModel::AddCoin(500); },
         [] { return ApplicationModel::CurrentCoin; }, INT32_MAX},
        {"CurrentCoin", INT32_MIN, [] { ApplicationModel::ReduceCoin(5); },
         [] { return ApplicationModel::CurrentCoin; }, INT32_MIN},
        {"CurrentStar", INT32_MAX, [] { ApplicationModel::AddStar(3); },
         [] { return ApplicationModel::CurrentStar; }, INT32_MAX},
        {"LevelFailCount", INT32_MAX, [] { ApplicationModel::MarkLevelFail(); },
         [] { return ApplicationModel::LevelFailCount; }, INT32_MAX},
        {"PropHoldCount", INT32_MAX, [] { ApplicationModel::AddPropNumber(100, 10); },
         [] { return ApplicationModel::GetCurrentPropNumber(100); }, INT32_MAX},
        {"PropHoldCount", INT32_MIN, [] { ApplicationModel::ReduceProp(100); },
         [] { return ApplicationModel::GetCurrentPropNumber(100); }, INT32_MIN},
        {"ReviveCount", INT32_MIN, [] { ApplicationModel::ReduceReviveCount(); },
         [] { return ApplicationModel::ReviveCount; }, INT32_MIN},
        {"CurrentLife", INT32_MAX, [] { LifeCalculater::AddLife(1); },
         [] { return LifeCalculater::GetCurrentLife(); }, Data::DataBase::MaxLife},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::SetInt(c.key, c.stored);
        ApplicationModel::Reload();
        c.change();
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 0), c.expected);
    }
}

}  // namespace

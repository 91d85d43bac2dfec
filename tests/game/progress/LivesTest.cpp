/*
 * Checks everything in the progress code that runs on time: lives refilling, unlimited lives,
 * double stars, the star event and the texts that show them. LifeCalculater works out lives from a
 * stored count and the start of the running interval, 900 seconds for each life up to 5.
 * LifeManager and RewardTimeManager tell their listeners the remaining seconds, once on
 * registering and then about once a second while frames run. LifeTimer is such a listener and
 * turns the numbers into text. Changes made through LifeCalculater reach the display here by a
 * call to OnLifeStatusChange.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeCalculater.h"
#include "game/progress/LifeManager.h"
#include "game/progress/LifeTimer.h"
#include "game/progress/RewardTimeManager.h"
#include "game/progress/TimeConvert.h"
#include "tests/game/progress/ProgressFixture.h"

using AM = ApplicationModel;

namespace {

constexpr int64_t T = ProgressTest::kTen;  // 10:00:00

// Lives before, the clock moved, one operation, lives after.
TEST_F(ProgressTest, LifeRulesTable) {
    // Whole intervals become lives and the rest keeps running. After 2400 seconds at 2 lives, two
    // intervals are credited: 4 lives, the start moves on by 1800 and 900 - 600 = 300 seconds
    // remain. Reaching 5 ends the timing and sets the start to 0, whatever time is left over.
    struct Case {
        const char* name;
        int32_t life;
        int64_t start;
        int64_t now;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*op)();
        int32_t lifeAfter;
        int64_t startAfter;
        int32_t nextLifeIn;
    } cases[] = {
        {"losing at full starts an interval", 5, 0, T, LifeCalculater::ReduceLife, 4, T, 900},
        {"one second before the refill", 4, T, T + 899, LifeCalculater::InitLife, 4, T, 1},
        {"the refill fills up", 4, T, T + 900, LifeCalculater::InitLife, 5, 0, 0},
        {"reopened after 40 minutes", 2, T, T + 2400, LifeCalculater::InitLife, 4, T + 1800, 300},
        {"reopened after an hour", 4, T, T + 3600, LifeCalculater::InitLife, 5, 0, 0},
        {"a win at 4 drops the interval", 4, T, T + 300, [] { LifeCalculater::AddLife(1); }, 5, 0, 0},
        {"a win at 2 keeps the interval", 2, T, T + 300, [] { LifeCalculater::AddLife(1); }, 3, T, 600},
        {"coins refill every missing life", 1, T, T + 10,
         [] { LifeCalculater::AddLife(LifeCalculater::GetLifeNeed()); }, 5, 0, 0},
        {"losing mid-interval keeps its start", 3, T, T + 100, LifeCalculater::ReduceLife, 2, T, 800},
        {"at 0 nothing more is taken", 0, T, T + 100, LifeCalculater::ReduceLife, 0, T, 800},
        {"clock set back restarts the interval", 3, T + 500, T, LifeCalculater::InitLife, 3, T, 900},
        {"stored lives above the maximum", 9, T, T + 10, LifeCalculater::InitLife, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlimited lives would keep ReduceLife from taking anything, so they are switched off for
        // each row.
        AM::LifeRewardEnd = -1;
        // The state is saved first and the clock set afterwards, so that the operation is what
        // discovers the time gone by.
        AM::SaveLifeStatus(c.life, c.start);
        At(c.now);
        c.op();
        EXPECT_EQ(AM::CurrentLife, c.lifeAfter);
        EXPECT_EQ(AM::LifeSaveStart, c.startAfter);
        EXPECT_EQ(LifeCalculater::GetSaveLifeRemaining(), c.nextLifeIn);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLife", 5), c.lifeAfter);
    }
}

TEST_F(ProgressTest, ZeroLivesLogAnError) {
    AM::SaveLifeStatus(0, T);
    Log::Capture log;
    LifeCalculater::ReduceLife();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "reduce life but current is 0"));
    // An empty count is logged and left at 0, never taken below it; CanReduceLife lets callers ask
    // beforehand.
    EXPECT_FALSE(LifeCalculater::CanReduceLife());
}

TEST_F(ProgressTest, UnlimitedLivesAddUpAndProtectLives) {
    LifeCalculater::AddLifeRewardEnd(3600);
    // New time is added to what is left, not counted from now: 1200 + 3600 = 4800 seconds, which
    // ends at T + 7200.
    At(T + 2400);  // 1200 s left
    LifeCalculater::AddLifeRewardEnd(3600);
    EXPECT_EQ(LifeCalculater::GetRewardTimeRest(), 4800);
    LifeCalculater::ReduceLife();
    EXPECT_EQ(AM::CurrentLife, 5);
    At(T + 2400 + 4799);
    EXPECT_TRUE(LifeCalculater::HasReward());
    At(T + 2400 + 4800);
    // The end second no longer counts as reward time. Once it is over, the end goes back to -1 in
    // memory and in the store, and losing costs a life again.
    EXPECT_FALSE(LifeCalculater::HasReward());
    EXPECT_EQ(AM::LifeRewardEnd, -1);
    EXPECT_EQ(static_cast<int64_t>(PlayerPrefs::GetFloat("LifeRewardEnd")), -1);
    LifeCalculater::ReduceLife();
    EXPECT_EQ(AM::CurrentLife, 4);
}

TEST(TimeConvertTest, Formats) {
    // The clock form changes only past a limit: 3600 is still "60:00" and 3601 becomes "1:00:01";
    // 86400 is still "24:00:00". Beyond a day, 90061 = 86400 + 3661 gives "1d 1h". The short form
    // cuts off and never uses days, so 190800 seconds are "53h". Negative times count as 0.
    struct Case {
        int64_t s;
        const char* text;
        const char* desc;
    } cases[] = {
        {0, "0:00", "0m"},          {1, "0:01", "0m"},       {845, "14:05", "14m"},
        {3600, "60:00", "60m"},     {3601, "1:00:01", "1h"}, {3723, "1:02:03", "1h"},
        {86400, "24:00:00", "24h"}, {90061, "1d 1h", "25h"}, {190800, "2d 5h", "53h"},
        {-3, "0:00", "0m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeConvert::ToString(c.s), c.text) << c.s;
        EXPECT_EQ(TimeConvert::ToDescString(c.s), c.desc) << c.s;
    }
}

// The life display on a running game, both clocks moved by the frames and by hand.
class LifeDisplayTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        AppConfig config;
        config.headless = true;
        app = std::make_unique<Application>(config);
        ASSERT_TRUE(app->Open());
        manager = app->scene().CreateObject("LifeManager")->AddComponent<LifeManager>();
        fade = app->scene().CreateObject("fade");
        timer = app->scene().CreateObject("LifeTimer")->AddComponent<LifeTimer>();
        timer->fullFadeGo = fade;
        // Kept as a member because a listener is removed by handing in the same Action again; a
        // new one with an equal signature does not match.
        listener = LifeManager::Action([this](bool r, int32_t life, int32_t s) {
            told.push_back({r, life, s});
        });
        manager->PlusTimer(listener);
    }
    void TearDown() override {
        // The reverse of SetUp: the application and its components go before the base fixture
        // takes down what they were running on.
        app.reset();
        ProgressTest::TearDown();
    }
    struct Told {
        bool reward;
        int32_t life;
        int32_t seconds;
    };
    std::unique_ptr<Application> app;
    LifeManager* manager = nullptr;
    LifeTimer* timer = nullptr;
    GameObject* fade = nullptr;
    std::vector<Told> told;
    LifeManager::Action listener;
};

TEST_F(LifeDisplayTest, CountsDownOncePerSecondToFull) {
    EXPECT_EQ(timer->lifeText.text, "5");
    EXPECT_EQ(timer->fullShowText.text, "FULL");
    EXPECT_FALSE(timer->IsFullFadeShown());

    LifeCalculater::ReduceLife();  // lose an attempt at 10:00:00
    manager->OnLifeStatusChange();
    EXPECT_EQ(timer->lifeText.text, "4");
    EXPECT_EQ(timer->descText.text, "15:00");
    EXPECT_TRUE(fade->activeSelf());
    EXPECT_FALSE(timer->fullShowText.active);

    told.clear();
    // 600 frames are ten seconds, so a frame is a sixtieth. Nine or ten calls are accepted, since
    // the first tick may fall on either side of the window's edge.
    app->RunFrames(600);  // ten seconds of frames
    EXPECT_GE(told.size(), 9u);
    EXPECT_LE(told.size(), 10u);
    EXPECT_EQ(timer->descText.text, "14:50");

    clock->Advance(888.0);  // to 10:14:58.x
    // Ten seconds of frames, the jump of 888 and this one second make 899, which leaves the last
    // second of the interval on display.
    app->RunFrames(60);
    EXPECT_EQ(timer->descText.text, "0:01");
    EXPECT_EQ(AM::CurrentLife, 4);
    // Two frames more than a second, so that the 900 second mark is surely passed. The refill
    // comes from the running manager; nothing calls InitLife here.
    app->RunFrames(62);
    EXPECT_EQ(AM::CurrentLife, 5);
    EXPECT_EQ(timer->lifeText.text, "5");
    EXPECT_EQ(timer->fullShowText.text, "FULL");
    EXPECT_TRUE(timer->fullShowText.active);
    EXPECT_FALSE(fade->activeSelf());
    EXPECT_EQ(AM::LifeSaveStart, 0);
}

// The device clock set by hand within one run: lives refill on the time that really passed.
TEST_F(LifeDisplayTest, HandSetClocksCreditOnlyTheRealTimeThatPassed) {
    LifeCalculater::ReduceLife();  // two attempts lost at 10:00:00
    LifeCalculater::ReduceLife();
    manager->OnLifeStatusChange();
    ASSERT_EQ(AM::CurrentLife, 3);
    ASSERT_EQ(AM::LifeSaveStart, T);

    // An hour back: the running interval neither restarts nor loses what it ran.
    clock->AdvanceUtc(-3600);
    // AdvanceUtc moves only the wall clock, Advance and the frames move both. The calculation
    // therefore has to rest on the clock that cannot be set by hand.
    LifeCalculater::InitLife();
    manager->OnLifeStatusChange();
    EXPECT_EQ(AM::LifeSaveStart, T);
    EXPECT_EQ(timer->descText.text, "15:00");
    app->RunFrames(60 * 60);  // a minute of play
    // And forward again, an hour and a minute: a minute is what passed.
    clock->AdvanceUtc(3600);
    // The wall clock is now back in step, 60 seconds after T, so 900 - 60 = 840 seconds remain,
    // shown as 14:00.
    LifeCalculater::InitLife();
    manager->OnLifeStatusChange();
    EXPECT_EQ(AM::CurrentLife, 3);
    EXPECT_EQ(timer->descText.text, "14:00");

    // Forward alone credits nothing either, and what is shown stays within one interval.
    clock->AdvanceUtc(7200);
    LifeCalculater::InitLife();
    manager->OnLifeStatusChange();
    EXPECT_EQ(AM::CurrentLife, 3);
    EXPECT_EQ(timer->descText.text, "14:00");
    EXPECT_LE(LifeCalculater::GetSaveLifeRemaining(), 900);

    // Real time refills as it always does.
    clock->Advance(840.5);
    // With the minute already played this makes 900.5 real seconds, just enough for one life.
    LifeCalculater::InitLife();
    manager->OnLifeStatusChange();
    EXPECT_EQ(AM::CurrentLife, 4);

    // A new run starts from the wall clock: the store is read anew, as at a launch.
    AM::Reload();
    // Reload credits the lives by itself, with no InitLife after it. Float rounding of the stored
    // start, 64 seconds at most, cannot matter against two hours.
    EXPECT_EQ(AM::CurrentLife, 5) << "the two hours set forward count at the next launch";
}

TEST_F(ProgressTest, AClockSetDecadesBackNeitherWrapsNorShowsMoreThanThereIs) {
    AM::SetRewardDoubleStarEnd(AM::Current() + 3600);
    AM::SetStarEventEnd(AM::Current() + 1000);
    LifeCalculater::AddLifeRewardEnd(600);
    // Seventy years of 365 days are 2207520000 seconds, more than the 2147483647 an int32 can
    // hold. An unguarded difference to the stored ends would turn negative and look expired.
    clock->SetUtc(clock->UtcSeconds() - 70.0 * 365 * 86400);
    // Needed for the jump to count at all: within one run a hand-set clock is ignored, and only a
    // new start takes the wall clock anew.
    AM::Reload();
    EXPECT_GT(RewardTimeManager::GetDoubleStarRest(), 0) << "no int32 wrap";
    // The rest of the event is held to one event's full length, however far back the clock stands.
    EXPECT_EQ(RewardTimeManager::GetStarEventRest(), Data::DataBase::StarEventTime);
    EXPECT_GT(LifeCalculater::GetRewardTimeRest(), 0);
}

TEST_F(LifeDisplayTest, UnlimitedLivesShowTheirOwnCountdown) {
    AM::SaveLifeStatus(3, AM::Current() - 100);
    manager->OnLifeStatusChange();
    manager->AddRewardLifeTime(3600);
    LifeManager::Action late([](bool, int32_t, int32_t) {});
    // Disabling and enabling takes the timer's listener out and puts it back, the same path as
    // hiding and showing the display.
    timer->OnDisable();
    timer->OnEnable();  // re-registering re-tells the state
    manager->PlusTimer(late);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told.back().reward);
    EXPECT_EQ(told.back().seconds, 3600);
    EXPECT_EQ(timer->lifeText.text, LifeTimer::infinityMarkup);
    EXPECT_TRUE(timer->fullShowText.active);
    EXPECT_FALSE(fade->activeSelf());

    // One frame more than a second, so 3599 seconds remain, written as 59:59.
    app->RunFrames(61);
    EXPECT_EQ(timer->fullShowText.text, "59:59");
    LifeCalculater::ReduceLife();
    EXPECT_EQ(AM::CurrentLife, 3);

    clock->Advance(3600);
    app->RunFrames(2);
    EXPECT_FALSE(told.back().reward);
    EXPECT_EQ(AM::LifeRewardEnd, -1);
    // The refill interval runs on under unlimited lives. About 100 + 1 + 3600 seconds have passed
    // since its start, more than the 1800 needed for the two missing lives.
    EXPECT_EQ(AM::CurrentLife, 5);  // the hour also refilled the lives
    EXPECT_EQ(timer->lifeText.text, "5");
    EXPECT_EQ(timer->fullShowText.text, "FULL");
}

TEST_F(LifeDisplayTest, StopsWithoutListenersAndRestartsFromTheStore) {
    LifeCalculater::ReduceLife();
    manager->OnLifeStatusChange();
    timer->gameObject().SetActive(false);
    manager->MinusTimer(LifeManager::Action([](bool, int32_t, int32_t) {}));  // never added: no effect
    // The display has left, but the fixture's own listener is still registered and keeps the
    // manager going.
    app->RunFrames(2);
    EXPECT_TRUE(manager->IsRunning());
    manager->MinusTimer(listener);
    // Stopping takes effect while frames run, so one frame is given before the check.
    app->RunFrames(1);
    EXPECT_FALSE(manager->IsRunning());
    told.clear();
    app->RunFrames(120);
    EXPECT_TRUE(told.empty());

    // Lives changed while nobody listened; the next display gets them from the store.
    clock->Advance(900);
    // Enabling the display registers it, restarts the manager and tells it the state at once. No
    // frame runs before the checks, so the refilled life cannot have come from a tick.
    timer->gameObject().SetActive(true);
    EXPECT_TRUE(manager->IsRunning());
    EXPECT_EQ(timer->lifeText.text, "5");
    EXPECT_EQ(timer->fullShowText.text, "FULL");
}

TEST_F(ProgressTest, DoubleStarAndStarEventCountdowns) {
    AppConfig config;
    config.headless = true;
    Application app(config);
    ASSERT_TRUE(app.Open());
    auto* rewards = app.scene().CreateObject("RewardTimeManager")->AddComponent<RewardTimeManager>();
    std::vector<int32_t> doubleStar, starEvent;
    RewardTimeManager::Action onDouble([&](int32_t s) { doubleStar.push_back(s); });
    RewardTimeManager::Action onEvent([&](int32_t s) { starEvent.push_back(s); });

    EXPECT_TRUE(rewards->IsDoubleStarRewardEnd());
    RewardTimeManager::AddDoubleStarRewardTime(1800);
    rewards->PlusRewardDoubleStarTimer(onDouble);
    // Registering alone produces the first call, before any frame.
    ASSERT_EQ(doubleStar.size(), 1u);
    EXPECT_EQ(TimeConvert::ToString(doubleStar[0]), "30:00");
    EXPECT_FALSE(rewards->IsDoubleStarRewardEnd());
    app.RunFrames(180);
    EXPECT_EQ(doubleStar.back(), 1797);
    // One call on registering and at most three ticks in three seconds.
    EXPECT_LE(doubleStar.size(), 4u);

    const int32_t left = doubleStar.back();
    RewardTimeManager::AddDoubleStarRewardTime(600);  // adds to the time left
    rewards->OnDoubleStarTimeChange();
    // The last value told is in whole seconds while the clock stands between two ticks, so the new
    // sum may differ by one.
    EXPECT_NEAR(doubleStar.back(), left + 600, 1);
    EXPECT_EQ(doubleStar.back(), AM::RewardDoubleStarEnd - AM::Current());

    // Stops half a second short of the end; the 60 frames after it carry the countdown across
    // zero.
    clock->Advance(doubleStar.back() - 0.5);
    app.RunFrames(60);
    EXPECT_EQ(doubleStar.back(), 0);
    EXPECT_TRUE(rewards->IsDoubleStarRewardEnd());
    const size_t told = doubleStar.size();
    app.RunFrames(60);
    EXPECT_EQ(doubleStar.size(), told);  // a finished countdown stays quiet
    rewards->MinusRewardDoubleStarTimer(onDouble);
    // After the end the stored time is cleared to -1, unlike the star event's end below, which
    // stays as it was.
    EXPECT_TRUE(rewards->IsDoubleStarRewardEnd());
    EXPECT_EQ(AM::RewardDoubleStarEnd, -1);

    AM::RestartStarEvent();
    const int64_t eventEnd = AM::Current() + 259200;
    rewards->PlusStarEventTimer(onEvent);
    EXPECT_EQ(starEvent.back(), 259200);
    EXPECT_EQ(TimeConvert::ToString(starEvent.back()), "3d 0h");
    At(AM::Current() + 259200 + 50);
    // Fifty seconds past the end the rest is 0, not -50.
    EXPECT_EQ(RewardTimeManager::GetStarEventRest(), 0);
    EXPECT_EQ(AM::StarEventEnd, eventEnd);     // never cleared
    EXPECT_FALSE(rewards->IsStartEventEnd());  // listeners go by what they were last told
    // The frame tells the listeners 0, and only then does IsStartEventEnd turn true. Code that
    // needs the answer without waiting for a frame can ask GetStarEventRest.
    app.RunFrames(1);
    EXPECT_EQ(starEvent.back(), 0);
    EXPECT_TRUE(rewards->IsStartEventEnd());
}

}  // namespace

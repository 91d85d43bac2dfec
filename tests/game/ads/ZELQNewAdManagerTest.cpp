// The shipped broker over our own test network, on a hand-moved wall clock: 60 frames are one
// second of game time, and the test moves the UTC clock with them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/ads/AdConfig.h"
#include "game/ads/TestAdNetwork.h"
#include "game/ads/TestAdView.h"
#include "game/ads/ZELQADCustom.h"
#include "game/ads/ZELQNewAdManager.h"
#include "game/events/StatisticsController.h"

namespace {

constexpr double kStart = 1767225600.0;  // 2026-01-01

// The waits in the tests below are chosen against these timings: Run(1.0) outlasts a 0.5 s load,
// Run(2.1) a 2 s interstitial and Run(3.5) a 3 s reward video. A failRate of 1 makes every load
// fail.
AdConfig OneOfEach(float failRate = 0.0f) {
    AdConfig c;
    c.networkSchedule = {{"default", "admob"}};
    c.appInfo["interAdProtectTime"] = 30;
    c.admob.network = "admob";
    c.admob.inter = {"inter-a"};
    c.admob.reward = {"reward-a"};
    c.admob.banner = {"banner-a"};
    c.admob.testNetwork.loadSeconds = 0.5f;
    c.admob.testNetwork.failRate = failRate;
    c.admob.testNetwork.interSeconds = 2.0f;
    c.admob.testNetwork.rewardSeconds = 3.0f;
    return c;
}

class Broker : public ::testing::Test {
protected:
    // The clock and the in-memory store are in place before the application exists, so a
    // first-open stamp comes from kStart and not from the machine's clock. The event test reaches
    // the statistics component through its Instance().
    void SetUp() override {
        clock = std::make_shared<ManualClock>(0.0, kStart);
        Time::SetWallClock(clock);
        PlayerPrefs::Open(":memory:");
        AppConfig c;
        c.headless = true;
        app = std::make_unique<Application>(c);
        app->scene().CreateObject("StatisticsController")->AddComponent<StatisticsController>();
    }
    // The application goes first, while the broker pointer, the store and the clock that its
    // objects may use are still there.
    void TearDown() override {
        app.reset();
        ZELQADManager::SetInstance(nullptr);
        PlayerPrefs::Close();
        Time::SetWallClock(nullptr);
    }

    // The config has to be set before the frame runs, since that frame brings the broker up with
    // it. Afterwards Network() and adNetwork can be used, or, with an unknown network, the
    // application is already quitting.
    ZELQNewAdManager* Start(AdConfig config) {
        auto* broker = app->scene().CreateObject("ZELQNewAdManager")->AddComponent<ZELQNewAdManager>();
        broker->presetConfig = std::move(config);
        app->Frame();
        return broker;
    }
    /// Frames and the wall clock together.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.8 s gives 48, and 1/60 s gives exactly one
        // even if the product falls just short of 1.
        const int frames = int(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so the code run by the frame already sees the new time. A
            // bare app->Frame() leaves UTC where it was.
            clock->AdvanceUtc(1.0 / 60.0);
            app->Frame();
        }
    }
    // Valid only after Start has run and while the broker's network is a TestAdNetwork, because
    // the cast does not check the type.
    TestAdView* View(ZELQNewAdManager* broker) {
        return static_cast<TestAdNetwork*>(broker->adNetwork.get())->View();
    }

    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<Application> app;
};

TEST(AdSchedule, DayRangesPickTheNetwork) {
    AdConfig c;
    c.networkSchedule = {{"default", "admob"}, {"0-2", "max"}, {"10-20", "max"}, {"15-15", "admob"}};
    struct Row {
        int64_t days;
        const char* network;
    };
    // Day 2 shows that a range includes its upper end. Day 15 lies in both 10-20 and 15-15 and
    // takes the narrower entry, which is listed later. Days 3 and 21 match no range and fall back
    // to the default, although it is listed first.
    for (const Row& row : {Row{0, "max"}, Row{2, "max"}, Row{3, "admob"}, Row{10, "max"}, Row{15, "admob"},
                           Row{16, "max"}, Row{21, "admob"}})
        EXPECT_EQ(c.NetworkForDay(row.days), row.network) << "day " << row.days;
    AdConfig none;
    // Neither key is two numbers joined by a dash, so day 1 matches nothing even though both
    // entries name max.
    none.networkSchedule = {{"1-x", "max"}, {"-3", "max"}};
    EXPECT_EQ(none.NetworkForDay(1), "admob") << "no default and no true range: admob";
}

TEST(AdSchedule, ParsesTheShippedShapeAndRefusesBadNumbers) {
    AdConfig c;
    std::string error;
    ASSERT_TRUE(AdConfig::Parse(
        R"({"networkSchedule": {"5-9": "max", "default": "admob"},
            "admob": {"network": "admob", "inter": ["i1", "i2"], "testNetwork": {"failRate": 0.5}}})",
        c, error))
        << error;
    ASSERT_EQ(c.networkSchedule.size(), 2u);
    EXPECT_EQ(c.networkSchedule[0].first, "5-9") << "the file's order is kept";
    EXPECT_EQ(c.admob.inter, (std::vector<std::string>{"i1", "i2"}));
    EXPECT_FLOAT_EQ(c.admob.testNetwork.failRate, 0.5f);
    // A rate of 2 is a number but is refused for its value, and the error text must name the
    // field. The list holding 3 is refused for the type of its element.
    EXPECT_FALSE(AdConfig::Parse(R"({"admob": {"testNetwork": {"failRate": 2}}})", c, error));
    EXPECT_NE(error.find("failRate"), std::string::npos) << error;
    EXPECT_FALSE(AdConfig::Parse(R"({"admob": {"inter": [3]}})", c, error));
}

TEST_F(Broker, UnknownNetworkQuitsWithItsErrorLines) {
    Log::Capture log;
    AdConfig c = OneOfEach();
    c.networkSchedule = {{"default", "unity"}};
    Start(c);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Unknown network unity"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "adNetworkConfig load error Unknown network"));
    EXPECT_TRUE(app->IsQuitting());
}

TEST_F(Broker, FirstOpenIsStoredOnceAndDaysCountFromIt) {
    AdConfig c = OneOfEach();
    c.networkSchedule = {{"default", "admob"}, {"0-2", "max"}};
    EXPECT_EQ(Start(c)->Network(), "max");
    const std::string first = PlayerPrefs::GetString(ZELQNewAdManager::firstOpenKey);
    EXPECT_EQ(first, std::to_string(int64_t(kStart)));
    // Acts as a second launch: the application is rebuilt while the store and the clock live on,
    // so the day count can only start from the stored stamp. Moving the clock by exactly three
    // days gives day 3, the first one outside 0-2.
    app.reset();
    ZELQADManager::SetInstance(nullptr);
    clock->AdvanceUtc(3 * 86400.0);
    AppConfig cfg;
    cfg.headless = true;
    app = std::make_unique<Application>(cfg);
    Log::Capture log;
    EXPECT_EQ(Start(c)->Network(), "admob") << "day 3 falls outside 0-2";
    EXPECT_TRUE(log.Contains(Log::Level::Log, "days: 3"));
    EXPECT_EQ(PlayerPrefs::GetString(ZELQNewAdManager::firstOpenKey), first) << "never changed";
}

TEST_F(Broker, RewardWatchedToTheEndGrantsOnceAndClosedEarlyGrantsNothing) {
    ZELQNewAdManager* broker = Start(OneOfEach());
    EXPECT_FALSE(ZELQADCustom::IsRewardReady("revive")) << "still loading";
    Run(1.0);
    ASSERT_TRUE(ZELQADCustom::IsRewardReady("revive"));
    int grants = 0, refusals = 0;
    auto grant = [&](bool earned) { earned ? ++grants : ++refusals; };

    ZELQADCustom::ShowReward("revive", grant);
    TestAdView* view = View(broker);
    ASSERT_TRUE(view->Showing());
    // One second into a three-second video, so the close that follows is an early one and must
    // answer false, once.
    Run(1.0);
    ASSERT_TRUE(view->closeButton->gameObject().activeSelf()) << "a video may be left at any time";
    view->closeButton->onClick.Invoke();
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(refusals, 1);

    Run(1.0);  // the unit loads its next video
    ZELQADCustom::ShowReward("revive", grant);
    // 3.5 s is past the end of the 3 s video, so this time the close earns the reward.
    Run(3.5);
    view->closeButton->onClick.Invoke();
    view->closeButton->onClick.Invoke();  // a second press finds nothing on screen
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(refusals, 1);
}

TEST_F(Broker, InterstitialIsRefusedInsideTheProtectionTime) {
    ZELQNewAdManager* broker = Start(OneOfEach());
    Run(1.0);
    ASSERT_TRUE(ZELQADCustom::IsInterReady("game_fail"));
    ZELQADCustom::ShowInter("game_fail");
    EXPECT_TRUE(broker->BreakShown()) << "the broker's own break comes first";
    Run(0.8);
    TestAdView* view = View(broker);
    ASSERT_TRUE(view->Showing());
    view->Close();
    EXPECT_TRUE(view->Showing()) << "no close before the countdown";
    // The 2 s countdown began at some point within the last 0.8 s, so 2.1 s more is sure to finish
    // it.
    Run(2.1);
    view->Close();
    ASSERT_FALSE(view->Showing());
    Run(1.0);  // loaded again, but protected for 30 s after the close

    Log::Capture log;
    // Nothing was shown at this position before, so the refusal shows that the protection time
    // covers interstitials across positions, not just the one that was closed.
    EXPECT_FALSE(ZELQADCustom::IsInterReady("game_win"));
    bool answered = true;
    broker->ShowInter("game_win", [&](bool shown) { answered = shown; });
    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "time protect lastAdCloseTimeStamp"));
    // With the second already run since the close this makes about 30.5 s, just past the
    // interAdProtectTime of 30.
    Run(29.5);
    EXPECT_TRUE(ZELQADCustom::IsInterReady("game_win"));
}

TEST_F(Broker, FailedLoadsGreyTheOfferAndTheWatchdogRetriesByTheIntervalRule) {
    Log::Capture log;
    ZELQNewAdManager* broker = Start(OneOfEach(/*failRate*/ 1.0f));
    AdUnitBase* unit = broker->adNetwork->Units(AdKind::Inter).front();
    // The interval in force when a retry began, and the whole seconds between the end of the
    // failed load and that retry.
    struct Retry {
        int32_t interval;
        int64_t waited;
    };
    std::vector<Retry> retries;
    // Stepping one frame at a time and comparing Status before and after catches the very frame of
    // each retry. The eight expected intervals add up to 366 s, and the extra second and the load
    // time of each bring that to about 380 s, so 700 s is ample.
    for (int frame = 0; frame < 60 * 700; ++frame) {
        const UnitStatus before = unit->Status;
        Run(1.0 / 60.0);
        if (before == UnitStatus::LoadFailed && unit->Status == UnitStatus::Loading)
            retries.push_back({unit->watchDogLoadInterval, Time::UtcNow() - unit->lastLoadFinished});
    }
    EXPECT_FALSE(ZELQADCustom::IsRewardReady("revive")) << "the offer stays grey";
    ASSERT_GE(retries.size(), 8u);
    // Doubling from 64 would give 128 at the seventh failure, but the interval is held at 120 from
    // there on.
    const std::vector<int32_t> expected{2, 4, 8, 16, 32, 64, 120, 120};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(retries[i].interval, expected[i]) << "retry " << i;
        // Loaded again at the first once-a-second check at which more than the interval has passed.
        EXPECT_EQ(retries[i].waited, retries[i].interval + 1) << "retry " << i;
    }
    EXPECT_TRUE(log.Contains(Log::Level::Log, "ad_watchdog_load start inter-a 2"));
    EXPECT_TRUE(log.Contains(Log::Level::Log, "ad_watchdog_load finish inter-a false 2"));
}

// Needs no application or clock: the unit only counts its StartLoad calls, and the test passes the
// time in by hand.
TEST(AdUnit, IntervalDoublesOnFailureAndAGoodLoadSetsItToTwo) {
    struct Unit : AdUnitBase {
        Unit() : AdUnitBase("u", AdKind::Inter) {}
        int loads = 0;
        void StartLoad() override { ++loads; }
    } unit;
    struct Row {
        bool success;
        int32_t interval;
    };
    int64_t now = 100;
    // A new unit's first failure gives 2, while the failure after the good load gives 4, because
    // that load had already set the interval to 2 and the failure doubles it.
    for (const Row& row : {Row{false, 2}, Row{false, 4}, Row{false, 8}, Row{true, 2}, Row{false, 4}}) {
        unit.Load(now);
        unit.OnLoadFinished(row.success, now);
        EXPECT_EQ(unit.watchDogLoadInterval, row.interval);
        now += 1;
        unit.Status = row.success ? UnitStatus::LoadFailed : unit.Status;  // let the next load start
    }
    unit.Status = UnitStatus::LoadFailed;
    unit.lastLoadFinished = 1000;
    const int before = unit.loads;
    // The last row left the interval at 4. At 1004 exactly 4 s have passed, which is not more than
    // the interval; at 1005 it is 5 s, and the load starts.
    unit.WatchDog(1004, nullptr);
    EXPECT_EQ(unit.loads, before) << "not more than the interval yet";
    unit.WatchDog(1005, nullptr);
    EXPECT_EQ(unit.loads, before + 1);
}

TEST_F(Broker, EveryStepLogsItsAdEventAndTheMilestonesCountShows) {
    ZELQNewAdManager* broker = Start(OneOfEach());
    Run(1.0);
    std::vector<EventAttributes> events;
    // What leaves through the facade is what the milestones count: the lifetime counter.
    const int32_t before = PlayerPrefs::GetInt(StatisticsController::lifeTimeInterKey, 0);
    // A second Init with the same config puts a recording callback in place of the broker's own.
    // It still passes each event on to the StatisticsController, without which the lifetime
    // counter checked at the end would not move.
    broker->adNetwork->Init(
        broker->adNetwork->Config(),
        [&](const std::string& name, const EventAttributes& a) {
            if (name == "zelq_ad_event") events.push_back(a);
            StatisticsController::Instance()->LogEvent(name, a);
        },
        [] { return Time::UtcNow(); });
    Run(1.0);
    ZELQADCustom::IsInterReady("game_fail");
    broker->ShowInter("game_fail", nullptr);
    ASSERT_EQ(events.size(), 2u) << "is_ready, then show";
    const EventAttributes& ready = events[0];
    EXPECT_EQ(std::get<std::string>(ready.at("event_type")), "is_ready");
    EXPECT_EQ(std::get<bool>(ready.at("ready")), true);
    const EventAttributes& show = events[1];
    for (const char* key : {"ad_type", "event_type", "netstat", "sdk_ver", "position", "unit", "platform"})
        EXPECT_TRUE(show.count(key)) << key;
    EXPECT_EQ(std::get<std::string>(show.at("event_type")), "show");
    EXPECT_EQ(std::get<std::string>(show.at("unit")), "inter-a");
    EXPECT_EQ(std::get<std::string>(show.at("netstat")), "unknow");
    EXPECT_EQ(std::get<std::string>(show.at("platform")), "admob");
    // Two events went through but the counter rises by one: the show counts, the is_ready does
    // not.
    EXPECT_EQ(PlayerPrefs::GetInt(StatisticsController::lifeTimeInterKey, 0), before + 1);
}

TEST_F(Broker, BannerShowsOnceLoadedAndHides) {
    ZELQNewAdManager* broker = Start(OneOfEach());
    // Asked for before the 0.5 s load can have finished, so the request has to be remembered until
    // the banner arrives.
    ZELQADCustom::ShowBanner();
    TestAdView* view = View(broker);
    EXPECT_FALSE(view->BannerShown()) << "nothing loaded yet";
    Run(1.0);
    EXPECT_TRUE(view->BannerShown()) << "shown when its load lands";
    ZELQADCustom::HideBanner();
    EXPECT_FALSE(view->BannerShown());
    EXPECT_TRUE(ZELQADCustom::IsHidingBanner());
    // The banner is already loaded, so it appears within the call itself, with no frame run in
    // between.
    ZELQADCustom::ShowBanner();
    EXPECT_TRUE(view->BannerShown());
}

}  // namespace

/*
 * Sends game events through StatisticsController::LogEvent and checks the milestones it derives
 * from their counts, both in analytics and at the Facebook SDK. The counts live in a record kept
 * in PlayerPrefs, so Restart, which destroys the facade, reopens the same file and launches a new
 * one, shows what survives a run. What was sent is read back through Names and Records, and the
 * day changes only when a test moves the fixture's clock. The store has to be open before Launch.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/events/StatisticsController.h"
#include "tests/game/events/AnalyticsFixture.h"

namespace {

class StatisticsTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        PlayerPrefs::Open((dir / "prefs.sqlite").string());
        Launch();
    }
    /// A new run: the facade is created afresh on a store reopened from disk.
    void Restart() {
        // The facade goes while its store is still open, and the new one is built only after the
        // file has been reopened, so counters can come back from disk alone.
        scene.DestroyImmediate(&facade->gameObject());
        PlayerPrefs::Close();
        PlayerPrefs::Open((dir / "prefs.sqlite").string());
        // After a Reset the SDK holds events back until it is ready again. Launch brings it there:
        // the day-two milestones reach the social network without a test calling Init.
        FacebookSdk::Instance().Reset();
        Launch();
    }
    void Launch() {
        facade = scene.CreateObject("Statistics")->AddComponent<StatisticsController>();
        // One update lets the new component start before the first event is logged.
        scene.Update();
    }

    void Start(int times) {
        for (int i = 0; i < times; ++i)
            facade->LogEvent("game_start", EventAttributes{{"stage", std::string("4")}});
    }
    void Ads(const std::string& kind, int times, const std::string& step = "show") {
        for (int i = 0; i < times; ++i)
            facade->LogEvent("zelq_ad_event",
                             EventAttributes{{"event_type", step}, {"ad_type", kind}, {"ready", true}});
    }
    // The attributes are taken by value, so adding the result leaves the caller's set alone.
    // Passing an empty set gives a finish without a level.
    void Finish(const std::string& result, EventAttributes extra = {{"stage", std::string("9")}}) {
        extra["result"] = result;
        facade->LogEvent("game_finish", extra);
    }
    /// Analytics events that the game did not send itself: the milestones, in order.
    std::vector<std::string> Milestones() const {
        // These are the names the helpers above send; a test that logs another event itself would
        // see it counted as a milestone.
        static const std::set<std::string> game{"game_start", "zelq_ad_event", "game_finish"};
        std::vector<std::string> out;
        for (const auto& n : Names())
            if (!game.count(n)) out.push_back(n);
        return out;
    }

    // Owned by the scene and replaced by Restart, so a copy of this pointer taken earlier is no
    // longer valid afterwards.
    StatisticsController* facade = nullptr;
};

TEST_F(StatisticsTest, MilestonesOverTwoDaysOfPlayWithARestartBetween) {
    using V = std::vector<std::string>;
    // Day one.
    Start(4);
    EXPECT_EQ(Milestones(), V{"oneday_3level"}) << "the third start only; the fourth sends nothing";
    // The second show sends oneday_2inter, and the fifth sends inter5_lt and then oneday_5inter.
    Ads("inter", 5);
    Ads("inter", 3, "is_ready");  // only shows count
    Ads("reward", 3);
    // A lost level does not count towards uac_finish_lv3; the third success sends it.
    Finish("fail");
    Finish("success");
    Finish("success");
    Finish("success");
    const V dayOne{"oneday_3level", "oneday_2inter",  "inter5_lt",     "oneday_5inter",
                   "reward3_lt",    "oneday_3reward", "uac_finish_lv3"};
    EXPECT_EQ(Milestones(), dayOne);
    // The fourth start is counted although it sent no milestone.
    EXPECT_EQ(facade->Record().dailyLevels, 4);
    EXPECT_EQ(facade->Record().dateStr.size(), 10u);

    // A restart keeps every counter; the next day starts the daily counts from 1.
    Restart();
    EXPECT_EQ(facade->Record().totalInters, 5);
    EXPECT_EQ(PlayerPrefs::GetInt(StatisticsController::finishLevelKey), 3);
    // 86400 seconds are one day, so the date changes whatever the hour is.
    clock->AdvanceUtc(86400);
    // Counted 1, 2, 3 for the new day, which sends oneday_3level again. Had the count gone on from
    // 4, these would be 5, 6 and 7, and nothing would be sent.
    Start(3);
    EXPECT_EQ(facade->Record().dailyLevels, 3);
    Ads("inter", 5);   // the tenth ever, the fifth today
    Ads("reward", 2);  // the fifth ever, the second today
    // The lifetime and daily counts part here. The fifth show today is the tenth ever, so inter10
    // and inter10_lt go out ahead of inter5_lt and oneday_5inter. Two rewards bring the total from
    // 3 to 5 but today's count only to 2, so reward5 and reward5_lt appear and reward3_lt does
    // not.
    const V dayTwo{"oneday_3level", "oneday_2inter", "inter10", "inter10_lt",
                   "inter5_lt",     "oneday_5inter", "reward5", "reward5_lt"};
    V both = dayOne;
    both.insert(both.end(), dayTwo.begin(), dayTwo.end());
    EXPECT_EQ(Milestones(), both);

    // The social network got every milestone too, and the level achieved after each win.
    V social{"oneday_3level",
             "oneday_2inter",
             "inter5_lt",
             "oneday_5inter",
             "reward3_lt",
             "oneday_3reward",
             "fb_mobile_level_achieved",
             "fb_mobile_level_achieved",
             "uac_finish_lv3",
             "fb_mobile_level_achieved"};
    social.insert(social.end(), dayTwo.begin(), dayTwo.end());
    // The third win sends its milestone before its level event, which is why uac_finish_lv3 stands
    // between the second and third level achieved. Day two has no wins, so there both lists are
    // the same.
    EXPECT_EQ(Names("facebook", "app_event"), social);
}

TEST_F(StatisticsTest, TheRecordIsStoredAsJsonOfItsFields) {
    Log::Capture capture;
    Start(1);
    // Read from the store rather than through the facade, so the field names on disk are pinned as
    // well; renaming one would lose the counters of existing players.
    auto stored = nlohmann::json::parse(PlayerPrefs::GetString(StatisticsController::recordKey));
    EXPECT_EQ(stored["dailyLevels"], 1);
    EXPECT_EQ(stored["dateStr"], facade->Record().dateStr);
    for (const char* key : {"dailyInters", "dailyRewards", "totalInters", "totalRewards"})
        EXPECT_EQ(stored[key], 0);
    // nlohmann's default object keeps its keys sorted, so dumping the parsed record again gives
    // the same text as the logged one.
    EXPECT_TRUE(capture.Contains("json str is :" + stored.dump()));
}

TEST_F(StatisticsTest, TheWonLevelIsReadFromTheFirstLevelKeyPresent) {
    // Keys are tried in the order stage, level, Level, and the first one present wins even when a
    // later one differs. The number 14 must arrive as the text "14".
    struct Case {
        EventAttributes attributes;
        const char* level;  // null: unknown
    };
    const Case cases[] = {
        {{{"stage", std::string("12")}, {"level", std::string("13")}}, "12"},
        {{{"level", std::string("13")}, {"Level", std::string("14")}}, "13"},
        {{{"Level", int32_t{14}}}, "14"},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        size_t before = Records().size();
        Log::Capture capture;
        Finish("success", c.attributes);
        auto records = Records();
        const nlohmann::json& last = records.back();
        if (c.level) {
            EXPECT_EQ(last["name"], "fb_mobile_level_achieved");
            EXPECT_EQ(last["params"]["fb_level"], c.level);
        } else {
            // With no level to report, the finish event is recorded alone and the error line
            // carries its name and attributes.
            EXPECT_EQ(records.size(), before + 1) << "only the event itself";
            EXPECT_TRUE(
                capture.Contains(Log::Level::Error,
                                 "stage paramter of event game_start is bogus, this should not happen "
                                 "game_finish {\"result\":\"success\"}"));
        }
    }
}

TEST_F(StatisticsTest, SocialEventsWaitUntilTheSdkIsReady) {
    FacebookSdk::Instance().Reset();
    // The third start produces a milestone while the SDK is not ready, so it has to be kept rather
    // than dropped.
    Start(3);
    EXPECT_TRUE(Names("facebook", "app_event").empty());
    // Getting ready sends what was held, once and without another game event.
    FacebookSdk::Instance().Init();
    EXPECT_EQ(Names("facebook", "app_event"), std::vector<std::string>{"oneday_3level"});

    AnalyticsService::Instance().Close();  // nowhere to write: the send fails and says why
    Log::Capture capture;
    FacebookSdk::Instance().LogEvent("reward5");
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "Error sending facebook event "));
}

}  // namespace

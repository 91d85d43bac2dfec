/*
 * Follows game events from the EventManager's Log calls, through the catalogue that declares their
 * names and parameter types, to the records in the analytics file, which the tests read back as
 * JSON. An event that does not fit the catalogue, or finds no StatisticsController in the scene,
 * leaves an error line and no record. User properties are checked in the same file under their own
 * record type. The last tests cover the hub's coin and prop channels and what the progress store
 * reports through them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/EventManager.h"
#include "game/events/StatisticsController.h"
#include "game/progress/ApplicationModel.h"
#include "tests/game/events/AnalyticsFixture.h"

namespace {

class EventLogTest : public AnalyticsFixture {
protected:
    // The base must run first: it opens the sink and the preferences and makes the scene active
    // before the two components come to life. The facade is created ahead of the hub whose events
    // need it, and one frame passes so that their first update is behind them when a test begins.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        facade = scene.CreateObject("Statistics")->AddComponent<StatisticsController>();
        manager = scene.CreateObject("EventManager")->AddComponent<EventManager>();
        scene.Update();
    }

    // Both pointers are borrowed from the scene, which owns the components; they are no longer
    // valid once their objects are destroyed.
    StatisticsController* facade = nullptr;
    EventManager* manager = nullptr;
};

TEST_F(EventLogTest, GameStartCarriesTheLevelAsTextAndTheFailCountAsInteger) {
    manager->LogGameStart(12, "Classic", 2);
    nlohmann::json line = LastEvent("game_start");
    ASSERT_FALSE(line.is_null());
    EXPECT_EQ(line["params"]["stage"], "12");
    EXPECT_EQ(line["params"]["cue"], "Classic");
    // Checked apart from the value, because the JSON library treats 2 and 2.0 as equal.
    EXPECT_TRUE(line["params"]["fail_count"].is_number_integer());
    EXPECT_EQ(line["params"]["fail_count"], 2);
    // The time is UTC, from the game's wall clock.
    EXPECT_EQ(line["time"], "2026-01-01T12:00:00.000Z");
}

// Every operation of the hub reaches the sink through the packaged catalogue, with the values in
// the declared types: a catalogue entry of the wrong type or count would drop the event.
TEST_F(EventLogTest, EveryOperationPassesThePackagedCatalogue) {
    // Knows a single prop, 101, and answers an empty name for others. The source is set on the
    // class, not on `manager`, so it outlasts this test's scene unless it is taken back.
    EventManager::SetPropNameSource(
        [](int32_t id) { return id == 101 ? std::string("Aim") : std::string(); });
    // One hub call with the event name and the complete parameter object it must produce.
    struct Case {
        std::function<void(EventManager&)> call;
        const char* name;
        nlohmann::json params;
    };
    // The stage goes out as text (7 becomes "7") and flags as "success" or "fail", while counts,
    // times and the star event's level stay numbers. A parameter that is empty here, such as the
    // origin of obtain_coin, is still written as an empty string.
    const Case cases[] = {
        {[](EventManager& m) { m.LogGameFinish(7, "success", 3, 41.5, -1, 0); },
         "game_finish",
         {{"stage", "7"},
          {"result", "success"},
          {"cue_step", 3},
          {"time", 41.5},
          {"life", -1},
          {"fail_count", 0}}},
        {[](EventManager& m) { m.LogObtainCoin(40, "level_base", ""); },
         "obtain_coin",
         {{"coin_num", 40}, {"product_type", "level_base"}, {"origin", ""}}},
        {[](EventManager& m) { m.LogConsumeCoin(150, "game_revive", ""); },
         "consume_coin",
         {{"coin_num", 150}, {"product_type", "game_revive"}, {"origin", ""}}},
        {[](EventManager& m) { m.LogPropObtain(101, "coins", 3); },
         "game_prop_obtain",
         {{"prop_name", "Aim"}, {"origin", "coins"}, {"number", 3}}},
        {[](EventManager& m) { m.LogPropConsume(101, 9); },
         "game_prop_consume",
         {{"prop_name", "Aim"}, {"stage", "9"}}},
        {[](EventManager& m) { m.LogEventStarObtain("game_finish", 4); },
         "event_star_obtain",
         {{"origin", "game_finish"}, {"number", 4}}},
        {[](EventManager& m) { m.LogEventStarLevelup(2, 1800.25); },
         "event_star_levelup",
         {{"level", 2}, {"time", 1800.25}}},
        {[](EventManager& m) { m.LogShopPageShow("head_coin"); },
         "game_shop_page_show",
         {{"origin", "head_coin"}}},
        {[](EventManager& m) { m.LogPropBuyShow(101); }, "game_prop_buy_pop_show", {{"prop_name", "Aim"}}},
        {[](EventManager& m) { m.LogPropBuyButtonClick(101, false); },
         "game_prop_buy_button_click",
         {{"prop_name", "Aim"}, {"success", "fail"}}},
        {[](EventManager& m) { m.LogLifePopShow("origin_3"); },
         "game_life_pop_show",
         {{"origin", "origin_3"}}},
        {[](EventManager& m) { m.LogLifeButtonClick("mainpage", true); },
         "game_life_button_click",
         {{"origin", "mainpage"}, {"success", "success"}}},
        {[](EventManager& m) { m.LogLifeVideoButtonClick("failpage", 2); },
         "game_life_video_button_click",
         {{"origin", "failpage"}, {"count", 2}}},
        {[](EventManager& m) { m.LogRevivePopShow(15); }, "game_revive_pop_show", {{"stage", "15"}}},
        {[](EventManager& m) { m.LogReviveButtonClick(15, true); },
         "game_revive_button_click",
         {{"stage", "15"}, {"success", "success"}}},
        // The revive popup's video button shares the life popup's event; the level id comes first.
        {[](EventManager& m) { m.LogReviveVideoButtonClick(15, 1); },
         "game_life_video_button_click",
         {{"origin", "15"}, {"count", 1}}},
        {[](EventManager& m) { m.LogWebRequest("levels"); }, "web_request", {{"name", "levels"}}},
        {[](EventManager& m) { m.LogWebResponse("levels", false); },
         "web_response",
         {{"name", "levels"}, {"success", "fail"}}},
    };
    Log::Capture capture;
    for (const Case& c : cases) {
        // Counted before the call, since a dropped event would otherwise leave the previous record
        // at the back and be compared in its place.
        size_t before = Events().size();
        c.call(*manager);
        auto records = Events();
        ASSERT_EQ(records.size(), before + 1) << c.name;
        EXPECT_EQ(records.back()["name"], c.name);
        // Compares the whole object, so a missing or an additional key fails as well as a wrong
        // value; the order of the keys does not matter.
        EXPECT_EQ(records.back()["params"], c.params) << c.name;
    }
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, Log::Level::Error) << line.text;
    // Puts the shared source back, so that later tests in the same process do not see "Aim".
    EventManager::SetPropNameSource(nullptr);
}

TEST_F(EventLogTest, MismatchedEventsAreDroppedWithTheirErrorLine) {
    // Declares fail_count with the type 0, which the first expected error line shows to be read as
    // string, just like "String". LogGameStart passes an integer there, so an otherwise correct
    // call no longer fits.
    auto catalogue = EventLogChannelSO::FromJson(nlohmann::json::parse(R"({"eventLogLst": [
        {"EventName": "game_start", "EventParams": [
            {"key": "stage", "type": "String"}, {"key": "cue", "type": "String"}, {"key": "fail_count", "type": 0}]},
        {"EventName": "app_open"}
    ]})"));
    ASSERT_TRUE(catalogue);
    // The hub gets a bare pointer while the local `catalogue` stays the owner, so nothing may be
    // logged through the hub once this test's scope ends.
    manager->eventLogChannelSO = catalogue.get();
    struct Case {
        std::function<void()> raise;
        const char* errorLine;
    };
    // Three ways to miss: a value of the wrong type, one value where game_start declares three,
    // and a name the catalogue does not have.
    const Case cases[] = {
        {[&] { manager->LogGameStart(3, "Classic", 2); },
         "Raise Log fail_count Need Type string But Got Type int : 2"},
        {[&] { catalogue->RaiseLog("game_start", {std::string("3")}); },
         "Raise Log game_start Do Not Got Right Params!!!"},
        {[&] { manager->LogShopPageShow("mainpage"); }, "Log Name game_shop_page_show not in EventLog List"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the error line of one cannot satisfy the check of
        // another.
        Log::Capture capture;
        c.raise();
        EXPECT_TRUE(capture.Contains(Log::Level::Error, c.errorLine)) << c.errorLine;
    }
    EXPECT_TRUE(Events().empty());

    // An entry without parameters goes out without an attribute map, whatever values came.
    catalogue->RaiseLog("app_open", {});
    // The only record so far, as the three cases above wrote none.
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_FALSE(Events()[0].contains("params"));
}

TEST_F(EventLogTest, WithoutTheFacadeEveryEventIsDropped) {
    // The hub stays alive without its facade. It has to notice the loss and report it, not use a
    // pointer from the set-up.
    scene.DestroyImmediate(&facade->gameObject());
    Log::Capture capture;
    manager->LogGameStart(1, "Classic", 0);
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "StatisticsController Do Not Found"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(EventLogTest, UserPropertiesGoStraightToTheService) {
    // Reads the file afresh on each call and keeps the order of writing, so repeated properties
    // would show up as separate pairs.
    auto properties = [&] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : Records())
            if (r["type"] == "user_property") out.emplace_back(r["name"], r["value"]);
        return out;
    };
    manager->LogUserCoin(350);
    // Set before the calls below because the outcome depends on both the level passed and the
    // current one.
    ApplicationModel::CurrentLevel = 8;
    manager->LogUserMaxLevel(7);  // the win moved the current level past it
    manager->LogUserMaxLevel(8);  // the last level again: no new maximum
    // The current level is static and would carry over into later tests.
    ApplicationModel::CurrentLevel = 1;
    using P = std::vector<std::pair<std::string, std::string>>;
    // Two calls, one max_level record: with level 7 won and the current level at 8, the new
    // maximum is 8; level 8 won with the current level still at 8 adds nothing. Values are written
    // as text.
    EXPECT_EQ(properties(), (P{{"coins", "350"}, {"max_level", "8"}}));
}

// The progress store reports through the hub: spending coins raises the coin channel and sets the
// coins property; a coin reward logs obtain_coin; a prop stock change raises the prop channel.
TEST_F(EventLogTest, TheProgressStoreReportsThroughTheHub) {
    // The model's state is static, so it is read again from this test's empty preference store;
    // the coin values expected below count from 0.
    ApplicationModel::Reload();
    int coinNews = 0;
    std::vector<int32_t> propNews;
    // Kept in named variables because a lambda equals nothing but its own copies, and the same
    // callback is needed again to unsubscribe.
    VoidEventChannelSO::Callback onCoins = [&] { ++coinNews; };
    IntEventChannelSO::Callback onProps = [&](int32_t id) { propNews.push_back(id); };
    manager->coinChangeChanel->OnEventRaised += onCoins;
    manager->propChangeChanel->OnEventRaised += onProps;

    ApplicationModel::AddCoin(200);
    ApplicationModel::ReduceCoin(150);
    ApplicationModel::AddPropNumber(7, 3);
    EventRewardData reward;
    reward.Origin = "tour_reward";
    // A reward of type 0 is paid in coins, here 40 of them.
    reward.Rewards.push_back({0, 40});
    ApplicationModel::EventRewardAdd(reward);

    // The callbacks refer to locals of this test, while the named channel assets live on after it,
    // so they must leave before the scope ends.
    manager->coinChangeChanel->OnEventRaised -= onCoins;
    manager->propChangeChanel->OnEventRaised -= onProps;
    EXPECT_EQ(coinNews, 1) << "only spending raises the coin channel";
    // The channel carries the id of the prop, 7, not the amount of 3 that was added.
    EXPECT_EQ(propNews, std::vector<int32_t>{7});
    std::vector<std::string> coinValues;
    for (const auto& r : Records())
        if (r["type"] == "user_property" && r["name"] == "coins") coinValues.push_back(r["value"]);
    // Unlike the channel, the property follows each change of the balance: 0 + 200 = 200, 200 -
    // 150 = 50, 50 + 40 = 90.
    EXPECT_EQ(coinValues, (std::vector<std::string>{"200", "50", "90"}));
    nlohmann::json obtained = LastEvent("obtain_coin");
    ASSERT_FALSE(obtained.is_null());
    // The reward's Origin ends up as product_type; the event's own origin stays empty.
    EXPECT_EQ(obtained["params"],
              (nlohmann::json{{"coin_num", 40}, {"product_type", "tour_reward"}, {"origin", ""}}));
}

TEST_F(EventLogTest, ASecondHubRemovesItselfAndNotificationsNeedListeners) {
    // A weak reference turns false when its object is destroyed, so the check below never touches
    // a dead pointer.
    WeakRef<GameObject> second = scene.CreateObject("EventManager (2)");
    second->AddComponent<EventManager>();
    // The surplus hub's object goes at the end of the frame, so the frame has to be closed before
    // looking.
    scene.EndFrame();
    EXPECT_FALSE(second);
    EXPECT_EQ(EventManager::Instance(), manager);

    // Unset fields take the named channel assets, so listeners find them by name.
    auto& props = EventChannelAssets::Get<IntEventChannelSO>(EventManager::propChangeAsset);
    EXPECT_EQ(manager->propChangeChanel, &props);
    std::vector<int32_t> got;
    IntEventChannelSO::Callback record = [&](int32_t id) { got.push_back(id); };
    props.OnEventRaised += record;
    manager->OnPropNumberChange(102);
    props.OnEventRaised -= record;
    manager->OnPropNumberChange(100);  // nobody listens: nothing raised, nothing fails
    manager->coinAddChannel = nullptr;
    manager->OnCoinAdd(5);  // unset channel: nothing happens
    EXPECT_EQ(got, std::vector<int32_t>{102});
}

}  // namespace

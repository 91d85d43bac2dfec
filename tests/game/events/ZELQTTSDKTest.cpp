/*
 * Checks that ZELQTTSDK::Init creates its scene object from the packaged settings, reports to the
 * callback and records every plugin call as a class, a method and arguments. The calls are read
 * back through the fixture's Records and Names. With the settings file absent or the Android id
 * empty, Init must log an error, ask the application to quit with code 1 and send nothing.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/events/ZELQTTSDK.h"
#include "tests/game/events/AnalyticsFixture.h"
#include "tests/support/AssetFolder.h"

namespace {

class ZELQTTSDKTest : public AnalyticsFixture {};

TEST_F(ZELQTTSDKTest, StartsWithThePackagedSettingsAndRecordsWhatItWouldSend) {
    Log::Capture capture;
    std::vector<std::pair<bool, std::string>> heard;
    // The answer arrives before Init returns, as no frame runs before the checks. The callback
    // refers to a local list and is used again at the end of this test.
    ZELQTTSDK::Init([&](bool ok, const std::string& msg) { heard.emplace_back(ok, msg); });
    ASSERT_NE(scene.Find("ZELQTTSDK"), nullptr);
    EXPECT_EQ(ZELQTTSDK::Instance(), scene.Find("ZELQTTSDK")->GetComponent<ZELQTTSDK>());
    EXPECT_EQ(heard, (std::vector<std::pair<bool, std::string>>{{true, "SDK init success"}}));
    EXPECT_TRUE(capture.Contains("tiktok business sdk init success placeholder.app.id"));

    ZELQTTSDK::Instance()->logEvent("oneday_3level");
    ZELQTTSDK::Instance()->logEvent("purchase", nlohmann::json{{"value", 3}});
    auto records = Records();
    // The create call made by Init, then one for each logged event.
    ASSERT_EQ(records.size(), 3u);
    for (const auto& r : records) {
        EXPECT_EQ(r["sdk"], "tiktok");
        EXPECT_EQ(r["class"], ZELQTTSDK::pluginClass);
    }
    EXPECT_EQ(records[0]["method"], "create");
    EXPECT_EQ(records[0]["args"], nlohmann::json::parse(R"(["placeholder.app.id", false])"));
    EXPECT_EQ(records[1]["args"], nlohmann::json::parse(R"(["oneday_3level"])"));
    // Parameters travel as JSON text inside the argument list, so the object becomes an escaped
    // string; an event without parameters has its name as the only argument.
    EXPECT_EQ(records[2]["args"], nlohmann::json::parse(R"(["purchase", "{\"value\":3}"])"));

    // Called by hand in place of the plugin: the callback given to Init is still held after the
    // success and hears the failure too.
    ZELQTTSDK::Instance()->OnSDKInitFailed("no network");
    EXPECT_EQ(heard.back(), (std::pair<bool, std::string>{false, "no network"}));
}

TEST_F(ZELQTTSDKTest, MissingSettingsOrAnEmptyIdEndTheApplication) {
    // Null means no settings file at all. In the second case the iOS id is filled in, which does
    // not make up for the empty Android one.
    const char* settings[] = {nullptr, R"({"tiktokAndroidAppId": "", "tiktokIOSAppId": "ios.id"})"};
    for (const char* text : settings) {
        AssetFolder assets;
        if (text) assets.Write("TiktokBusiness/TiktokSettings.json", text);
        AppConfig config;
        config.headless = true;
        // Built anew for each case, after the assets are in place, so the quit state and exit code
        // belong to this case.
        Application app(config);
        Log::Capture capture;
        ZELQTTSDK::Init(nullptr);
        EXPECT_TRUE(capture.Contains(Log::Level::Error, "TiktokSettings or android id not found or empty"));
        EXPECT_TRUE(app.IsQuitting());
        EXPECT_EQ(app.ExitCode(), 1);
        // Not even the create call is recorded.
        EXPECT_TRUE(Names("tiktok", "call").empty()) << "nothing is sent";
    }
}

}  // namespace

/*
 * Runs a RemoteConfigController inside a headless Application and checks which values it answers
 * before a fetch, after a good one and after a refused one. Create stores the URL in PlayerPrefs
 * and then adds the controller; RunUntilAnswered runs the first frame, waits in real time and runs
 * two more frames so that the result can be taken up and announced. Tests that need an answer
 * register their handlers on a LoopbackServer and call Start before Create, because the port, and
 * so the URL, is known only then. A failed fetch shows as config_version staying at its packaged 1
 * and as no entry in raised.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/events/AnalyticsService.h"
#include "game/events/RemoteConfigController.h"
#include "tests/game/events/LoopbackServer.h"
#include "tests/support/AssetFolder.h"

namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's data.
        dir = std::filesystem::temp_directory_path() /
              ("pp_remote_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a run that ended early could still hold stored preferences, so it is
        // emptied before the Application opens it.
        std::filesystem::remove_all(dir);
        // The service is a singleton that outlives a single test, so whatever an earlier test in
        // this process left open is closed first.
        AnalyticsService::Instance().Close();
        AppConfig config;
        config.headless = true;
        config.dataDir = dir.string();
        app = std::make_unique<Application>(config);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an
        // application that did not open.
        ASSERT_TRUE(app->Open());
    }
    void TearDown() override {
        // The order matters: the application and its scene go first, then the stores are closed,
        // and the folder is removed last, when nothing here holds files in it open.
        app.reset();
        AnalyticsService::Instance().Close();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }

    RemoteConfigController* Create(const std::string& url) {
        // Written before the component exists, so the URL is in place whenever the controller
        // reads it.
        PlayerPrefs::SetString(RemoteConfigController::urlSetting, url);
        auto* controller = app->scene().CreateObject("RemoteConfig")->AddComponent<RemoteConfigController>();
        // Subscribing after AddComponent is early enough, since the fetch is asked for only in the
        // first frame. The handler writes to the fixture, which outlives the application that
        // TearDown destroys.
        controller->RemoteConfigFetched += [this](bool value) { raised.push_back(value); };
        return controller;
    }
    /// Runs frames until the fetch has been answered (or a few seconds of real time pass).
    void RunUntilAnswered(RemoteConfigController* controller) {
        // The steady clock does not jump when the system time is changed. Reaching the deadline is
        // not a failure by itself; the expectations that follow in the test report it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        app->Frame();  // starts the controller, which asks for the fetch
        while (controller->Service().IsFetching() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // No frame runs during the wait, so these two give the controller its chance to take up
        // the result and raise the event before the test looks.
        app->RunFrames(2);
    }

    std::filesystem::path dir;
    std::unique_ptr<Application> app;
    // One entry for each announcement, in order, from every controller that Create made in this
    // test.
    std::vector<bool> raised;
};

TEST_F(RemoteConfigTest, BeforeTheFetchValuesComeFromThePackagedDefaults) {
    Log::Capture capture;
    // Create runs no frame, so the reads below meet a controller that has not yet asked for a
    // fetch.
    auto* config = Create("");
    EXPECT_FALSE(config->IsRemoteConfigFetched());
    EXPECT_EQ(config->GetValue<int32_t>("config_version"), 1);
    EXPECT_EQ(config->GetValue<std::string>("welcome_text"), "Welcome back!");
    EXPECT_EQ(config->GetValue<bool>("new_shop_layout"), false);
    EXPECT_FLOAT_EQ(config->GetValue<float>("promo_discount"), 0.25f);
    // The same key was read as an integer above; the value is converted to the type asked for.
    EXPECT_DOUBLE_EQ(config->GetValue<double>("config_version"), 1.0);
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "Remote config not fetched yet"));
    // A key without a default answers the type's default.
    EXPECT_EQ(config->GetValue<int32_t>("missing"), 0);
    EXPECT_EQ(config->GetValue<bool>("missing"), false);
    EXPECT_EQ(config->GetValue<std::string>("missing"), "");

    // No URL set: no fetch and nothing wrong, so no error line; the defaults stay, nothing is raised.
    RunUntilAnswered(config);
    EXPECT_TRUE(capture.Contains(Log::Level::Log, "Default Remote Config values set."));
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, Log::Level::Error) << line.text;
    EXPECT_FALSE(config->Service().IsFetching());
    EXPECT_FALSE(config->IsRemoteConfigFetched());
    // A fetch that never took place is not announced, not even as false.
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(config->GetValue<int32_t>("config_version"), 1);
}

TEST_F(RemoteConfigTest, AFetchFromTheServerActivatesItsValuesAndIsAnnouncedOnce) {
    LoopbackServer server;
    server->Get("/config", [](const httplib::Request&, httplib::Response& res) {
        // The flag and the discount are sent as text, "true" and "0.5", so the typed reads below
        // also cover the conversion from strings.
        res.set_content(R"({"config_version": 7, "welcome_text": "Hello", "new_shop_layout": "true",
                            "promo_discount": "0.5", "only_remote": 12})",
                        "application/json");
    });
    std::string url = server.Start() + "/config";
    Log::Capture capture;
    auto* config = Create(url);
    RunUntilAnswered(config);

    EXPECT_TRUE(capture.Contains(Log::Level::Log, "Remote Config fetched successfully."));
    ASSERT_TRUE(config->IsRemoteConfigFetched());
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_EQ(config->GetValue<int32_t>("config_version"), 7);
    // The conversion works the other way too: the JSON number 7 reads as the text "7".
    EXPECT_EQ(config->GetValue<std::string>("config_version"), "7");
    EXPECT_EQ(config->GetValue<std::string>("welcome_text"), "Hello");
    EXPECT_EQ(config->GetValue<bool>("new_shop_layout"), true);
    EXPECT_DOUBLE_EQ(config->GetValue<double>("promo_discount"), 0.5);
    EXPECT_EQ(config->GetValue<int32_t>("only_remote"), 12);
    EXPECT_EQ(config->GetValue<int32_t>("welcome_text"), 0) << "text that is not a number";

    // The event came during RunUntilAnswered; five more frames would show a repeat as a second
    // entry.
    app->RunFrames(5);
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(RemoteConfigTest, ADocumentThatIsNotAnObjectOfScalarsIsRefused) {
    LoopbackServer server;
    // An array at the top, a nested object as a value, a null value and text that does not parse:
    // each must be refused as a whole.
    const char* documents[] = {R"([1, 2])", R"({"config_version": {"nested": 1}})", R"({"a": null})",
                               "not json"};
    // The handler reads this index by reference, and the loop moves it on only after
    // RunUntilAnswered returns, so each controller is served the document named in its trace.
    int next = 0;
    server->Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(documents[next], "application/json");
    });
    std::string base = server.Start();
    for (next = 0; next < 4; ++next) {
        SCOPED_TRACE(documents[next]);
        Log::Capture capture;
        auto* config = Create(base + "/config");
        RunUntilAnswered(config);
        EXPECT_TRUE(capture.Contains(Log::Level::Error, "Failed to fetch Remote Config values."));
        EXPECT_FALSE(config->IsRemoteConfigFetched());
        EXPECT_EQ(config->GetValue<int32_t>("config_version"), 1);
        // Only one controller can live at a time, and a second removes itself, so each pass must
        // destroy its own before the next Create.
        app->scene().DestroyImmediate(&config->gameObject());
    }
    EXPECT_TRUE(raised.empty());
}

TEST_F(RemoteConfigTest, AServerErrorOrAnInsecureUrlFailsTheFetch) {
    LoopbackServer server;
    server->Get("/config", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    std::string base = server.Start();
    for (const std::string& url : {base + "/config", std::string("http://example.com/config")}) {
        SCOPED_TRACE(url);
        Log::Capture capture;
        auto* config = Create(url);
        RunUntilAnswered(config);
        EXPECT_TRUE(capture.Contains(Log::Level::Error, "Failed to fetch Remote Config values."));
        EXPECT_FALSE(config->IsRemoteConfigFetched());
        app->scene().DestroyImmediate(&config->gameObject());
    }
}

// An answer past the cap fails the fetch and the defaults stay: the packaged cap, or the one the
// preference sets.
TEST_F(RemoteConfigTest, AnAnswerPastTheCapFailsTheFetch) {
    LoopbackServer server;
    // Spaces after the closing brace are still valid JSON, so size alone can fail these answers.
    // The object takes 21 bytes: the huge body is 21 over the packaged cap, and the small one is
    // 121 bytes, which passes that cap but not one of 64.
    const std::string padding(RemoteConfigController::defaultMaxBytes, ' ');
    server->Get("/huge", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"config_version\": 9}" + padding, "application/json");
    });
    server->Get("/small", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"config_version\": 9}" + std::string(100, ' '), "application/json");
    });
    const std::string base = server.Start();
    struct Case {
        const char* path;
        int32_t cap;  // 0: the preference is not set
        bool fetched;
    };
    const Case cases[] = {{"/huge", 0, false}, {"/small", 0, true}, {"/small", 64, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.cap));
        // The preference outlasts a pass, so a case without its own cap deletes the key rather
        // than relying on the order of the cases.
        if (c.cap)
            PlayerPrefs::SetInt(RemoteConfigController::maxBytesSetting, c.cap);
        else
            PlayerPrefs::DeleteKey(RemoteConfigController::maxBytesSetting);
        Log::Capture capture;
        auto* config = Create(base + c.path);
        RunUntilAnswered(config);
        EXPECT_EQ(config->IsRemoteConfigFetched(), c.fetched);
        EXPECT_EQ(config->GetValue<int32_t>("config_version"), c.fetched ? 9 : 1);
        // The refusal names the cap in force: 64 for the last case, the packaged one for the
        // first.
        const std::string cap = std::to_string(c.cap ? c.cap : RemoteConfigController::defaultMaxBytes);
        // Compared in both directions: the line must be there when the fetch fails and must be
        // missing when it succeeds.
        EXPECT_EQ(capture.Contains(Log::Level::Error, "refused: larger than " + cap + " bytes"), !c.fetched);
        app->scene().DestroyImmediate(&config->gameObject());
    }
}

TEST_F(RemoteConfigTest, ASecondControllerRemovesItself) {
    auto* first = Create("");
    // A weak reference turns empty when the object is destroyed, so it can be tested after the
    // frame where a raw pointer would dangle.
    WeakRef<GameObject> second = app->scene().CreateObject("RemoteConfig (2)");
    second->AddComponent<RemoteConfigController>();
    app->Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(RemoteConfigController::Instance(), first);
}

TEST_F(RemoteConfigTest, MissingOrUnreadableDefaultsEndTheApplication) {
    struct Case {
        const char* text;  // null: no asset
        const char* errorLine;
    };
    const Case cases[] = {
        {nullptr, "remote config default asset is null"},
        {R"({"nested": {"a": 1}})", "remote config default asset is unreadable"},
    };
    for (const Case& c : cases) {
        // Set up before the new Application is built; when the case has no text nothing is
        // written, and the defaults asset is missing.
        AssetFolder assets;
        if (c.text) assets.Write("remoteconfig/defaults.json", c.text);
        // Copied out first, since the configuration is read from the application that the next
        // line destroys.
        AppConfig config = app->config();
        app.reset();
        // A fresh application for each case, so the quit request and exit code of the previous one
        // cannot satisfy the checks.
        app = std::make_unique<Application>(config);
        Log::Capture capture;
        // No frame follows: the defaults are loaded, the error logged and the quit requested while
        // the component is being added.
        Create("");
        EXPECT_TRUE(capture.Contains(Log::Level::Error, c.errorLine));
        EXPECT_TRUE(app->IsQuitting());
        EXPECT_EQ(app->ExitCode(), 1);
    }
}

}  // namespace

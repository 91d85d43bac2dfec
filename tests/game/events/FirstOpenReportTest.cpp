// The first-open report: posted once per install to the endpoint the setting names, remembered
// only when the maker's answer says it was taken, sent again at a later start otherwise, and not
// sent at all without an endpoint. The answers are FirstOpenEventResponse records.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/storage/PlayerPrefs.h"
#include "game/events/AnalyticsRecords.h"
#include "game/events/FirstOpenReport.h"
#include "game/events/StatisticsController.h"
#include "tests/game/events/AnalyticsFixture.h"
#include "tests/game/events/LoopbackServer.h"

namespace {

// Builds on the fixture's empty preference store and standing wall clock: no test starts with the
// report already remembered, and the time sent is known in advance.
class FirstOpenReportTest : public AnalyticsFixture {
protected:
    /// Sends through `report` and polls until the answer is taken.
    static void Settle(FirstOpenReport& report) {
        // Measured on the steady clock, because the game's wall clock is a manual one here and
        // would never reach a deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (report.Pending() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The loop merely waits; this Poll takes the answer, so Settle has to come before a look
        // at Logged().
        report.Poll();
    }
    // A missing key reads as 0, so never sent and sent but not taken look the same.
    static bool Logged() { return PlayerPrefs::GetInt(FirstOpenReport::loggedKey, 0) == 1; }
};

// Three answers are read and four refused. Data that is not text is kept as compact JSON, and a
// missing data or msg becomes empty. Refused are a status given as text, one above the int32 limit
// of 2147483647, an array, and a body that is not JSON.
TEST(FirstOpenEventResponse, ReadsTheAnswerOrSaysWhyNot) {
    struct Case {
        const char* body;
        bool read;
        int32_t status;
        const char* data;
        const char* msg;
    } cases[] = {
        {R"({"status": 0, "data": "abc", "msg": "ok"})", true, 0, "abc", "ok"},
        {R"({"status": 0, "data": {"id": 7}})", true, 0, R"({"id":7})", ""},
        {R"({"status": 3, "msg": "duplicate"})", true, 3, "", "duplicate"},
        {R"({"status": "0"})", false, 0, "", ""},
        {R"({"status": 99999999999})", false, 0, "", ""},
        {R"([0])", false, 0, "", ""},
        {"<html>", false, 0, "", ""},
    };
    for (const Case& c : cases) {
        std::string why;
        auto answer = FirstOpenEventResponse::Parse(c.body, &why);
        ASSERT_EQ(answer.has_value(), c.read) << c.body;
        if (!answer) {
            // A refusal must give its reason; the other columns of such a row are fillers and are
            // skipped.
            EXPECT_FALSE(why.empty()) << c.body;
            continue;
        }
        EXPECT_EQ(answer->status, c.status) << c.body;
        EXPECT_EQ(answer->data, c.data) << c.body;
        EXPECT_EQ(answer->msg, c.msg) << c.body;
        // Status 3 is a readable answer, yet not a taken one.
        EXPECT_EQ(answer->Taken(), c.status == 0) << c.body;
    }
}

TEST_F(FirstOpenReportTest, RememberedOnlyOnceTheEndpointTakesIt) {
    LoopbackServer server;
    std::atomic<int> posts{0};
    // Atomic because the handler runs on the server's thread; the test changes it between two
    // posts to get a different answer.
    std::atomic<int> status{5};
    std::string body;
    server->Post("/first_open", [&](const httplib::Request& req, httplib::Response& res) {
        ++posts;
        body = req.body;
        res.set_content("{\"status\": " + std::to_string(status.load()) + ", \"msg\": \"m\"}",
                        "application/json");
    });
    const std::string url = server.Start() + "/first_open";

    FirstOpenReport report;
    EXPECT_FALSE(report.Send()) << "no endpoint set: nothing goes out";
    PlayerPrefs::SetString(FirstOpenReport::endpointSetting, url);
    ASSERT_TRUE(report.Send());
    EXPECT_FALSE(report.Send()) << "one report at a time";
    Settle(report);
    EXPECT_EQ(posts.load(), 1);
    const nlohmann::json sent = nlohmann::json::parse(body);
    EXPECT_EQ(sent["event"], "first_open");
    // The fixture's clock, in whole seconds and as a number.
    EXPECT_EQ(sent["time"], 1767268800);
    EXPECT_FALSE(Logged()) << "status 5: not taken";

    // The next start reports again; this time it is taken, and later starts send nothing.
    status = 0;
    // A refused report leaves the same object free to send again.
    ASSERT_TRUE(report.Send());
    Settle(report);
    EXPECT_EQ(posts.load(), 2);
    EXPECT_TRUE(Logged());
    EXPECT_FALSE(report.Send());
    EXPECT_EQ(posts.load(), 2);
}

TEST_F(FirstOpenReportTest, TheFacadeSendsItWhenItStarts) {
    LoopbackServer server;
    std::atomic<int> posts{0};
    server->Post("/first_open", [&](const httplib::Request&, httplib::Response& res) {
        ++posts;
        res.set_content(R"({"status": 0, "data": "", "msg": "ok"})", "application/json");
    });
    // Must be stored before the component is added, as the facade looks for the endpoint when it
    // starts.
    PlayerPrefs::SetString(FirstOpenReport::endpointSetting, server.Start() + "/first_open");
    scene.CreateObject("Statistics")->AddComponent<StatisticsController>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Logged() && std::chrono::steady_clock::now() < deadline) {
        // The test has no hold on the report itself, so frames carry it forward until the flag is
        // set.
        scene.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(Logged());
    // Many frames may have run by now, but they must not have posted again.
    EXPECT_EQ(posts.load(), 1);
}

}  // namespace

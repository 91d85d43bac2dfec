// The analytics log does not grow for ever: it rotates with one older file kept, and with a
// collector it holds only what the collector has not acknowledged, across runs too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/events/AnalyticsCollector.h"
#include "tests/game/events/AnalyticsFixture.h"
#include "tests/game/events/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

// Moves the collector on (as the frame loop does in the game) until `done` holds.
template <typename Pred>
bool WaitFor(AnalyticsCollector* collector, Pred done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        collector->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

class AnalyticsLogSizeTest : public AnalyticsFixture {
protected:
    std::vector<std::string> Lines(const fs::path& file) const {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    fs::path Current() const { return dir / AnalyticsService::fileName; }
    fs::path Old() const {
        return dir / (std::string(AnalyticsService::fileName) + AnalyticsService::oldSuffix);
    }
    void LogOne(int n) {
        AnalyticsService::Instance().LogEvent("web_request",
                                              EventAttributes{{"name", "n" + std::to_string(n)}});
    }
    static int Number(const std::string& line) {
        return std::stoi(nlohmann::json::parse(line)["params"]["name"].get<std::string>().substr(1));
    }
};

TEST_F(AnalyticsLogSizeTest, TheLogRotatesKeepingOneOlderFile) {
    const int events = static_cast<int>(AnalyticsService::rotateBytes * 5 / 2 / 90);
    for (int i = 0; i < events; ++i) LogOne(i);
    EXPECT_LE(fs::file_size(Current()), AnalyticsService::rotateBytes);
    EXPECT_LE(fs::file_size(Old()), AnalyticsService::rotateBytes);
    EXPECT_GT(fs::file_size(Old()), AnalyticsService::rotateBytes * 9 / 10);
    EXPECT_FALSE(fs::exists(dir / (std::string(AnalyticsService::fileName) + ".2")));
    // The two files hold the newest events, in order and without a gap.
    std::vector<std::string> lines = Lines(Old());
    for (auto& l : Lines(Current())) lines.push_back(l);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Number(lines.back()), events - 1);
    for (size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(Number(lines[i]), Number(lines[i - 1]) + 1) << i;
    // A new run appends to the current file, still within the size.
    AnalyticsService::Instance().Close();
    ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string()));
    LogOne(events);
    EXPECT_EQ(Number(Lines(Current()).back()), events);
}

TEST_F(AnalyticsLogSizeTest, WhatTheCollectorAcknowledgedIsDropped) {
    std::atomic<bool> accepting{false};
    std::mutex mutex;
    std::vector<int> received;
    LoopbackServer server;
    server->Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        if (!accepting) {
            res.status = 503;
            return;
        }
        std::lock_guard lock(mutex);
        std::istringstream in(req.body);
        for (std::string line; std::getline(in, line);) received.push_back(Number(line));
        res.status = 204;
    });
    const std::string url = server.Start() + "/collect";

    // A run while the collector is down: everything stays in the file.
    AnalyticsService::Instance().Close();
    ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string(), url));
    for (int i = 0; i < 3; ++i) LogOne(i);
    AnalyticsService::Instance().Close();
    EXPECT_EQ(Lines(Current()).size(), 3u);

    // The next run sends what the last one left, then the file lets go of it.
    accepting = true;
    ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string(), url));
    AnalyticsCollector* collector = AnalyticsService::Instance().Collector();
    ASSERT_NE(collector, nullptr);
    LogOne(3);
    ASSERT_TRUE(WaitFor(collector, [&] { return collector->AcknowledgedInOrder() == 4; }));
    LogOne(4);
    std::vector<std::string> kept = Lines(Current());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Number(kept[0]), 4);
    ASSERT_TRUE(WaitFor(collector, [&] { return collector->AcknowledgedInOrder() == 5; }));
    AnalyticsService::Instance().Close();
    EXPECT_TRUE(Lines(Current()).empty());
    std::lock_guard lock(mutex);
    EXPECT_EQ(received, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace

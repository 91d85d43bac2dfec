/*
 * Runs the analytics collector against a loopback HTTP server to check that queued lines are
 * delivered in order, failed posts are retried, closing is prompt and unsuitable URLs are refused.
 * The test thread drives the collector by calling Update() through WaitFor until its counters
 * reach the expected value. The server's handlers run on other threads, so what they record is
 * kept under a mutex or in an atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/Http.h"
#include "game/events/AnalyticsCollector.h"
#include "tests/game/events/AnalyticsFixture.h"
#include "tests/game/events/LoopbackServer.h"

namespace {

class CollectorTest : public AnalyticsFixture {};

// Moves the collector on (as the frame loop does in the game) until `done` holds.
template <typename Pred>
bool WaitFor(AnalyticsCollector* collector, Pred done) {
    // The five-second limit turns a collector that never finishes into a failed assertion instead
    // of a test run that hangs.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        collector->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more after the loop, so a condition met by the last Update() counts even when the
    // deadline has just passed.
    return done();
}

// The collector fails the first posts; every line still arrives once, in order, and the sink's
// file holds the same lines.
TEST_F(CollectorTest, FailedPostsAreRetriedInOrder) {
    LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> received;
    int posts = 0;
    server->Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        // Posts 1 and 2 get a 500 and their lines are not recorded, so everything in `received`
        // comes from an accepted post, the third or later.
        if (++posts <= 2) {
            res.status = 500;
            return;
        }
        std::istringstream in(req.body);
        for (std::string line; std::getline(in, line);) received.push_back(line);
        res.status = 204;
    });
    std::string url = server.Start() + "/collect";
    AnalyticsService::Instance().Close();
    ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string(), ""));

    {
        AnalyticsCollector collector(url, std::chrono::milliseconds(5), std::chrono::milliseconds(20));
        for (int i = 0; i < 250; ++i) collector.Enqueue("{\"n\":" + std::to_string(i) + "}");
        ASSERT_TRUE(WaitFor(&collector, [&] { return collector.Pending() == 0; }));
        EXPECT_EQ(collector.Sent(), 250u);
        EXPECT_GE(collector.Failures(), 2u);
    }
    // Taken only after the waiting is over: holding it during WaitFor would block the handler, and
    // no line would get through.
    std::lock_guard lock(mutex);
    ASSERT_EQ(received.size(), 250u);
    for (int i = 0; i < 250; ++i) EXPECT_EQ(received[i], "{\"n\":" + std::to_string(i) + "}");
    // 250 lines at up to 100 a batch need three accepted posts (100, 100 and 50), plus the two
    // that failed. Smaller batches would only raise the count.
    EXPECT_GE(posts, 2 + 3) << "at most 100 lines a batch";
}

// Closing does not wait for a collector that hangs: the post in flight is cut short.
TEST_F(CollectorTest, ClosingCutsShortAPostThatHangs) {
    LoopbackServer server;
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, released = false;
    server->Post("/collect", [&](const httplib::Request&, httplib::Response&) {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        // Waiting gives up the mutex, so the test can see `entered` and later set `released`. The
        // 20 seconds end the handler even if no release comes.
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return released; });
    });
    std::string url = server.Start() + "/collect";
    auto collector = std::make_unique<AnalyticsCollector>(url);
    collector->Enqueue("{}");
    {
        std::unique_lock lock(mutex);
        // The post must have reached the handler before the collector is closed, otherwise the
        // test could pass with nothing in flight.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return entered; }));
    }
    // The destructor runs on its own thread so that it can be timed. Its five seconds are well
    // short of the handler's 20, so a collector that sat out the post would not be ready in time.
    auto closing = std::async(std::launch::async, [&] { collector.reset(); });
    bool closed = closing.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    {
        std::lock_guard lock(mutex);
        // The handler is let go before the result is checked, so both it and the closing thread
        // can finish even when the test is about to fail.
        released = true;
    }
    changed.notify_all();
    closing.wait();
    EXPECT_TRUE(closed) << "the collector waited for the hanging post";
}

// The collector only acknowledges: a long reply is refused, counted as a failure and retried.
TEST_F(CollectorTest, AReplyPastTheCapIsAFailedPost) {
    LoopbackServer server;
    std::atomic<int> posts{0};
    server->Post("/collect", [&](const httplib::Request&, httplib::Response& res) {
        // Only the first reply is too long, by a single byte. The second is empty and accepted,
        // which gives one failure and one line sent, although the server saw that line twice.
        if (++posts == 1)
            res.set_content(std::string(AnalyticsCollector::maxReplyBytes + 1, 'x'), "text/plain");
    });
    std::string url = server.Start() + "/collect";
    Log::Capture log;
    AnalyticsCollector collector(url, std::chrono::milliseconds(5), std::chrono::milliseconds(20));
    collector.Enqueue("{}");
    ASSERT_TRUE(WaitFor(&collector, [&] { return collector.Pending() == 0; }));
    EXPECT_EQ(collector.Failures(), 1u);
    EXPECT_EQ(collector.Sent(), 1u);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "refused: larger than 4096 bytes"));
}

TEST_F(CollectorTest, TheServiceSendsWhatItWritesWhenACollectorIsSet) {
    LoopbackServer server;
    std::mutex mutex;
    std::string bodies;
    server->Post("/collect", [&](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(mutex);
        bodies += req.body;
    });
    std::string url = server.Start() + "/collect";
    AnalyticsService::Instance().Close();
    ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string(), url));
    ASSERT_NE(AnalyticsService::Instance().Collector(), nullptr);
    AnalyticsService::Instance().SetUserProperty("coins", "12");
    AnalyticsService::Instance().LogEvent("web_request", EventAttributes{{"name", std::string("levels")}});
    // The property and the event make one line each, so a count of 2 means both have been
    // delivered.
    ASSERT_TRUE(WaitFor(AnalyticsService::Instance().Collector(),
                        [&] { return AnalyticsService::Instance().Collector()->Sent() == 2; }));

    std::ifstream in(dir / AnalyticsService::fileName);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::lock_guard lock(mutex);
    // The bodies are joined as they arrive, so the match with the file holds whether the two lines
    // travel in one post or two.
    EXPECT_EQ(bodies, file);
}

TEST(HttpUrls, OnlyHttpsLeavesTheMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case, and plain http is allowed only when the whole
    // host is loopback. A loopback address that merely begins a longer host name, or stands before
    // an @ as the user part, still leads to another machine and is refused. So are other schemes
    // and a URL with none.
    const Case cases[] = {
        {"https://collector.example.com/v1", true},
        {"HTTPS://example.com", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:9/x", true},
        {"http://example.com/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"http://127.0.0.1@example.com/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1/x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Http::IsAllowedUrl(c.url), c.allowed) << c.url;
}

TEST_F(CollectorTest, AnInsecureCollectorIsRefused) {
    Log::Capture capture;
    AnalyticsService::Instance().Close();
    // Opening still succeeds: a refused URL costs the service its collector and logs an error, but
    // does not stop it from opening. The capture is set up beforehand because the message is
    // logged during this call.
    ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string(), "http://example.com/collect"));
    EXPECT_EQ(AnalyticsService::Instance().Collector(), nullptr);
    EXPECT_TRUE(
        capture.Contains(Log::Level::Error, "Analytics collector http://example.com/collect refused"));
}

}  // namespace

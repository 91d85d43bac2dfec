// A request polled from the main thread answers as the blocking call does: the body on a 2xx, the
// status as the error otherwise, the cap, refused addresses at once, and a cancel that does not
// wait for a server that hangs. The browser's back end is held to the same cases (tests/web).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/HttpRequest.h"
#include "tests/game/events/LoopbackServer.h"

namespace {

// Polls every millisecond and reads Done once more after the loop, so a request that finishes just
// at the deadline still counts. False means the time ran out.
bool WaitDone(const HttpRequest& r, std::chrono::milliseconds within = std::chrono::seconds(5)) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (!r.Done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return r.Done();
}

TEST(HttpRequest, AnswersAsTheBlockingCallDoes) {
    LoopbackServer server;
    server->Get("/hello",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    server->Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server->Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'b'), "text/plain");
    });
    // Echoes the content type and the body in one string, so a single comparison proves that both
    // reached the server unchanged.
    server->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    const std::string base = server.Start();

    struct Case {
        const char* what;
        std::shared_ptr<HttpRequest> request;
        bool ok;
        long status;
        const char* body;
        std::string error;
    };
    // Capturing starts before the requests are made, so a line logged at any point of their lives
    // is caught.
    Log::Capture log;
    // Every request is created while this table is built, before the first wait, so they may
    // overlap and must not disturb one another. An answer past the cap reports status 0 and an
    // empty body, although the server had replied; a 404 keeps its status.
    Case cases[] = {
        {"a plain get", HttpRequest::Get(base + "/hello"), true, 200, "hi", ""},
        {"a post", HttpRequest::Post(base + "/echo", "{\"n\":1}\n", "application/x-ndjson"), true, 200,
         "application/x-ndjson|{\"n\":1}\n", ""},
        {"a missing file", HttpRequest::Get(base + "/missing"), false, 404, "", "status 404"},
        {"past the cap", HttpRequest::Get(base + "/big", 10, 4096), false, 0, "",
         "the answer is larger than 4096 bytes"},
        {"plain http off the machine", HttpRequest::Get("http://example.com/x"), false, 0, "",
         "plain http is allowed only to this machine; use https"},
    };
    // A refused address never leaves: it is done before anything could be sent.
    EXPECT_TRUE(cases[4].request->Done());
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WaitDone(*c.request));
        const HttpResponse& r = c.request->Response();
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_TRUE(
        log.Contains(Log::Level::Error, "HTTP answer from " + base + "/big refused: larger than 4096 bytes"));
}

// The handler signals that it was entered and then blocks, so the cancel is known to hit a request
// in mid-answer rather than one not yet sent.
TEST(HttpRequest, CancelDoesNotWaitForAServerThatHangs) {
    LoopbackServer server;
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, released = false;
    server->Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            std::unique_lock lock(mutex);
            entered = true;
            changed.notify_all();
            // Waiting gives up the mutex, which lets the test read and set the flags. The 20
            // second limit ends the handler even if no release comes; it is well above the 5
            // seconds allowed after the cancel, so a client that waited for the server would be
            // noticed.
            changed.wait_for(lock, std::chrono::seconds(20), [&] { return released; });
            sink.done();
            return true;
        });
    });
    const std::string base = server.Start();
    std::shared_ptr<HttpRequest> request = HttpRequest::Get(base + "/hang", 30);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return entered; }));
    }
    EXPECT_FALSE(request->Done());
    request->Cancel();
    // The result is only stored here. Asserting at once would leave the test on failure before the
    // release below, and the handler would sit out its 20 seconds.
    const bool done = WaitDone(*request, std::chrono::seconds(5));
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    ASSERT_TRUE(done) << "the request waited for the hanging server";
    // A cancelled request counts as failed and must say why in its error text.
    EXPECT_FALSE(request->Response().ok);
    EXPECT_FALSE(request->Response().error.empty());
}

}  // namespace

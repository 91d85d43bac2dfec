// Every HTTP answer is capped: a loopback server streaming past the cap is cut off and refused
// with a log line, whatever it announces; an answer at the cap still arrives whole.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Http.h"
#include "tests/game/events/LoopbackServer.h"

namespace {

// The stream stops by itself after this much, so a client that never stops cannot run forever.
constexpr size_t kStreamLimit = size_t{64} << 20;

TEST(HttpCap, AnswersPastTheCapAreRefused) {
    LoopbackServer server;
    std::atomic<size_t> streamed{0};
    const std::string chunk(64 * 1024, 'x');
    // No length announced: only counting what arrives can stop it.
    server->Get("/stream", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            if (streamed >= kStreamLimit || !sink.write(chunk.data(), chunk.size())) {
                sink.done();
                return streamed < kStreamLimit;
            }
            streamed += chunk.size();
            return true;
        });
    });
    server->Get("/announced", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(size_t{2} << 20, 'y'), "text/plain");
    });
    server->Get("/exact", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1000, 'z'), "text/plain");
    });
    server->Post("/reply", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(100000, 'r'), "text/plain");
    });
    const std::string base = server.Start();

    struct Case {
        const char* path;
        size_t cap;
        bool ok;
    };
    const Case cases[] = {
        {"/stream", 1 << 20, false}, {"/announced", 1 << 20, false}, {"/exact", 1000, true},
        {"/exact", 999, false},      {"/reply", 4096, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " capped at " + std::to_string(c.cap));
        Log::Capture log;
        const std::string url = base + c.path;
        HttpResponse r = std::string(c.path) == "/reply"
                             ? Http::Post(url, "{}", "application/json", 10, nullptr, c.cap)
                             : Http::Get(url, 10, nullptr, c.cap);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.tooLarge, !c.ok);
        if (c.ok) {
            EXPECT_EQ(r.body.size(), c.cap);
            continue;
        }
        EXPECT_TRUE(r.body.empty());
        EXPECT_EQ(r.error, "the answer is larger than " + std::to_string(c.cap) + " bytes");
        EXPECT_TRUE(log.Contains(Log::Level::Error, "HTTP answer from " + url + " refused: larger than " +
                                                        std::to_string(c.cap) + " bytes"));
    }
    // The stream was cut off near the cap, not read to the server's own end.
    EXPECT_LT(streamed.load(), kStreamLimit / 4);
}

}  // namespace

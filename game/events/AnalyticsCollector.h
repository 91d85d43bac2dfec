// Posts analytics lines to a collector URL, in batches and in order, one post at a time while the
// game goes on. A batch that fails stays at the front and is tried again after a wait, so a frame
// never waits on the network and nothing is lost while the process runs. Everything happens on
// the main thread: the running application moves it on every frame (it is one of its frame
// systems), and so does each line queued. Owned by AnalyticsService.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/FrameSystem.h"

class Application;
class HttpRequest;
struct HttpResponse;

class AnalyticsCollector final : public FrameSystem {
public:
    /// Lines sent in one request at most.
    static constexpr size_t maxBatch = 100;
    /// Lines held while the collector cannot be reached; older ones are dropped beyond this.
    static constexpr size_t maxPending = 10000;
    /// Bytes of the collector's reply read at most: it acknowledges, it sends no data.
    static constexpr size_t maxReplyBytes = 4096;

    /// Posts to `url` (newline-separated JSON lines, application/x-ndjson) from now on.
    /// `retryDelay` is the first wait after a failure; it doubles up to `maxRetryDelay`.
    explicit AnalyticsCollector(std::string url,
                                std::chrono::milliseconds retryDelay = std::chrono::seconds(2),
                                std::chrono::milliseconds maxRetryDelay = std::chrono::minutes(2));
    /// Cuts short a post in flight and waits for nothing; lines not yet sent are dropped (they
    /// stay in the sink's file).
    ~AnalyticsCollector() override;
    AnalyticsCollector(const AnalyticsCollector&) = delete;
    AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;

    /// Queues one line (without the newline); returns at once.
    void Enqueue(std::string line);
    /// Takes in a finished post, then starts the next batch (after the wait, when the last one
    /// failed). Returns at once; the application's frame loop calls it, tests call it themselves.
    void Update(float dt = 0.0f) override;
    /// Lines queued and not yet accepted by the collector.
    size_t Pending() const { return pending.size(); }
    /// Lines the collector has accepted.
    size_t Sent() const { return sent; }
    /// Posts that failed so far.
    size_t Failures() const { return failures; }
    /// Lines accepted by the collector, counted from the first queued and in order, up to the
    /// first line dropped for room (a dropped line was never accepted, so the count stops there).
    size_t AcknowledgedInOrder() const { return acknowledgedInOrder; }
    const std::string& Url() const { return url; }

private:
    void Finish(const HttpResponse& response);

    std::string url;
    std::chrono::milliseconds firstDelay;
    std::chrono::milliseconds maxDelay;
    std::chrono::milliseconds delay;
    std::deque<std::string> pending;
    std::shared_ptr<HttpRequest> post;
    std::chrono::steady_clock::time_point retryAt{};
    bool waiting = false;
    size_t sent = 0;
    size_t failures = 0;
    size_t inFlight = 0;
    size_t droppedInFlight = 0;
    bool dropWarned = false;
    bool droppedAny = false;
    size_t acknowledgedInOrder = 0;
    /// The application whose frames move this on, if one ran when it was made.
    Application* app = nullptr;
};

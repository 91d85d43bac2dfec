// Posts analytics lines to a collector URL from a worker thread, in batches and in order. A batch
// that fails stays at the front and is tried again later, so a frame never waits on the network
// and nothing is lost while the process runs. Owned by AnalyticsService.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class AnalyticsCollector {
public:
    /// Lines sent in one request at most.
    static constexpr size_t maxBatch = 100;
    /// Lines held while the collector cannot be reached; older ones are dropped beyond this.
    static constexpr size_t maxPending = 10000;
    /// Bytes of the collector's reply read at most: it acknowledges, it sends no data.
    static constexpr size_t maxReplyBytes = 4096;

    /// Starts the worker posting to `url` (newline-separated JSON lines, application/x-ndjson).
    /// `retryDelay` is the first wait after a failure; it doubles up to `maxRetryDelay`.
    explicit AnalyticsCollector(std::string url,
                                std::chrono::milliseconds retryDelay = std::chrono::seconds(2),
                                std::chrono::milliseconds maxRetryDelay = std::chrono::minutes(2));
    /// Stops the worker, cutting short a post in flight; lines not yet sent are dropped (they
    /// stay in the sink's file).
    ~AnalyticsCollector();
    AnalyticsCollector(const AnalyticsCollector&) = delete;
    AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;

    /// Queues one line (without the newline); returns at once.
    void Enqueue(std::string line);
    /// Lines queued and not yet accepted by the collector.
    size_t Pending() const;
    /// Lines the collector has accepted.
    size_t Sent() const;
    /// Posts that failed so far.
    size_t Failures() const;
    /// Lines accepted by the collector, counted from the first queued and in order, up to the
    /// first line dropped for room (a dropped line was never accepted, so the count stops there).
    size_t AcknowledgedInOrder() const;
    const std::string& Url() const { return url; }

private:
    void Run();

    std::string url;
    std::chrono::milliseconds firstDelay;
    std::chrono::milliseconds maxDelay;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> pending;
    size_t sent = 0;
    size_t failures = 0;
    size_t inFlight = 0;
    size_t droppedInFlight = 0;
    bool dropWarned = false;
    bool droppedAny = false;
    size_t acknowledgedInOrder = 0;
    bool stopping = false;
    std::atomic<bool> cancel{false};
    std::thread worker;
};

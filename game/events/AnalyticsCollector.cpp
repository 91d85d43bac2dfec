#include "game/events/AnalyticsCollector.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Http.h"

AnalyticsCollector::AnalyticsCollector(std::string url, std::chrono::milliseconds retryDelay,
                                       std::chrono::milliseconds maxRetryDelay)
    : url(std::move(url)), firstDelay(retryDelay), maxDelay(std::max(retryDelay, maxRetryDelay)) {
    worker = std::thread([this] { Run(); });
}

AnalyticsCollector::~AnalyticsCollector() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    cancel = true;
    wake.notify_all();
    worker.join();
}

void AnalyticsCollector::Enqueue(std::string line) {
    {
        std::lock_guard lock(mutex);
        if (pending.size() >= maxPending) {
            pending.pop_front();
            droppedAny = true;
            if (droppedInFlight < inFlight) ++droppedInFlight;
            if (!dropWarned)
                Log::Warning("Analytics collector unreachable; dropping the oldest queued lines");
            dropWarned = true;
        }
        pending.push_back(std::move(line));
    }
    wake.notify_one();
}

size_t AnalyticsCollector::Pending() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

size_t AnalyticsCollector::Sent() const {
    std::lock_guard lock(mutex);
    return sent;
}

size_t AnalyticsCollector::AcknowledgedInOrder() const {
    std::lock_guard lock(mutex);
    return acknowledgedInOrder;
}

size_t AnalyticsCollector::Failures() const {
    std::lock_guard lock(mutex);
    return failures;
}

void AnalyticsCollector::Run() {
    auto delay = firstDelay;
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return stopping || !pending.empty(); });
        if (stopping) return;
        size_t count = std::min(pending.size(), maxBatch);
        std::string body;
        for (size_t i = 0; i < count; ++i) body += pending[i] + "\n";
        inFlight = count;
        droppedInFlight = 0;
        lock.unlock();
        HttpResponse response = Http::Post(url, body, "application/x-ndjson", 10, &cancel, maxReplyBytes);
        lock.lock();
        if (stopping) return;
        // Lines dropped for room while posting came off the front, out of this batch.
        size_t stillQueued = count - droppedInFlight;
        inFlight = droppedInFlight = 0;
        if (response.ok) {
            pending.erase(pending.begin(), pending.begin() + static_cast<long>(stillQueued));
            sent += count;
            if (!droppedAny) acknowledgedInOrder += stillQueued;
            delay = firstDelay;
            dropWarned = false;
            continue;
        }
        ++failures;
        Log::Warning("Analytics collector post failed ({}); retrying in {} ms", response.error,
                     delay.count());
        wake.wait_for(lock, delay, [&] { return stopping; });
        if (stopping) return;
        delay = std::min(delay * 2, maxDelay);
    }
}

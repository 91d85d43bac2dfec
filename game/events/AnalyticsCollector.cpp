/*
 * Keeps lines in a queue and posts them from the front, one batch at a time. Enqueue and the frame
 * loop both drive Update, which takes in a finished post through Finish and then starts the next.
 * Lines leave the queue only on success or when room runs out, so a failed batch is still at the
 * front for the retry.
 */
#include "game/events/AnalyticsCollector.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/HttpRequest.h"

AnalyticsCollector::AnalyticsCollector(std::string url, std::chrono::milliseconds retryDelay,
                                       std::chrono::milliseconds maxRetryDelay)
    : url(std::move(url)),
      firstDelay(retryDelay),
      maxDelay(std::max(retryDelay, maxRetryDelay)),
      delay(retryDelay),
      app(Application::Instance()) {
    if (app) app->AddSystem(this);
}

AnalyticsCollector::~AnalyticsCollector() {
    if (post) post->Cancel();
    // Only from the application it joined, and only while that one still runs.
    if (app && Application::Instance() == app) app->RemoveSystem(this);
}

void AnalyticsCollector::Enqueue(std::string line) {
    if (pending.size() >= maxPending) {
        pending.pop_front();
        droppedAny = true;
        // While the batch in flight still has lines in the queue, the front line is one of them.
        // With 100 in flight and 3 dropped, Finish must erase 97, or it would remove 3 lines never
        // posted.
        if (droppedInFlight < inFlight) ++droppedInFlight;
        if (!dropWarned) Log::Warning("Analytics collector unreachable; dropping the oldest queued lines");
        dropWarned = true;
    }
    pending.push_back(std::move(line));
    Update();
}

void AnalyticsCollector::Update(float) {
    if (post) {
        if (!post->Done()) return;
        // Moving the post out empties the member, so the next batch can start in this same call.
        std::shared_ptr<HttpRequest> done = std::move(post);
        Finish(done->Response());
    }
    if (pending.empty()) return;
    if (waiting && std::chrono::steady_clock::now() < retryAt) return;
    waiting = false;
    const size_t count = std::min(pending.size(), maxBatch);
    std::string body;
    // Copied, not moved: the queue must still hold the lines if the post fails.
    for (size_t i = 0; i < count; ++i) body += pending[i] + "\n";
    inFlight = count;
    droppedInFlight = 0;
    post = HttpRequest::Post(url, std::move(body), "application/x-ndjson", 10, maxReplyBytes);
}

void AnalyticsCollector::Finish(const HttpResponse& response) {
    // Lines dropped for room while posting came off the front, out of this batch.
    const size_t count = inFlight;
    const size_t stillQueued = count - droppedInFlight;
    inFlight = droppedInFlight = 0;
    if (response.ok) {
        pending.erase(pending.begin(), pending.begin() + static_cast<long>(stillQueued));
        sent += count;
        if (!droppedAny) acknowledgedInOrder += stillQueued;
        delay = firstDelay;
        dropWarned = false;
        return;
    }
    ++failures;
    Log::Warning("Analytics collector post failed ({}); retrying in {} ms", response.error, delay.count());
    retryAt = std::chrono::steady_clock::now() + delay;
    waiting = true;
    // Doubled after the current wait is set: with the defaults the waits run 2, 4, 8, 16, 32, 64
    // and then 120 seconds, until a success resets them.
    delay = std::min(delay * 2, maxDelay);
}

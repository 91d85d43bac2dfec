// The social-network SDK as this game runs it: app events written to the analytics sink with
// "sdk": "facebook". Events made before the SDK is ready wait in a queue and go out in order once
// it is. Called by StatisticsController; main thread.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "game/events/EventValue.h"

class FacebookSdk {
public:
    static FacebookSdk& Instance();

    /// Makes the SDK ready and sends what was queued.
    void Init();
    bool IsReady() const { return ready; }
    /// Sends the event now when ready, else queues it.
    void LogEvent(const std::string& name, const std::optional<EventAttributes>& attributes = std::nullopt);
    size_t Queued() const { return queue.size(); }
    /// Back to not ready with an empty queue (tests, a new run).
    void Reset();

private:
    void Send(const std::string& name, const std::optional<EventAttributes>& attributes);

    bool ready = false;
    std::deque<std::pair<std::string, std::optional<EventAttributes>>> queue;
};

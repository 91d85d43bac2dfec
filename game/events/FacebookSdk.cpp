/*
 * Writes app events to the analytics sink through one shared instance, holding them back until
 * Init has run. Direct events and drained ones both end in Send, so their records have the same
 * shape.
 */
#include "game/events/FacebookSdk.h"

#include "engine/core/Log.h"
#include "game/events/AnalyticsService.h"

FacebookSdk& FacebookSdk::Instance() {
    static FacebookSdk sdk;
    return sdk;
}

void FacebookSdk::Init() {
    ready = true;
    while (!queue.empty()) {
        auto [name, attributes] = std::move(queue.front());
        queue.pop_front();
        Send(name, attributes);
    }
}

void FacebookSdk::LogEvent(const std::string& name, const std::optional<EventAttributes>& attributes) {
    if (!ready) {
        queue.emplace_back(name, attributes);
        return;
    }
    Send(name, attributes);
}

void FacebookSdk::Reset() {
    ready = false;
    queue.clear();
}

void FacebookSdk::Send(const std::string& name, const std::optional<EventAttributes>& attributes) {
    nlohmann::ordered_json record = {{"type", "app_event"}, {"name", name}};
    // Without attributes the record has no params key; an empty map still writes an empty object.
    if (attributes) record["params"] = EventAttributesJson(*attributes);
    std::string why;
    if (!AnalyticsService::Instance().Write("facebook", std::move(record), &why))
        Log::Error("Error sending facebook event {}", why);
}

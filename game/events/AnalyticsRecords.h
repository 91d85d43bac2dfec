// The records the analytics wrapper speaks in; game code never builds them. An event for the
// analytics service (FireBaseEvent), an event for the attribution SDK (AttrEvent), and the
// maker's answer to the first-open report (FirstOpenEventResponse, read by FirstOpenReport).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/events/EventValue.h"

/// One analytics event: its name and its parameters (absent for an event without any).
struct FireBaseEvent {
    std::string eventId;
    std::optional<EventAttributes> attributes;

    /// The sink's record: {"type": "event", "name": eventId, "params": {...}}.
    nlohmann::ordered_json ToRecord() const;
};

/// One attribution event: its name and its value, the parameters as JSON text (empty for none).
struct AttrEvent {
    std::string eventId;
    std::string value;

    /// The arguments of the plug-in's "logEvent": [eventId] or [eventId, value].
    nlohmann::ordered_json ToArgs() const;
};

/// The answer of the maker's endpoint to the first-open report. `status` 0 means the report was
/// taken; `data` is what the endpoint sends back (as JSON text when it is not text), `msg` its
/// words on it.
struct FirstOpenEventResponse {
    int32_t status = -1;
    std::string data;
    std::string msg;

    bool Taken() const { return status == 0; }
    /// Reads an answer body; nothing (with `why`) unless it is a JSON object with an integer
    /// "status".
    static std::optional<FirstOpenEventResponse> Parse(const std::string& body, std::string* why = nullptr);
};

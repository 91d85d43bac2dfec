// Records of the analytics event catalogue: an event's name and its typed parameters, in the
// order their values are passed to EventLogChannelSO::RaiseLog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/events/EventValue.h"

enum class EventParamType : int32_t { String = 0, Int = 1, Float = 2, Double = 3 };

struct EventParams {
    /// The parameter's key as the analytics service receives it.
    std::string key;
    EventParamType type = EventParamType::String;

    const std::string& Key() const { return key; }
    /// Whether a value of this run-time type is what the parameter declares (Int: int32, Float:
    /// float, Double: double, String and anything else: text).
    bool Accepts(const EventValue& value) const;
    /// The declared type's name, in the words of EventValueTypeName.
    std::string ParamTypeName() const;
};

struct EventLog {
    std::string EventName;
    std::vector<::EventParams> EventParams;
};

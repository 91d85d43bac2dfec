// The values an analytics event carries: parameter values as the log channel checks them (text,
// 32-bit integer, float, double) and the flags the ad broker adds. An event's attributes map
// parameter keys to values.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

using EventValue = std::variant<std::string, int32_t, float, double, bool>;
using EventAttributes = std::map<std::string, EventValue>;

/// The value as it is written in log lines ("12", "0.5", "true", or the text itself).
std::string EventValueText(const EventValue& value);
/// The name of the value's type: "string", "int", "float", "double" or "bool".
std::string EventValueTypeName(const EventValue& value);
nlohmann::ordered_json EventValueJson(const EventValue& value);
nlohmann::ordered_json EventAttributesJson(const EventAttributes& attributes);

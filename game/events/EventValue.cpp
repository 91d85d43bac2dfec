#include "game/events/EventValue.h"

#include <fmt/format.h>

#include <string>

std::string EventValueText(const EventValue& value) {
    struct {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(auto n) const { return fmt::format("{}", n); }
    } text;
    return std::visit(text, value);
}

std::string EventValueTypeName(const EventValue& value) {
    static const char* const names[] = {"string", "int", "float", "double", "bool"};
    return names[value.index()];
}

nlohmann::json EventValueJson(const EventValue& value) {
    // A float goes out as its shortest decimal form, not widened digit for digit (0.1f, not 0.10000000149).
    if (auto* f = std::get_if<float>(&value)) return nlohmann::json(std::stod(fmt::format("{}", *f)));
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

nlohmann::json EventAttributesJson(const EventAttributes& attributes) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : attributes) out[key] = EventValueJson(value);
    return out;
}

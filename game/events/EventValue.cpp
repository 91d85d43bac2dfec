/*
 * Turns event values into log text, type names and JSON by branching on the alternative the
 * variant holds. EventAttributesJson passes its entries through EventValueJson, so the float
 * handling there also covers whole attribute maps.
 */
#include "game/events/EventValue.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>

std::string EventValueText(const EventValue& value) {
    return std::visit(
        []<typename T>(const T& v) -> std::string {
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else
                return fmt::format("{}", v);
        },
        value);
}

std::string EventValueTypeName(const EventValue& value) {
    static const char* const names[] = {"string", "int", "float", "double", "bool"};
    // Indexed by the variant's position, so the order must match the alternatives of EventValue: a
    // bool has index 4.
    return names[value.index()];
}

nlohmann::ordered_json EventValueJson(const EventValue& value) {
    // A float goes out as its shortest decimal form, not widened digit for digit (0.1f, not 0.10000000149).
    if (auto* f = std::get_if<float>(&value)) return nlohmann::ordered_json(std::stod(fmt::format("{}", *f)));
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json EventAttributesJson(const EventAttributes& attributes) {
    // Starting from an explicit object makes an empty map come out as {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : attributes) out[key] = EventValueJson(value);
    return out;
}

#include "engine/storage/JsonRecord.h"

#include <algorithm>
#include <cctype>

namespace JsonRecord {

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
struct TooDeep {};
}  // namespace

nlohmann::json ParseDocument(std::string_view text, int maxDepth) {
    // The parser itself is iterative, but copying, printing and reading a document recurse
    // once per level: a file nested thousands deep would overflow the stack there.
    auto guard = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text, guard, false);
    } catch (const TooDeep&) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

const nlohmann::json* Find(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    if (auto it = object.find(name); it != object.end()) return &*it;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameIgnoringCase(it.key(), name)) return &it.value();
    return nullptr;
}

}  // namespace JsonRecord

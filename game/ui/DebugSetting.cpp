/*
 * Passes the log switch on to Log and builds text for diagnostic lines.
 */
#include "game/ui/DebugSetting.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

bool DebugSetting::IsLogEnable() { return Log::IsEnabled(); }
void DebugSetting::SetLogEnable(bool on) { Log::SetEnabled(on); }

std::string DebugSetting::ToString(const glm::vec3& v, int size) {
    // fmt rejects a negative precision with an exception, so a negative size counts as 0 decimals.
    size = size < 0 ? 0 : size;
    return fmt::format("({:.{}f}, {:.{}f}, {:.{}f})", v.x, size, v.y, size, v.z, size);
}

std::string DebugSetting::ToString(const glm::vec2& v, int size) {
    size = size < 0 ? 0 : size;
    return fmt::format("({:.{}f}, {:.{}f})", v.x, size, v.y, size);
}

std::string DebugSetting::FormatPairs(const std::string& title, const std::vector<std::string>* paramArray) {
    if (!paramArray) return title;
    std::string out = title + "\n";
    // Testing i + 1 instead of size() - 1 keeps the unsigned bound from wrapping on an empty
    // array.
    for (size_t i = 0; i + 1 < paramArray->size(); i += 2)
        out += (*paramArray)[i] + ": " + (*paramArray)[i + 1] + ";\n";
    return out;
}

// Logging helpers: the log switch and the text forms used in diagnostic lines.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

class DebugSetting {
public:
    static bool IsLogEnable();
    static void SetLogEnable(bool on);
    /// "(x, y, z)" with `size` decimals.
    static std::string ToString(const glm::vec3& v, int size);
    static std::string ToString(const glm::vec2& v, int size);
    /// The title and a line break, then "key: value;" and a line break for each pair; an odd last
    /// entry is dropped. Without an array, the title alone.
    static std::string FormatPairs(const std::string& title, const std::vector<std::string>* paramArray);
};

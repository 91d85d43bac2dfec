#include "game/progress/TimeConvert.h"

#include <fmt/format.h>

std::string TimeConvert::ToString(int64_t seconds) {
    // A countdown that overshoots its end by a frame shows 0:00, not a negative time.
    if (seconds < 0) seconds = 0;
    if (seconds > 86400) return fmt::format("{}d {}h", seconds / 86400, seconds % 86400 / 3600);
    if (seconds <= 3600) return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string TimeConvert::ToDescString(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds > 3600) return fmt::format("{}h", seconds / 3600);
    return fmt::format("{}m", seconds / 60);
}

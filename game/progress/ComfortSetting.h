// The player's comfort settings: colour marks on the balls, left-handed controls, the precise
// aim readout, larger text and the quiet idle. Each is a switch kept in the progress store under
// its own key; the settings popup lists them in this order and logs every change.
#pragma once

#include <array>
#include <cstddef>

enum class ComfortSetting { ColorMarks, LeftHanded, PreciseAim, LargeText, IdleSaver };

struct ComfortSettingInfo {
    ComfortSetting setting;
    /// Key in the preference store (int 0 or 1).
    const char* key;
    /// Only what costs the player nothing is on before the player chooses.
    bool onByDefault;
    /// Row label in the settings popup.
    const char* label;
    /// Value of the "setting" key of the analytics event.
    const char* analyticsName;
};

inline constexpr std::array<ComfortSettingInfo, 5> comfortSettings{{
    {ComfortSetting::ColorMarks, "pp_color_marks", false, "BALL MARKS", "color_marks"},
    {ComfortSetting::LeftHanded, "pp_left_handed", false, "LEFT HANDED", "left_handed"},
    {ComfortSetting::PreciseAim, "pp_precise_aim", false, "PRECISE AIM", "precise_aim"},
    {ComfortSetting::LargeText, "pp_large_text", false, "LARGER TEXT", "large_text"},
    // Drawing less while nothing moves changes nothing the player sees.
    {ComfortSetting::IdleSaver, "pp_idle_saver", true, "BATTERY SAVER", "idle_saver"},
}};

inline constexpr const ComfortSettingInfo& ComfortInfo(ComfortSetting s) {
    return comfortSettings[static_cast<std::size_t>(s)];
}

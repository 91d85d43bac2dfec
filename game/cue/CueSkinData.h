// One cue skin: its look and the three play statistics (0-100). Play reads `power` (strike speed
// and guide line length) and `spin`; `aim` is shown on the cue cards only. Authored in
// Cue/CueSkinDataSet.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

struct CueSkinData {
    int32_t id = 0;
    /// Display name, also the skin's name in analytics.
    std::string name;
    /// Badge and grade letter index on the cue screens.
    int32_t grade = 0;
    int32_t power = 0;
    int32_t aim = 0;
    int32_t spin = 0;
    /// Picture and model, both looked up under "Cue/".
    std::string spriteFileName;
    std::string modelFileName;
    /// Sort key of the shop skins (coins).
    float price = 0.0f;
    /// The tour whose completion offers the skin (tour skins).
    int32_t tourId = 0;
    /// Text on a locked card.
    std::string lockDesc;
};

void from_json(const nlohmann::json& j, CueSkinData& r);
void to_json(nlohmann::json& j, const CueSkinData& r);

// One prop of the prop catalogue: what the purchase screen sells and the prop button shows.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

struct PropData {
    int32_t Id = 0;
    std::string Name;
    /// Picture paths of the prop and of its locked look.
    std::string Icon;
    std::string IconDisable;
    /// First level at which the prop may be used.
    int32_t UnlockLevel = 0;
    std::string Desc;
    float Para1 = 0.0f;
    /// Coins for one purchase, and the props one purchase grants.
    int32_t Cost = 0;
    int32_t BoughtCnt = 0;

    /// `Desc` without leading and trailing white space.
    std::string TrimDesc() const;
};

void from_json(const nlohmann::json& j, PropData& r);
void to_json(nlohmann::json& j, const PropData& r);

// One tour (chapter) of levels, with the reward for completing it. Authored in Data/TourDataSet.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/progress/EventRewardData.h"

struct TourData {
    /// Tour number; names the tour's images and is the level reported with its reward.
    int32_t TourId = 0;
    int32_t StartLevelId = 0;
    /// Last level of the tour.
    int32_t FinishLevelId = 0;
    std::string Name;
    /// Granted when the tour is completed.
    std::vector<GameRewardData> Rewards;
};

void from_json(const nlohmann::json& j, TourData& r);
void to_json(nlohmann::json& j, const TourData& r);

// Reward packages: the star event's reward levels, a tour's completion reward. Granted by
// ApplicationModel::EventRewardAdd. Reward ids: 0 coins, 1 unlimited-lives seconds, 2 double-star
// seconds, 100-102 props, 1000 and above a cue skin (Number is the skin id); others grant nothing.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// One item of a reward.
struct GameRewardData {
    int32_t Id = 0;
    int32_t Number = 0;
};

/// One reward package.
struct EventRewardData {
    /// Origin label passed to analytics when granted.
    std::string Origin;
    /// Reward level it belongs to; for a tour reward the tour id.
    int32_t Level = 0;
    /// Stars needed to reach it in the star event.
    int32_t StarNeed = 0;
    /// Presentation: 200-299 a star box, 400-499 the tour box, otherwise a single item.
    int32_t RewardId = 0;
    std::vector<GameRewardData> Rewards;
};

void from_json(const nlohmann::json& j, GameRewardData& r);
void to_json(nlohmann::json& j, const GameRewardData& r);
void from_json(const nlohmann::json& j, EventRewardData& r);
void to_json(nlohmann::json& j, const EventRewardData& r);

#include "game/progress/EventRewardData.h"

#include "engine/storage/JsonRecord.h"

namespace {
const JsonMapping<GameRewardData>& ItemJson() {
    static const auto m = JsonMapping<GameRewardData>()
                              .Member("Id", &GameRewardData::Id)
                              .Member("Number", &GameRewardData::Number);
    return m;
}
const JsonMapping<EventRewardData>& PackageJson() {
    static const auto m = JsonMapping<EventRewardData>()
                              .Member("Origin", &EventRewardData::Origin)
                              .Member("Level", &EventRewardData::Level)
                              .Member("StarNeed", &EventRewardData::StarNeed)
                              .Member("RewardId", &EventRewardData::RewardId)
                              .Member("Rewards", &EventRewardData::Rewards);
    return m;
}
}  // namespace

void from_json(const nlohmann::json& j, GameRewardData& r) { ItemJson().Apply(j, r); }
void to_json(nlohmann::json& j, const GameRewardData& r) { j = ItemJson().ToJson(r); }
void from_json(const nlohmann::json& j, EventRewardData& r) { PackageJson().Apply(j, r); }
void to_json(nlohmann::json& j, const EventRewardData& r) { j = PackageJson().ToJson(r); }

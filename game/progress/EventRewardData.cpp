/*
 * Defines how reward items and packages are read from and written to JSON. Each mapping ties a
 * JSON key to a member, with a range for numbers, and serves both directions, so a new field needs
 * one line there.
 */
#include "game/progress/EventRewardData.h"

#include "engine/storage/JsonRecord.h"

namespace {
// Also bounds a package's Level, not just the ids.
constexpr CheckedNumber::Range kId{0.0, 100000.0};
// A reward's amount: coins, lives or props; a star count to reach.
constexpr CheckedNumber::Range kAmount{0.0, 1000000.0};

const JsonMapping<GameRewardData>& ItemJson() {
    // Built on the first call and shared by later ones.
    static const auto m = JsonMapping<GameRewardData>()
                              .Member("Id", &GameRewardData::Id, kId)
                              .Member("Number", &GameRewardData::Number, kAmount);
    return m;
}
const JsonMapping<EventRewardData>& PackageJson() {
    static const auto m = JsonMapping<EventRewardData>()
                              .Member("Origin", &EventRewardData::Origin)
                              .Member("Level", &EventRewardData::Level, kId)
                              .Member("StarNeed", &EventRewardData::StarNeed, kAmount)
                              .Member("RewardId", &EventRewardData::RewardId, kId)
                              .Member("Rewards", &EventRewardData::Rewards);
    return m;
}
}  // namespace

// These four stay in the structs' own global namespace because nlohmann finds them by
// argument-dependent lookup.
void from_json(const nlohmann::json& j, GameRewardData& r) { ItemJson().Apply(j, r); }
void to_json(nlohmann::json& j, const GameRewardData& r) { j = ItemJson().ToJson(r); }
void from_json(const nlohmann::json& j, EventRewardData& r) { PackageJson().Apply(j, r); }
void to_json(nlohmann::json& j, const EventRewardData& r) { j = PackageJson().ToJson(r); }

/*
 * Reads and writes level records as JSON through one mapping table per record type, and answers a
 * few questions about a loaded record. The from_json and to_json overloads at the end are the
 * entry points: a level holds groups and a group holds placements, so each type has its own pair.
 * The number ranges sit in the tables, next to the members they limit. Placements take one extra
 * step when written, which keeps their decimals short.
 */
#include "game/level/LevelData.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/storage/JsonRecord.h"
#include "game/level/VectorJsonConvert.h"

const char* GoalTypeName(GoalType type) {
    switch (type) {
        case GoalType::Normal:
            return "Normal";
        case GoalType::Sequentially:
            return "Sequentially";
        case GoalType::Target:
            return "Target";
    }
    // Reached only by a value outside the enum, which a level file can hold because goalType is
    // mapped without a range.
    return "Unknown";
}

glm::vec3 BillardInitData::Position() const { return VectorJsonConvert::FloatToVector3(positionArray); }
glm::vec3 BillardInitData::Target() const { return VectorJsonConvert::FloatToVector3(targetArray); }

// Builds a new list on every call. Groups of 2 and 3 balls give 5 entries, the second group
// starting at index 2; obstacles are left out.
std::vector<BillardInitData> LevelData::GetBillardSequence() const {
    std::vector<BillardInitData> sequence;
    for (const auto& group : goalGroupDatas)
        sequence.insert(sequence.end(), group.initDatas.begin(), group.initDatas.end());
    return sequence;
}

// The cue ball is tested first, so a level lacking both reports only that. Groups that exist but
// hold no placements still count as no goal ball.
std::string LevelData::Unplayable() const {
    if (!cueBillardData) return "it has no cue ball";
    if (GetBillardSequence().empty()) return "it has no goal ball";
    return {};
}

namespace {
// What a level may hold: positions within a few table lengths of the centre, ball numbers as
// printed, pocket ids and counts far above any table's, release thresholds within the ball count.
// The goal and level types need only fit: the validator names an unknown one.
constexpr CheckedNumber::Range kMetres{-10.0, 10.0};
constexpr CheckedNumber::Range kBallNumber{0.0, 15.0};
constexpr CheckedNumber::Range kId{0.0, 100000.0};
constexpr CheckedNumber::Range kCount{0.0, 1000.0};
// Negative thresholds are legal: the generator subtracts the designer's count from the balls
// before the group, so a first group authored with 2 is stored as 0 - 2 = -2.
constexpr CheckedNumber::Range kDepend{-1000.0, 1000.0};
// The lower bound admits -1, which means any pocket.
constexpr CheckedNumber::Range kPocketId{-1.0, 99.0};

const JsonMapping<BillardInitData>& InitJson() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const auto m = JsonMapping<BillardInitData>()
                              .Member("number", &BillardInitData::number, kBallNumber)
                              .Member("positionArray", &BillardInitData::positionArray, kMetres)
                              .Member("targetArray", &BillardInitData::targetArray, kMetres);
    return m;
}
const JsonMapping<BillardGroupData>& GroupJson() {
    static const auto m = JsonMapping<BillardGroupData>()
                              .Member("dependNumber", &BillardGroupData::dependNumber, kDepend)
                              .Member("initDatas", &BillardGroupData::initDatas);
    return m;
}
const JsonMapping<LevelData>& LevelJson() {
    static const auto m = JsonMapping<LevelData>()
                              .Member("id", &LevelData::id, kId)
                              .Member("tableId", &LevelData::tableId, kId)
                              .Member("tableSkin", &LevelData::tableSkin, kId)
                              .Member("levelType", &LevelData::levelType)
                              .Member("cueNumber", &LevelData::cueNumber, kCount)
                              .Member("goalType", &LevelData::goalType)
                              .Member("firstGoalPocketId", &LevelData::firstGoalPocketId, kPocketId)
                              .Member("cueBillardData", &LevelData::cueBillardData)
                              .Member("goalDependCueNumber", &LevelData::goalDependCueNumber)
                              .Member("goalGroupDatas", &LevelData::goalGroupDatas)
                              .Member("obstacleDependCueNumber", &LevelData::obstacleDependCueNumber)
                              .Member("obstacleGroupDatas", &LevelData::obstacleGroupDatas);
    return m;
}
}  // namespace

void from_json(const nlohmann::json& j, BillardInitData& r) { InitJson().Apply(j, r); }
namespace {
// Each float as its shortest decimal form, so files read "0.3" rather than its double expansion.
nlohmann::json Floats(const std::vector<float>& values) {
    nlohmann::json out = nlohmann::json::array();
    // Widening 0.3f straight to double would give 0.30000001192...; printing it as "0.3" and
    // parsing that gives the double nearest 0.3.
    for (float v : values) out.push_back(std::strtod(fmt::format("{}", v).c_str(), nullptr));
    return out;
}
}  // namespace

void to_json(nlohmann::json& j, const BillardInitData& r) {
    // Has to come first: assigning j replaces the whole object and would discard the two arrays
    // set below.
    j = InitJson().ToJson(r);
    j["positionArray"] = Floats(r.positionArray);
    j["targetArray"] = Floats(r.targetArray);
}
void from_json(const nlohmann::json& j, BillardGroupData& r) { GroupJson().Apply(j, r); }
void to_json(nlohmann::json& j, const BillardGroupData& r) { j = GroupJson().ToJson(r); }
void from_json(const nlohmann::json& j, LevelData& r) { LevelJson().Apply(j, r); }
void to_json(nlohmann::json& j, const LevelData& r) { j = LevelJson().ToJson(r); }

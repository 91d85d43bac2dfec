// The level record, read from a level file and shared read-only with the level controller, the
// rules and the screens. Field names are the file's keys; vectors are [x, y, z] arrays in metres
// on the table plane (y = 0 at the ball centres).
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

/// How goal balls must be pocketed.
enum class GoalType : int32_t {
    Normal = 0,        ///< any goal ball, any order
    Sequentially = 1,  ///< in the order of the goal sequence
    Target = 2,        ///< every goal ball carries the same number
};

/// Difficulty label; hard levels pay coins.
enum class LevelType : int32_t { Normal = 0, Hard = 1, VeryHard = 2 };

const char* GoalTypeName(GoalType type);

/// One ball placement.
struct BillardInitData {
    /// 0 for the cue ball; otherwise the number printed on the ball.
    int32_t number = 0;
    /// Position x, y, z in metres.
    std::vector<float> positionArray;
    /// Direction x, y, z; for the cue ball the initial aiming direction.
    std::vector<float> targetArray;

    glm::vec3 Position() const;
    glm::vec3 Target() const;
};

/// Placements that enter the table together.
struct BillardGroupData {
    /// Release threshold: shots played or goal balls pocketed, by the level's flag.
    int32_t dependNumber = 0;
    std::vector<BillardInitData> initDatas;
};

struct LevelData {
    int32_t id = 0;
    int32_t tableId = 0;
    int32_t tableSkin = 0;
    LevelType levelType = LevelType::Normal;
    /// Shots granted.
    int32_t cueNumber = 0;
    GoalType goalType = GoalType::Normal;
    /// -1: any pocket; otherwise the pocket designated for the first shot.
    int32_t firstGoalPocketId = 0;
    std::optional<BillardInitData> cueBillardData;
    /// Goal groups are released by shots played (true) or goal balls pocketed (false).
    bool goalDependCueNumber = false;
    std::vector<BillardGroupData> goalGroupDatas;
    bool obstacleDependCueNumber = false;
    std::vector<BillardGroupData> obstacleGroupDatas;

    bool NeedGoalPocket() const { return firstGoalPocketId >= 0; }
    /// Every goal placement, group by group, in file order; its length is the goal ball count.
    std::vector<BillardInitData> GetBillardSequence() const;
    /// Why the level cannot be played (no cue ball, no goal ball), or empty when it can.
    std::string Unplayable() const;
};

void from_json(const nlohmann::json& j, BillardInitData& r);
void to_json(nlohmann::json& j, const BillardInitData& r);
void from_json(const nlohmann::json& j, BillardGroupData& r);
void to_json(nlohmann::json& j, const BillardGroupData& r);
void from_json(const nlohmann::json& j, LevelData& r);
void to_json(nlohmann::json& j, const LevelData& r);

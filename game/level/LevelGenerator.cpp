/*
 * Moves a level between a stored record and the designer's markers. InitData copies a record into
 * the generator's fields; GenerateData reads those fields, walks the markers and builds a new
 * record, which it also keeps. OverlayLines draws from the kept record, so edits to fields or
 * markers show there only after the next GenerateData.
 */
#include "game/level/LevelGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/BillardGroupGeneretor.h"
#include "game/level/BillardSample.h"
#include "game/level/VectorJsonConvert.h"

void LevelGenerator::InitData(const LevelData& data, BillardSample* cue, Transform* goals,
                              Transform* obstacles) {
    levelId = data.id;
    tableId = data.tableId;
    tableSkin = data.tableSkin;
    levelType = data.levelType;
    cueNumber = data.cueNumber;
    firstGoalPocketId = data.firstGoalPocketId;
    goalDependCueNumber = data.goalDependCueNumber;
    obstacleDependCueNumber = data.obstacleDependCueNumber;
    // Sequentially and Target both become true here; GoalTypeFor tells them apart again from the
    // ball numbers.
    needGoalBillard = data.goalType != GoalType::Normal;
    cueBillard = cue;
    goalTrans = goals;
    obstacleTrans = obstacles;
    levelData = data;
}

// Looks at direct children only and skips those without a group component. Child order becomes
// group order, which the goal thresholds and the goal sequence both depend on.
std::vector<BillardGroupData> LevelGenerator::collectGroups(Transform* parent) {
    std::vector<BillardGroupData> groups;
    for (Transform* child : parent->Children()) {
        auto* group = child->gameObject().GetComponent<BillardGroupGeneretor>();
        if (!group) continue;
        group->UpdateList();
        groups.push_back(group->groupData);
    }
    return groups;
}

std::vector<BillardGroupData> LevelGenerator::getGoalDatas() {
    if (!goalTrans || goalTrans->childCount() == 0) return {};
    Log::Info("try getGoalDatas {}", goalTrans->childCount());
    auto groups = collectGroups(goalTrans);
    Log::Info("getGoalDatas {}", groups.size());
    if (groups.empty()) {
        Log::Error("goal group no data, please check it !!!!");
        return groups;
    }
    if (!goalDependCueNumber) {
        // The designer counts back from "every earlier goal ball pocketed"; play counts up.
        int32_t before = 0;
        for (auto& group : groups) {
            // Uses the count before this group's own balls are added. Groups of 3, 2 and 1 balls
            // authored with 0, 1 and 0 become 0, 3 - 1 = 2 and 5 - 0 = 5.
            group.dependNumber = before - group.dependNumber;
            before += static_cast<int32_t>(group.initDatas.size());
        }
    }
    return groups;
}

// Thresholds are written as authored whichever way obstacles are released, and finding no groups
// is not reported as an error.
std::vector<BillardGroupData> LevelGenerator::getObstacleDatas() {
    if (!obstacleTrans || obstacleTrans->childCount() == 0) return {};
    Log::Info("try getObstacleDatas {}", obstacleTrans->childCount());
    auto groups = collectGroups(obstacleTrans);
    Log::Info("end getObstacleDatas {}", groups.size());
    return groups;
}

GoalType LevelGenerator::GoalTypeFor(bool needGoalBillard, const std::vector<BillardInitData>& sequence) {
    if (!needGoalBillard) return GoalType::Normal;
    if (sequence.empty()) {
        Log::Error("goal sequence no data error!!!");
        return GoalType::Normal;
    }
    // Numbers 3, 3, 5 give Sequentially and 3, 3, 3 give Target; a single ball also gives Target,
    // as nothing differs from the first.
    for (const auto& ball : sequence)
        if (ball.number != sequence.front().number) return GoalType::Sequentially;
    return GoalType::Target;
}

LevelData LevelGenerator::GenerateData() {
    LevelData data;
    data.id = levelId;
    data.tableId = tableId;
    data.tableSkin = tableSkin;
    data.levelType = levelType;
    data.cueNumber = cueNumber;
    // Without a cue marker the field stays empty, which Unplayable later reports. The marker's
    // forward axis becomes the initial aiming direction.
    if (cueBillard) {
        const Transform& t = cueBillard->transform();
        data.cueBillardData = BillardInitData{0, VectorJsonConvert::VectorToFloat(t.position()),
                                              VectorJsonConvert::VectorToFloat(t.forward())};
    }
    data.firstGoalPocketId = firstGoalPocketId;
    data.goalDependCueNumber = goalDependCueNumber;
    data.goalGroupDatas = getGoalDatas();
    // Must follow the goal groups, since the sequence is flattened from them; any earlier it would
    // be empty and a ruled level would come out as Normal.
    data.goalType = GoalTypeFor(needGoalBillard, data.GetBillardSequence());
    Log::Info("GoalType {}", GoalTypeName(data.goalType));
    data.obstacleDependCueNumber = obstacleDependCueNumber;
    data.obstacleGroupDatas = getObstacleDatas();
    levelData = data;
    return data;
}

std::vector<LevelGenerator::OverlayLine> LevelGenerator::OverlayLines() const {
    std::vector<OverlayLine> lines;
    if (!levelData) return lines;
    if (levelData->cueBillardData) {
        glm::vec3 p = levelData->cueBillardData->Position();
        // Drawn at the full length of the target vector, while the other balls get a tenth: for a
        // unit direction, 1 against 0.1.
        lines.push_back({p, p + levelData->cueBillardData->Target(), {0, 1, 1, 1}});
    }
    auto add = [&](const std::vector<BillardGroupData>& groups, glm::vec4 color) {
        for (const auto& group : groups)
            for (const auto& ball : group.initDatas)
                lines.push_back({ball.Position(), ball.Position() + 0.1f * ball.Target(), color});
    };
    add(levelData->goalGroupDatas, {0, 1, 0, 1});
    add(levelData->obstacleGroupDatas, {1, 0, 0, 1});
    return lines;
}

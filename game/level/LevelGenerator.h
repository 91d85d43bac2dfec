// The level authoring tool: turns a designer's markers (a cue ball marker, goal group markers and
// obstacle group markers, each group holding ball markers) and the values set on the generator
// into a LevelData. The level tool builds the markers from a marker file (LevelMarkerFile) and
// writes the record out scrambled.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/level/LevelData.h"

class BillardSample;
class Transform;

class LevelGenerator : public Component {
public:
    int32_t levelId = 0;
    int32_t tableId = 0;
    int32_t tableSkin = 0;
    LevelType levelType = LevelType::Normal;
    int32_t cueNumber = 0;
    /// Goal balls follow a rule (sequence or one number) rather than any ball counting.
    bool needGoalBillard = false;
    int32_t firstGoalPocketId = -1;
    BillardSample* cueBillard = nullptr;
    /// Parent of the goal group markers.
    Transform* goalTrans = nullptr;
    /// Goal groups are released by shots played rather than goal balls pocketed.
    bool goalDependCueNumber = false;
    /// Parent of the obstacle group markers.
    Transform* obstacleTrans = nullptr;
    bool obstacleDependCueNumber = false;
    /// The last record loaded or generated.
    std::optional<LevelData> levelData;

    /// Loads an existing record's values into the generator and keeps the marker references.
    void InitData(const LevelData& data, BillardSample* cue, Transform* goals, Transform* obstacles);
    /// Builds a record from the generator's values and the markers; reports faults and still
    /// answers a record.
    LevelData GenerateData();

    /// The goal type a sequence asks for, given whether the goal balls follow a rule.
    static GoalType GoalTypeFor(bool needGoalBillard, const std::vector<BillardInitData>& sequence);

    /// A line of the editor overlay, in world units.
    struct OverlayLine {
        glm::vec3 from;
        glm::vec3 to;
        glm::vec4 color;
    };
    /// The aiming line of the cue ball (cyan) and the facing of every goal (green) and obstacle
    /// (red) placement of the held record.
    std::vector<OverlayLine> OverlayLines() const;

private:
    std::vector<BillardGroupData> getGoalDatas();
    std::vector<BillardGroupData> getObstacleDatas();
    static std::vector<BillardGroupData> collectGroups(Transform* parent);
};

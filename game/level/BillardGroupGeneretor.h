// A group marker of the level authoring tool: its child ball markers, in child order, form one
// group of placements that enter the table together.
#pragma once

#include "engine/core/Component.h"
#include "game/level/LevelData.h"

class BillardGroupGeneretor : public Component {
public:
    /// The designer sets dependNumber; initDatas is rebuilt from the child markers.
    BillardGroupData groupData;

    /// Rebuilds groupData.initDatas from the child ball markers; a marker off the ball plane
    /// (y other than 0) is reported and flattened.
    void UpdateList();
};

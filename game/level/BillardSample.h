// A ball marker of the level authoring tool: a scene object placed where a ball starts, turned
// to face the ball's direction. Read by BillardGroupGeneretor and LevelGenerator.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class BillardSample : public Component {
public:
    /// The number printed on the ball (0 for the cue ball).
    int32_t number = 0;
};

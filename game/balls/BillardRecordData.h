// One ball at one moment of a shot, as the step back replays it.
#pragma once

#include "game/physics/BillardPhysicsData.h"

namespace ZELQ {

struct BillardRecordData {
    /// The ball's object was shown.
    bool isActive = false;
    /// Position, orientation (radians), velocity and angular velocity.
    BillardPhysicsData physicsData;
};

}  // namespace ZELQ

// The motion phase of one ball. The evolution walks sliding -> rolling -> spinning -> stationary;
// collisions pass through `collision`, and `pocketed` sticks until the ball is placed again.
#pragma once

#include <cstdint>

namespace ZELQ {

enum class BillardState : int32_t {
    stationary = 0,  ///< At rest; not evolved; the rigid body sleeps.
    spinning = 1,    ///< The roll has ended; only the spin about the vertical axis decays.
    sliding = 2,     ///< The contact point slips on the cloth; sliding friction acts.
    rolling = 3,     ///< Rolling without slip; rolling friction and the rolling drag act.
    pocketed = 4,    ///< Captured by a pocket; refuses every change but a reset.
    collision = 5,   ///< Set by a collision response; resumes as sliding at the next fixed step.
};

/// The phase's name as written above ("sliding"), for log text.
constexpr const char* BillardStateName(BillardState state) {
    switch (state) {
        case BillardState::stationary:
            return "stationary";
        case BillardState::spinning:
            return "spinning";
        case BillardState::sliding:
            return "sliding";
        case BillardState::rolling:
            return "rolling";
        case BillardState::pocketed:
            return "pocketed";
        case BillardState::collision:
            return "collision";
    }
    return "unknown";
}

}  // namespace ZELQ

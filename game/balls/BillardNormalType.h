// The role a ball plays on the table. The rules read it to judge pocketings; the ball controller
// keeps one list per role.
#pragma once

#include <cstdint>

namespace ZELQ {

enum class BillardNormalType : int32_t {
    Cue = 0,       ///< the cue ball, always number 0
    Goal = 1,      ///< a ball to pocket
    Obstacle = 2,  ///< a ball in the way
};

}  // namespace ZELQ

// The ghost ball: where the cue ball's centre must be when it touches a ball for that ball to
// leave along a given direction. Aims of the rules, the solver and the tests start from it.
#pragma once

#include <glm/vec3.hpp>

#include "game/physics/GamePhysics.h"

/// One ball diameter behind `target` against the unit `direction` the struck ball should take.
inline glm::vec3 GhostBall(const glm::vec3& target, const glm::vec3& direction) {
    return target - direction * (2.0f * ZELQ::GamePhysics::R());
}

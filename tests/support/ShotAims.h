// Shots the attempt tests play: the ghost-ball aim that sends a ball straight at a pocket, a shot
// that touches nothing, and the numbered ball on the table.
#pragma once

#include <glm/vec3.hpp>

#include "game/level/ShotPlayer.h"

namespace ZELQ {
class Billard;
}

/// The goal or obstacle ball numbered `number` in the ball controller, or null.
ZELQ::Billard* NumberedBall(int number);
/// A shot of `power` at the ghost ball that sends a ball at `target` straight towards `pocket`.
ShotPlayer::Shot PotShot(const glm::vec3& target, const glm::vec3& pocket, float power);
/// A shot that touches no ball: the cue ball rolls a little along -z.
ShotPlayer::Shot DryShot();

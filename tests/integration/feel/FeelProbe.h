// Shots played on table 1 through the real attempt (cue controller, strike, ball controller,
// rules) on a layout of the test's own, with every ball sampled each frame: how far each ball
// went, when it visibly stopped, when the turn came back. The feel table and its targets are
// measured with it.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "game/level/ShotPlayer.h"
#include "game/physics/BillardState.h"

namespace feel {

/// A ball whose speed is below this (m/s) and spin below kStillSpin (rad/s) looks still.
constexpr float kStillSpeed = 0.002f;
constexpr float kStillSpin = 0.5f;

/// A level on table 1: the cue ball at `cue`, one goal group with `goals`, many cues.
LevelData Layout(glm::vec2 cue, const std::vector<glm::vec2>& goals, int tableId = 1);

struct BallTrack {
    int number = 0;
    std::vector<glm::vec3> positions;  // one per frame from the shot on
    // The analytic state per frame while on the table, from the shot on (the first entry is the
    // state before the shot).
    std::vector<glm::vec3> velocities;
    std::vector<glm::vec3> spins;
    std::vector<ZELQ::BillardState> states;
    float path = 0.0f;        // metres along the samples
    float lastMoving = 0.0f;  // seconds from the shot to the last frame it looked moving
    bool pocketed = false;
};

struct Played {
    bool ok = false;
    std::string error;
    /// The cue ball's velocity and spin as the strike left it.
    glm::vec3 strikeVelocity{0.0f};
    glm::vec3 strikeSpin{0.0f};
    std::vector<BallTrack> balls;  // the cue ball first
    /// Seconds from the shot until the player may shoot again.
    float turnBack = -1.0f;
    /// Seconds from the shot until no ball looked moving.
    float allStill = 0.0f;
    /// The cue ball's position in the frame where another ball first moved (its first contact).
    glm::vec3 cueAtContact{0.0f};
    bool contact = false;
    /// Index of that frame in the cue ball's track.
    size_t contactFrame = 0;
};

/// Plays one shot on `layout` with cue skin `skin` (0: the default cue): heading `aim` (degrees,
/// 0 along +z), hit point `point`, `power`.
Played Play(const LevelData& layout, float aim, float power, glm::vec2 point = {0, 0}, int skin = 0);

}  // namespace feel

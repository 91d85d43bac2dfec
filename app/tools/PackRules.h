// What a packaged level must offer a person, shared by the generator (which keeps only levels that
// pass) and the verifier (which reports those that do not): winning shots with room for error,
// and an opening aim that shows a guide line.
#pragma once

#include "game/level/LevelData.h"

namespace PackRules {

/// Levels 1 to this are made by hand (the tutorial's road, from marker files), not generated; the
/// generator's room-for-error bounds are not theirs to meet.
constexpr int HandMadeLevels = 2;

/// Smallest aim error a person must be able to stand, either side, by difficulty (degrees).
inline float AimBound(LevelType t) {
    return t == LevelType::VeryHard ? 0.1f : t == LevelType::Hard ? 0.15f : 0.2f;
}
/// Smallest power error, either side.
inline float PowerBound(LevelType t) { return t == LevelType::Normal ? 0.04f : 0.02f; }

/// Starts an attempt at `level` headless and answers whether the guide line of the turn's first
/// frame meets a ball or a cushion (no "shot no hit").
bool OpensWithAimLine(const LevelData& level);

}  // namespace PackRules

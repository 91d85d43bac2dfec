// What a packaged level must offer a person, shared by the generator (which keeps only levels that
// pass) and the verifier (which reports those that do not): winning shots with room for error,
// and an opening aim that shows a guide line.
#pragma once

#include "game/level/LevelData.h"

namespace PackRules {

/// Levels 1 to this are made by hand (the tutorial's road, from marker files), not generated; the
/// generator's room-for-error bounds are not theirs to meet.
constexpr int HandMadeLevels = 2;

/// Smallest aim error the winning line must stand, either side (degrees). The player model's win
/// rate is the measure of how hard a level is; this floor only turns down lines that hold at one
/// exact aim.
inline float AimBound(LevelType) { return 0.1f; }
/// Smallest power error, either side.
inline float PowerBound(LevelType) { return 0.02f; }

/// Shots a solve of a level may simulate, in the generator (pack.json's "solverShots") and the
/// verifier alike: bounded by work, not time, the verdict is the same on every machine and under any
/// load. The pack's longest search takes 4650 (level 109, about 1.5 s on two cores).
constexpr long SolverShots = 60000;

/// Starts an attempt at `level` headless and answers whether the guide line of the turn's first
/// frame meets a ball or a cushion (no "shot no hit").
bool OpensWithAimLine(const LevelData& level);

}  // namespace PackRules

// The game's random sources (buff draws, aim-pocket choices, ball placement turns) restarted from
// one seed, so that an attempt replays exactly: the shot tool, the solver and tests call it
// before each attempt.
#pragma once

#include <cstdint>

namespace GameRandom {
/// The seed headless attempts use unless told otherwise.
constexpr uint32_t DefaultSeed = 1;
void Seed(uint32_t seed);
}  // namespace GameRandom

// The game's random sources (buff draws, aim-pocket choices, ball placement turns) restarted from
// one seed, so that an attempt replays exactly: the shot tool, the solver and tests call it
// before each attempt.
#pragma once

#include <cstdint>
#include <random>

namespace GameRandom {
/// The seed headless attempts use unless told otherwise.
constexpr uint32_t DefaultSeed = 1;
void Seed(uint32_t seed);
/// Every one of those sources as it stands, to be put back later (a snapshot of play).
struct State {
    std::mt19937 rules, pockets, turns;
};
State Save();
void Restore(const State& state);
}  // namespace GameRandom

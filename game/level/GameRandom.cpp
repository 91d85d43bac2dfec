/*
 * Seeds, copies out or overwrites in place the generators held by the rules, the pocket finder and
 * the physics.
 */
#include "game/level/GameRandom.h"

#include "game/level/LevelStep.h"
#include "game/physics/BillardPhysics.h"
#include "game/table/PocketFinder.h"

namespace GameRandom {
void Seed(uint32_t seed) {
    LevelStep::SetSeed(seed);
    // The XOR constants give the three generators different seeds from one number.
    PocketFinder::SetSeed(seed ^ 0x9E3779B9u);
    ZELQ::BillardPhysics::SetSeed(seed ^ 0x85EBCA6Bu);
}

State Save() { return {LevelStep::Random(), PocketFinder::Random(), ZELQ::BillardPhysics::TurnSource()}; }

void Restore(const State& state) {
    LevelStep::Random() = state.rules;
    PocketFinder::Random() = state.pockets;
    ZELQ::BillardPhysics::TurnSource() = state.turns;
}
}  // namespace GameRandom

// The player model's own random source (splitmix64 and Box-Muller: the same numbers on every
// platform), and the seeds of one play-test run. Each run's game and errors come from a mix of the
// play-test's seed and the run's number, so no two runs share a draw and a run plays the same
// whichever worker plays it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

class PlayerHand {
public:
    explicit PlayerHand(uint64_t seed) : state(seed) {}

    /// The seeds of run `run` of a play-test with `seed`.
    struct RunSeeds {
        /// For the game's random sources (GameRandom::Seed).
        uint32_t game = 0;
        /// For the player's errors.
        uint64_t hand = 0;
    };
    static RunSeeds ForRun(uint32_t seed, int run) {
        // The finaliser is a bijection, so each (seed, run) has its own key; the two seeds are
        // drawn from it apart. A hand's sequence steps by a fixed odd constant, so hands started at
        // well-mixed points do not run into each other's draws.
        const uint64_t key = Mix((uint64_t(seed) << 32) | uint32_t(run));
        return {uint32_t(Mix(key ^ 0x5851F42D4C957F2Dull) >> 32), Mix(key + Step)};
    }

    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Normal() {
        const double u = std::max(Uniform(), 1e-300), v = Uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }
    uint64_t Next() { return Mix(state += Step); }

private:
    static constexpr uint64_t Step = 0x9E3779B97F4A7C15ull;
    static uint64_t Mix(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state;
};

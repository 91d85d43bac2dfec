// One shot of a headless attempt as the shot tool and the solver play it: the level controller,
// the cue's strike, every fixed step of the physics and the end-of-shot judging. Starting the
// attempt (building the game, the table, the balls) is measured on its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/level/ShotPlayer.h"

namespace {

ShotPlayer::Shot PotOnLevelOne() {
    ShotPlayer::Shot shot;
    shot.aimAt = glm::vec2(0.3f, 0.55f);
    shot.power = 0.6f;
    return shot;
}

void BM_StartAttempt(benchmark::State& state) {
    Log::SetEnabled(false);
    for (auto _ : state) {
        ShotPlayer player;
        std::string error;
        if (!player.Start(1, 0, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_StartAttempt)->Unit(benchmark::kMillisecond);

void BM_ShotToJudging(benchmark::State& state) {
    Log::SetEnabled(false);
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<ShotPlayer>();
        std::string error;
        if (!player->Start(1, 0, error)) state.SkipWithError(error.c_str());
        state.ResumeTiming();
        ShotPlayer::ShotResult result;
        if (!player->Play(PotOnLevelOne(), result, error)) state.SkipWithError(error.c_str());
        steps = result.steps;
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
    }
    state.counters["fixedSteps"] = static_cast<double>(steps);
}
BENCHMARK(BM_ShotToJudging)->Unit(benchmark::kMillisecond);

}  // namespace

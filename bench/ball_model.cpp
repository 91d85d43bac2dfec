// Cost of the ball model on the shipped settings: one fixed step of a sliding, a rolling and a
// spinning ball, a cushion rebound and a cue strike. Each iteration restarts the same phase
// part-way through, so every step does the work of a ball in the middle of that phase.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/physics/GamePhysics.h"

namespace {

using ZELQ::BillardPhysicsData;
using ZELQ::BillardState;
using ZELQ::BillardStatus;
using ZELQ::GamePhysics;

void Evolve(benchmark::State& state, BillardState phase, const BillardPhysicsData& start, float spent) {
    GamePhysics::Instance();
    BillardStatus status("bench", phase, start);
    for (auto _ : state) {
        status.InitStatus(phase, start, spent);
        GamePhysics::UpdateBallStatusDiscretization(Time::fixedDeltaTime, status);
        benchmark::DoNotOptimize(status.currentData);
    }
    if (status.state() != phase) state.SkipWithError("the phase ended inside the step");
}

void BM_UpdateSliding(benchmark::State& state) {
    // A full-power centre strike, 0.2 s into its 0.64 s slide.
    Evolve(state, BillardState::sliding, BillardPhysicsData({0, 0, 0}, {0, 0, 0}, {0, 0, 4.44f}, {0, 0, 0}),
           0.2f);
}
BENCHMARK(BM_UpdateSliding);

void BM_UpdateRolling(benchmark::State& state) {
    Evolve(state, BillardState::rolling,
           BillardPhysicsData({0, 0, 0}, {0, 0, 0}, {0, 0, 3.0f}, {3.0f / GamePhysics::R(), 0, 0}), 0.5f);
}
BENCHMARK(BM_UpdateRolling);

void BM_UpdateSpinning(benchmark::State& state) {
    Evolve(state, BillardState::spinning, BillardPhysicsData({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 60.0f, 0}),
           0.5f);
}
BENCHMARK(BM_UpdateSpinning);

void BM_CollisionTable(benchmark::State& state) {
    GamePhysics::Instance();
    // Release builds switch the log off; the line is then not even formatted. With it on, the
    // console stays quiet and only the formatting is measured.
    Log::SetEnabled(state.range(0) != 0);
    spdlog::set_level(spdlog::level::off);
    BillardPhysicsData start({0, 0, 0}, {0, 0, 0}, {0.5f, 0, -2.0f},
                             {-2.0f / GamePhysics::R(), 5.0f, 0.5f / GamePhysics::R()});
    BillardStatus status("bench", BillardState::rolling, start);
    for (auto _ : state) {
        status.InitStatus(BillardState::rolling, start, 0.1f);
        GamePhysics::CollisionTable(status, {0, 0, 1}, {0, 0, 0}, {0, 0, 0});
        benchmark::DoNotOptimize(status.currentData);
    }
    Log::SetEnabled(true);
    state.SetLabel(state.range(0) ? "log line formatted" : "log off");
}
BENCHMARK(BM_CollisionTable)->Arg(0)->Arg(1);

void BM_CueStrikeCal(benchmark::State& state) {
    GamePhysics::Instance();
    for (auto _ : state) {
        BillardPhysicsData d =
            GamePhysics::CueStrikeCal({0, 0, 0}, {0, 0, 0}, 0.567f, {1.2f, 0, 1.7f}, 0, 0.4f, -0.6f, 0.5f);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_CueStrikeCal);

}  // namespace

// Shots the solver simulates per second, on one core and on every core (level 2 and a later
// level). `make verify-levels` prints the time for the whole pack.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/core/Log.h"
#include "game/level/LevelSolver.h"

namespace {
void BM_Solve(benchmark::State& state) {
    Log::SetEnabled(false);
    LevelSolver::Options options;
    options.workers = static_cast<int>(state.range(1));
    long simulated = 0;
    for (auto _ : state) {
        LevelSolver::Result r;
        std::string error;
        LevelSolver::Solve(static_cast<int>(state.range(0)), options, r, error);
        simulated += r.simulated;
    }
    state.counters["shots/s"] = benchmark::Counter(double(simulated), benchmark::Counter::kIsRate);
}
const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
BENCHMARK(BM_Solve)
    ->Args({2, 1})
    ->Args({2, all})
    ->Args({120, 1})
    ->Args({120, all})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace

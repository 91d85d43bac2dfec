// Wall time of one simulated shot on the six-pocket table, from the strike to every ball at rest,
// through the real frame loop: a break-like layout struck at full power.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "tests/fixtures/ShotTable.h"

namespace {

using namespace shot_fixture;

void BM_BreakShot(benchmark::State& state) {
    Log::SetEnabled(false);  // the game switches its log off at start; the cushion rule logs every hit
    ShotTable t(1, static_cast<int>(state.range(0)));
    if (!t.ok()) {
        state.SkipWithError("table 1 not found");
        return;
    }
    std::vector<glm::vec3> spots = t.BreakSpots(static_cast<int>(state.range(0)));
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.Place(spots);
        state.ResumeTiming();
        t.Strike(0.0f, kFullCueSpeed);
        steps = t.RunToRest(3000);
    }
    state.counters["fixed_steps"] = static_cast<double>(steps);
    state.SetLabel(std::to_string(state.range(0)) + " balls, break at full power");
}
BENCHMARK(BM_BreakShot)->Arg(10)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

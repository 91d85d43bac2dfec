// Wall time of simulated shots on the six-pocket table, from the strike to every ball at rest,
// through the real frame loop: a break-like layout struck at full power, and random 16-ball
// layouts with the cue ball struck through its centre at 4.4 m/s in a random direction.
//
// Counters: `sim_s`, the simulated seconds until every ball rests (per shot), and
// `us_per_sim_s`, wall microseconds spent per simulated second (strike to rest, placing left
// out), the figure the solver's speed follows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/fixtures/ShotTable.h"

namespace {

using namespace shot_fixture;

constexpr long kMaxSteps = 3000;

using Clock = std::chrono::steady_clock;

// Totals over the shots of one benchmark run.
struct Tally {
    long steps = 0;
    long shots = 0;
    double wallUs = 0.0;

    /// Strikes ball 0 and runs to rest, timing both.
    void Play(ShotTable& t, float angle, float cueSpeed) {
        Clock::time_point start = Clock::now();
        t.Strike(angle, cueSpeed);
        steps += t.RunToRest(kMaxSteps);
        wallUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        ++shots;
    }

    void Report(benchmark::State& state) const {
        if (shots == 0) return;
        double simulated = static_cast<double>(steps) * static_cast<double>(Time::fixedDeltaTime);
        state.counters["sim_s"] = simulated / static_cast<double>(shots);
        state.counters["us_per_sim_s"] = simulated > 0.0 ? wallUs / simulated : 0.0;
        state.counters["fixed_steps"] = static_cast<double>(steps) / static_cast<double>(shots);
    }
};

void BM_BreakShot(benchmark::State& state) {
    Log::SetEnabled(false);  // the game switches its log off at start; the cushion rule logs every hit
    ShotTable t(1, static_cast<int>(state.range(0)));
    if (!t.ok()) {
        state.SkipWithError("table 1 not found");
        return;
    }
    std::vector<glm::vec3> spots = t.BreakSpots(static_cast<int>(state.range(0)));
    Tally tally;
    for (auto _ : state) {
        state.PauseTiming();
        t.Place(spots);
        state.ResumeTiming();
        tally.Play(t, 0.0f, kFullCueSpeed);
    }
    tally.Report(state);
    state.SetLabel(std::to_string(state.range(0)) + " balls, break at full power");
}
BENCHMARK(BM_BreakShot)->Arg(10)->Arg(16)->Unit(benchmark::kMicrosecond);

// The same layouts and directions on every run (seeded), played in turn; the iteration count is
// a whole number of rounds so that `sim_s` does not depend on the run.
constexpr int kLayouts = 100;
constexpr uint32_t kLayoutSeed = 20261226u;
constexpr float kRandomShotSpeed = 4.4f;

void BM_RandomShot(benchmark::State& state) {
    Log::SetEnabled(false);
    ShotTable t(1, 16);
    if (!t.ok()) {
        state.SkipWithError("table 1 not found");
        return;
    }
    std::mt19937 rng(kLayoutSeed);
    std::uniform_real_distribution<float> heading(0.0f, 6.2831853f);
    std::vector<std::vector<glm::vec3>> layouts;
    std::vector<float> headings;
    for (int k = 0; k < kLayouts; ++k) {
        layouts.push_back(t.RandomSpots(16, rng));
        headings.push_back(heading(rng));
        if (layouts.back().size() != 16) {
            state.SkipWithError("no room for 16 balls");
            return;
        }
    }
    const float cueSpeed = t.CueSpeedFor(kRandomShotSpeed);
    Tally tally;
    for (auto _ : state) {
        const size_t k = static_cast<size_t>(tally.shots % kLayouts);
        state.PauseTiming();
        t.Place(layouts[k]);
        state.ResumeTiming();
        tally.Play(t, headings[k], cueSpeed);
    }
    tally.Report(state);
    state.SetLabel("16 random balls, centre hit at 4.4 m/s, random direction");
}
BENCHMARK(BM_RandomShot)->Iterations(4 * kLayouts)->Unit(benchmark::kMicrosecond);

}  // namespace

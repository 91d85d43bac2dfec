// One break shot on table 1, from the strike to every ball at rest, timed over many runs with a
// plain clock so that the same program runs natively and as WebAssembly in node; `make bench-web`
// prints the two side by side. Prints one JSON line: microseconds per shot and per simulated second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "tests/fixtures/ShotTable.h"

namespace {
// Out of line, and the same function for the warm-up and the timed runs: WebAssembly engines
// move hot code to their optimising compiler a call at a time, so a loop left in main would run
// its baseline code for ever.
[[gnu::noinline]] long StrikeToRest(shot_fixture::ShotTable& t) {
    t.Strike(0.0f, shot_fixture::kFullCueSpeed);
    return t.RunToRest(3000);
}
}  // namespace

int main(int argc, char** argv) {
    using namespace shot_fixture;
    Log::SetEnabled(false);
    // Arguments: [ASSETS_DIR [RUNS]]; options of the benchmark runner ("--...") are not ours.
    std::vector<const char*> args;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--", 2) != 0) args.push_back(argv[i]);
    if (!args.empty()) Resources::SetRoot(args[0]);
    const int runs = args.size() > 1 ? std::max(1, std::atoi(args[1])) : 200;
    ShotTable t(1, 16);
    if (!t.ok()) {
        std::fprintf(stderr, "table 1 not found\n");
        return 2;
    }
    const std::vector<glm::vec3> spots = t.BreakSpots(16);
    long steps = 0;
    double seconds = 0.0;
    // Warm-up first: caches on both builds, and for WebAssembly the engine's tiering, which runs
    // new code through a quick baseline compiler and moves hot functions to its optimising one
    // only after a while (most of a second on this shot).
    using Clock = std::chrono::steady_clock;
    const auto warmUntil = Clock::now() + std::chrono::milliseconds(1500);
    for (int i = 0; i < 5 || Clock::now() < warmUntil; ++i) {
        t.Place(spots);
        StrikeToRest(t);
    }
    for (int i = 0; i < runs; ++i) {
        t.Place(spots);
        const auto start = Clock::now();
        steps = StrikeToRest(t);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double perShot = seconds / runs * 1e6;
    const double simulated = double(steps) * 0.02;
    std::printf(
        "{\"runs\": %d, \"fixed_steps\": %ld, \"us_per_shot\": %.1f, \"us_per_simulated_second\": %.1f}\n",
        runs, steps, perShot, perShot / simulated);
    return 0;
}

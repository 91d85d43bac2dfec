// Whole game frames of level 1 as the player sees it: the table, the balls, the cue with its
// guide lines, the in-game display and the effects; headless (CPU only) and in a window (Xvfb:
// frames per second through the software rasteriser).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "WindowBench.h"
#include "engine/app/Application.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Presentation.h"
#include "game/level/GameManager.h"
#include "tests/fixtures/HeadlessGame.h"

namespace {

bool openLevel(Application& app) {
    if (const char* root = std::getenv("PP_ASSETS")) Resources::SetRoot(root);
    FreshProgress();
    return OpenLevel(app, 1);
}

void BM_InGameFrameHeadless(benchmark::State& state) {
    AppConfig cfg;
    cfg.headless = true;
    Application app(cfg);
    if (!openLevel(app)) {
        state.SkipWithError("level 1 does not start (set PP_ASSETS to the build's assets)");
        return;
    }
    app.RunFrames(30);
    for (auto _ : state) app.Frame();
}
BENCHMARK(BM_InGameFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_InGameWindowFrame(benchmark::State& state) {
    if (!WindowBench::HasDisplay(state)) return;
    AppConfig cfg = WindowBench::Sized(state);
    Application app(cfg);
    if (!openLevel(app)) {
        state.SkipWithError("level 1 does not start");
        return;
    }
    // No frame pacing: measure as fast as frames can be drawn.
    app.SetTargetFrameRate(100000);
    app.RunFrames(30);
    for (auto _ : state) app.Frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InGameWindowFrame)->Args({405, 720})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

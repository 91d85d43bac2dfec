// CPU time of the window build while the player does nothing: the home screen and a level
// waiting for its shot, with the quiet idle off (every frame drawn at 60 a second) and on.
// Reported as cpu_per_s (process CPU seconds, every thread, per wall second; 1 is one core)
// and drawn_per_s (frames drawn per wall second). Needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "WindowBench.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/GameMain.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/UIManager.h"

namespace {

// range(0): 0 the home screen, 1 level 5 at the player's turn; range(1): the quiet idle.
void BM_IdleCpu(benchmark::State& state) {
    if (!WindowBench::HasDisplay(state)) return;
    if (const char* a = std::getenv("PP_ASSETS")) Resources::SetRoot(a);
    Log::SetEnabled(false);
    const bool level = state.range(0) == 1, saver = state.range(1) == 1;
    PlayerPrefs::Open(":memory:");
    ApplicationModel::Reload();
    ApplicationModel::Tutorial1Finish();
    ApplicationModel::SetLevel(5);
    ApplicationModel::SetComfortOn(ComfortSetting::IdleSaver, saver);
    AppConfig cfg;
    cfg.idleSaver = true;
    auto app = std::make_unique<Application>(cfg);
    if (!app->Open()) {
        state.SkipWithError("no window");
        return;
    }
    GameOptions options;
    options.level = level ? 5 : 0;
    options.startAttempt = level;
    if (!BuildGame(*app, options)) {
        state.SkipWithError("the game does not build (set PP_ASSETS to the build's assets)");
        return;
    }
    app->Frame();
    if (!level) GameManager::Instance()->GameInit();
    // Settle: the screens' entrances end and the rest begins.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < settle) app->Frame();

    double cpu = 0.0, wall = 0.0;
    long drawn = 0, frames = 0;
    for (auto _ : state) {
        const long drawn0 = app->idle().FramesDrawn(), frames0 = app->idle().Frames();
        const double c0 = WindowBench::ProcessSeconds();
        const auto w0 = std::chrono::steady_clock::now();
        const auto end = w0 + std::chrono::seconds(3);
        long n = 0;
        while (std::chrono::steady_clock::now() < end) {
            app->Frame();
            ++n;
        }
        cpu += WindowBench::ProcessSeconds() - c0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        // With the idle off every frame is drawn and the governor counts nothing.
        drawn += saver ? app->idle().FramesDrawn() - drawn0 : n;
        frames += saver ? app->idle().Frames() - frames0 : n;
    }
    state.counters["cpu_per_s"] = cpu / wall;
    state.counters["drawn_per_s"] = double(drawn) / wall;
    state.counters["frames_per_s"] = double(frames) / wall;
    app.reset();
    Log::SetEnabled(true);
}
BENCHMARK(BM_IdleCpu)
    ->ArgNames({"level", "saver"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

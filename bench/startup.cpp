// The loading work of a launch: from opening the runtime to the moment the loading screen's real
// progress is complete (the scene built and the level controller's first preparation done). The
// loading screen itself stays up for at least 2.4 s whatever this costs; the figure shows the
// margin. Headless, on a fresh data folder each time (a first launch). The sounds are made in
// code during this time; BM_MakeEverySound shows their share.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameMain.h"
#include "game/audio/GameSounds.h"
#include "game/events/ABTestUtils.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/PreLoading.h"

namespace {

void BM_LoadingWork(benchmark::State& state) {
    Log::SetEnabled(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("pp_bench_startup_" + std::to_string(::getpid()));
    long frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        PlayerPrefs::Close();
        ABTestUtils::ResetSingletonState();
        ApplicationModel::hooks = {};
        // Every launch makes its sounds anew.
        GameSounds::DropShared();
        const auto start = std::chrono::steady_clock::now();
        AppConfig config;
        config.headless = true;
        config.dataDir = dir.string();
        Application app(config);
        if (!app.Open()) {
            state.SkipWithError("the headless runtime does not open");
            break;
        }
        ApplicationModel::Reload();
        GameOptions options;
        options.startup = true;
        if (!BuildGame(app, options)) {
            state.SkipWithError("the game does not build");
            break;
        }
        app.Frame();
        PreLoading* loading = app.scene().FindObjectOfType<PreLoading>();
        long n = 0;
        while (loading && loading->loadDoneTime < 0.0 && n < 600) {
            app.Frame();
            ++n;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames = n;
        // Tearing the game down (end of scope) is outside the measured time.
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["floor_s"] = PreLoading::minTime;
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    Log::SetEnabled(true);
}

}  // namespace

void BM_MakeEverySound(benchmark::State& state) {
    for (auto _ : state) {
        GameSounds sounds = GameSounds::Make();
        benchmark::DoNotOptimize(sounds.cues.data());
    }
}

BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadingWork)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Frames of a level while its balls roll, in a window (Xvfb, Mesa's software rasteriser) at
// 405x720 and 1080x1920: the phone's frame-rate budget is 50 frames a second at 1080x1920.
// Only frames that start with balls rolling are timed; fps and frame_ms are theirs, cpu_ms the
// process's CPU time a frame over every thread (the rasteriser's too), steadier on a busy machine.
#include <benchmark/benchmark.h>

#include <chrono>

#include "RollingLevel.h"
#include "WindowBench.h"
#include "engine/render/Renderer.h"

namespace {

void BM_RollingWindowFrame(benchmark::State& state) {
    if (!WindowBench::HasDisplay(state)) return;
    AppConfig cfg = WindowBench::Sized(state);
    cfg.sound = SoundOutput::Off;
    Application app(cfg);
    if (!RollingLevel::Open(app)) {
        state.SkipWithError("the level does not start (set PP_ASSETS to the build's assets)");
        return;
    }
    // No frame pacing: measure as fast as frames can be drawn.
    app.SetTargetFrameRate(100000);
    // Every picture drawn once first: the driver compiles its shader states on first use.
    for (int i = 0; i < 60; ++i) {
        RollingLevel::KeepRolling();
        app.Frame();
    }
    double timed = 0.0, cpu = 0.0;
    long rolled = 0;
    for (auto _ : state) {
        // One iteration is 60 rolling frames; ten seconds without rolling fail the run.
        int n = 0;
        double seconds = 0.0, idle = 0.0;
        while (n < 60) {
            RollingLevel::KeepRolling();
            const bool rolling = RollingLevel::Rolling();
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = WindowBench::ProcessSeconds();
            app.Frame();
            const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (rolling) {
                seconds += dt;
                cpu += WindowBench::ProcessSeconds() - c0;
                ++n;
                idle = 0.0;
            } else if ((idle += dt) > 10.0) {
                state.SkipWithError("the balls stopped rolling");
                return;
            }
        }
        state.SetIterationTime(seconds);
        timed += seconds;
        rolled += n;
    }
    state.counters["fps"] = double(rolled) / timed;
    state.counters["frame_ms"] = 1000.0 * timed / double(rolled);
    state.counters["cpu_ms"] = 1000.0 * cpu / double(rolled);
    state.counters["draw_calls"] = double(Renderer::Instance() ? Renderer::Instance()->drawCalls() : 0);
}
BENCHMARK(BM_RollingWindowFrame)
    ->ArgNames({"w", "h"})
    ->Args({405, 720})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

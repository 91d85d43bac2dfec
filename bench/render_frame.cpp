// Drawing cost of a frame: table 1 with 16 balls and a full interface layer (the scene the
// drawing tests look at). Headless: the CPU work of a frame plus building what the renderer is
// handed (the sorted drawables, the interface's triangles). In a window (under Xvfb, Mesa):
// whole frames at 405x720 and 1080x1920, reported as frames per second.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "WindowBench.h"
#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Resources.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Presentation.h"
#include "tests/fixtures/DemoScene.h"

namespace {
void useBuildAssets() {
    if (const char* a = std::getenv("PP_ASSETS")) Resources::SetRoot(a);
}

void BM_DrawListsHeadless(benchmark::State& state) {
    useBuildAssets();
    AppConfig cfg;
    cfg.headless = true;
    cfg.width = 1080;
    cfg.height = 1920;
    Application app(cfg);
    app.Open();
    Presentation::Install(app);
    if (!DemoScene::Build(app.scene())) {
        state.SkipWithError("table asset missing (set PP_ASSETS to the build's assets)");
        return;
    }
    app.RunFrames(2);
    DrawList2D list;
    size_t drawables = 0;
    for (auto _ : state) {
        app.Frame();
        drawables = Renderer::Collect(*Camera::main()).size();
        list.Clear();
        CanvasBatcher::Build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["drawables"] = double(drawables);
    state.counters["ui_batches"] = double(list.batches.size());
    state.counters["ui_vertices"] = double(list.vertices.size());
    Presentation::Uninstall(app);
}
BENCHMARK(BM_DrawListsHeadless)->Unit(benchmark::kMicrosecond);

void BM_WindowFrame(benchmark::State& state) {
    if (!WindowBench::HasDisplay(state)) return;
    useBuildAssets();
    AppConfig cfg = WindowBench::Sized(state);
    Application app(cfg);
    if (!app.Open()) {
        state.SkipWithError("no window");
        return;
    }
    // No frame pacing: measure as fast as frames can be drawn.
    app.SetTargetFrameRate(100000);
    Presentation::Install(app);
    if (!DemoScene::Build(app.scene())) {
        state.SkipWithError("table asset missing (set PP_ASSETS to the build's assets)");
        return;
    }
    app.RunFrames(3);
    for (auto _ : state) app.Frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = double(Presentation::renderer()->drawCalls());
    Presentation::Uninstall(app);
}
BENCHMARK(BM_WindowFrame)->Args({405, 720})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

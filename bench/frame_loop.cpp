// Cost of the frame loop itself, headless: one frame with a scene of idle components.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/Component.h"

namespace {
struct Idle : Component {
    int n = 0;
    void Update() override { ++n; }
    void FixedUpdate() override { ++n; }
};

void BM_HeadlessFrame(benchmark::State& state) {
    AppConfig cfg;
    cfg.headless = true;
    Application app(cfg);
    for (int i = 0; i < state.range(0); ++i) app.scene().CreateObject("o")->AddComponent<Idle>();
    for (auto _ : state) app.Frame();
    state.SetLabel(std::to_string(state.range(0)) + " components");
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(100)->Arg(1000);
}  // namespace

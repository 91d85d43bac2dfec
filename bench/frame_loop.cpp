// Cost of the frame loop itself, headless: one frame with a scene of idle components, of waiting
// routines, and of running tweens.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace {
// Both hooks only bump a counter, so the timing reflects the loop reaching each component rather
// than work done inside it.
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
// The run with 0 components is the bare frame; subtract its time from the 1000 run and divide by
// 1000 for the cost of one component.
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(100)->Arg(1000);

struct Ticker : Component {
    int n = 0;
    // Never returns: each resume adds one to `n` and suspends again, so the routine stays live for
    // the whole run. Without the `co_await` the loop would never hand control back to the frame.
    Routine Tick() {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }
};

void BM_HeadlessFrameRoutines(benchmark::State& state) {
    AppConfig cfg;
    cfg.headless = true;
    Application app(cfg);
    for (int i = 0; i < state.range(0); ++i) {
        auto* t = app.scene().CreateObject("r")->AddComponent<Ticker>();
        t->StartRoutine(t->Tick());
    }
    for (auto _ : state) app.Frame();
    state.SetLabel(std::to_string(state.range(0)) + " routines");
}
BENCHMARK(BM_HeadlessFrameRoutines)->Arg(100)->Arg(1000);

void BM_HeadlessFrameTweens(benchmark::State& state) {
    AppConfig cfg;
    cfg.headless = true;
    Application app(cfg);
    for (int i = 0; i < state.range(0); ++i) {
        Transform& t = app.scene().CreateObject("t")->transform();
        // Repeats back and forth without end, because a single 0.5 s pass would finish during the
        // run and leave later frames with nothing to animate.
        Tween::Move(t, {1, 0, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
    for (auto _ : state) app.Frame();
    state.SetLabel(std::to_string(state.range(0)) + " tweens");
}
BENCHMARK(BM_HeadlessFrameTweens)->Arg(100)->Arg(1000);
}  // namespace

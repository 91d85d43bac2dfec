// The loop list under a long scroll, headless: 1,000 cells of four lengths (60 to 220 units) in a
// 1,200-unit view, scrolled 40 units a frame across the whole list and back to its start. Reports
// the CPU time of one frame (the scroll step, the window's reload and the rest of the frame) and,
// as counters, the most live cells seen (bounded by the view, not by the list) and the cells ever
// made from the template. Goal: under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "tests/fixtures/LoopListScene.h"

namespace {

using loopfixture::LoopList;

void scrollAcross(benchmark::State& state, bool wholeFrame) {
    LoopList list;
    list.Build(1000, {80.0f, 140.0f, 60.0f, 220.0f}, 1200.0f);
    list.source->ReloadData();
    const float end = list.source->GetDepth(999);
    const float room = end - 1200.0f;
    float depth = 0.0f;
    size_t most = 0;
    for (auto _ : state) {
        depth += 40.0f;
        if (depth > room) depth = 0.0f;
        // Top lists count their scroll from the bottom: 1 at the start.
        list.scroll->SetNormalizedPosition({0.0f, 1.0f - depth / room});
        if (wholeFrame) list.app->Frame();
        most = std::max(most, list.source->LoadedCount());
    }
    state.counters["live_cells_max"] = static_cast<double>(most);
    state.counters["cells_made"] = static_cast<double>(list.loader.created);
}

void BM_LoopListScrollStep(benchmark::State& state) { scrollAcross(state, false); }
BENCHMARK(BM_LoopListScrollStep);

void BM_LoopListScrollFrame(benchmark::State& state) { scrollAcross(state, true); }
BENCHMARK(BM_LoopListScrollFrame);

}  // namespace

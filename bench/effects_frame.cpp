// Game frames of a level with a goal pocket while the table effects are busy: the target ball
// marker and the target pocket marker on show, celebrations queued again whenever the queue runs
// dry, and a pocketing burst every half second; headless (CPU only) and in a window (Xvfb).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "WindowBench.h"
#include "engine/app/Application.h"
#include "engine/storage/Resources.h"
#include "game/level/GameManager.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/ui/effects/EffectManager.h"
#include "tests/fixtures/HeadlessGame.h"

namespace {

// Level 130: a `Target` level whose shots go into one pocket.
bool openLevel(Application& app) {
    if (const char* root = std::getenv("PP_ASSETS")) Resources::SetRoot(root);
    FreshProgress();
    if (!OpenLevel(app, 130)) return false;
    // The marker comes with the hand-over, a few frames into the turn.
    app.RunFrames(30);
    EffectManager* effects = EffectManager::Instance();
    if (!effects || !effects->IsTargetPocketShown()) return false;
    effects->pocketEffect.currentInRow = [] { return 5; };
    return true;
}

void busyFrame(Application& app, long frame) {
    EffectManager* effects = EffectManager::Instance();
    if (effects->pocketEffect.Idle()) {
        effects->ResetPocketSpecialLevel();
        effects->PlayPocketMultiShot();
        effects->PlayPockeComboShot();
        effects->PlayInRow();
    }
    if (frame % 30 == 0) {
        const auto& pockets = GameManager::Instance()->CurrentTable()->pockets;
        effects->PlayBillardPocketed(pockets[size_t(frame / 30) % pockets.size()]->position());
    }
    app.Frame();
}

void BM_EffectsFrameHeadless(benchmark::State& state) {
    AppConfig cfg;
    cfg.headless = true;
    Application app(cfg);
    if (!openLevel(app)) {
        state.SkipWithError(
            "level 130 does not start with its pocket marker (set PP_ASSETS to the build's assets)");
        return;
    }
    long frame = 0;
    for (auto _ : state) busyFrame(app, frame++);
}
BENCHMARK(BM_EffectsFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_EffectsWindowFrame(benchmark::State& state) {
    if (!WindowBench::HasDisplay(state)) return;
    AppConfig cfg = WindowBench::Sized(state);
    Application app(cfg);
    if (!openLevel(app)) {
        state.SkipWithError("level 130 does not start with its pocket marker");
        return;
    }
    // No frame pacing: measure as fast as frames can be drawn.
    app.SetTargetFrameRate(100000);
    long frame = 0;
    // Every effect drawn once first: the driver compiles its shader states on first use.
    while (frame < 240) busyFrame(app, frame++);
    for (auto _ : state) busyFrame(app, frame++);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EffectsWindowFrame)->Args({405, 720})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

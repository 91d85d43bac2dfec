// Cost of the table's own work: building a table's objects and meshes when it is shown, one
// placement check, fixing a spot (free, beside a ball, and on a table too crowded for the quick
// fixes), and one turn's pocket search (a finder per pocket over every target ball).
#include <benchmark/benchmark.h>

#include <random>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardFactorySO.h"
#include "game/balls/BillardPoolSO.h"
#include "game/balls/BillardShadowFactorySO.h"
#include "game/balls/BillardShadowPoolSO.h"
#include "game/physics/GamePhysics.h"
#include "game/table/PocketFinder.h"
#include "game/table/PositionCheck.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"

namespace {

AppConfig Headless() {
    // As in a release run: the log is off, so its lines cost nothing.
    Log::SetEnabled(false);
    AppConfig c;
    c.headless = true;
    return c;
}

// The classic table on show with balls placed through the ball controller.
struct TableScene {
    Application app{Headless()};
    TableAtlasSO atlas;
    Table* table = nullptr;
    ZELQ::BillardFactorySO ballFactory;
    ZELQ::BillardShadowFactorySO shadowFactory;
    ZELQ::BillardPoolSO ballPool;
    ZELQ::BillardShadowPoolSO shadowPool;
    ZELQ::BillardController* controller = nullptr;
    std::vector<ZELQ::Billard*> balls;

    explicit TableScene(int tableId = 1) {
        Template t;
        if (atlas.TryGetValue(tableId, t)) table = app.scene().Instantiate(t)->GetComponent<Table>();
        ballFactory.billardTemplate = ZELQ::BillardFactorySO::StandardTemplate();
        shadowFactory.billardShadowTemplate = ZELQ::BillardShadowFactorySO::StandardTemplate();
        ballPool.SetFactory(&ballFactory);
        shadowPool.SetFactory(&shadowFactory);
        controller = app.scene().CreateObject("BillardController")->AddComponent<ZELQ::BillardController>();
        controller->SetPools(&ballPool, &shadowPool);
    }
    ~TableScene() { controller->Recycle(); }
    // A rack-like layout of `n` balls in the upper half and the cue ball low on the table.
    void Rack(int n) {
        const float R = ZELQ::GamePhysics::R();
        balls.push_back(controller->SetGoalBillard(0, {0, 0, -0.45f}));
        int placed = 0;
        for (int row = 0; placed < n; ++row)
            for (int k = 0; k <= row && placed < n; ++k, ++placed)
                balls.push_back(controller->SetGoalBillard(
                    placed + 1, {(k - row * 0.5f) * 2.1f * R, 0, 0.4f + row * 1.9f * R}));
    }
};

void BM_ShowTable(benchmark::State& state) {
    Application app(Headless());
    TableAtlasSO atlas;
    Template t;
    if (!atlas.TryGetValue(static_cast<int>(state.range(0)), t)) {
        state.SkipWithError("table asset missing");
        return;
    }
    for (auto _ : state) {
        GameObject* root = app.scene().Instantiate(t);
        benchmark::DoNotOptimize(root);
        app.scene().DestroyImmediate(root);
    }
    state.SetLabel("table " + std::to_string(state.range(0)));
}
BENCHMARK(BM_ShowTable)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_IsInTableLegalPosition(benchmark::State& state) {
    TableScene s;
    s.Rack(15);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> x(-0.5f, 0.5f), z(-0.9f, 0.9f);
    std::vector<glm::vec3> spots(256);
    for (auto& p : spots) p = {x(rng), 0, z(rng)};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(PositionCheck::IsInTableLegalPosition(spots[i++ & 255]));
    state.SetLabel("classic table, 16 balls");
}
BENCHMARK(BM_IsInTableLegalPosition);

void BM_GetFixedBillardPosition(benchmark::State& state) {
    TableScene s;
    s.Rack(15);
    const float R = ZELQ::GamePhysics::R();
    const glm::vec3 asked = state.range(0) == 0 ? glm::vec3(0.2f, 0, -0.2f) : glm::vec3(0.3f * R, 0, 0.4f);
    for (auto _ : state) benchmark::DoNotOptimize(PositionCheck::GetFixedBillardPosition(asked));
    state.SetLabel(state.range(0) == 0 ? "free spot" : "on the rack's first ball");
}
BENCHMARK(BM_GetFixedBillardPosition)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GetFixedBillardPositionCrowded(benchmark::State& state) {
    TableScene s;
    const float R = ZELQ::GamePhysics::R();
    for (int i = -8; i <= 8; ++i)
        for (int j = -15; j <= 15; ++j) s.controller->SetGoalBillard(1, {i * 2.0f * R, 0, j * 2.0f * R});
    for (auto _ : state) benchmark::DoNotOptimize(PositionCheck::GetFixedBillardPosition({0.05f, 0, 0.3f}));
    state.SetLabel("527 balls over the cloth: bounded chase, then the spiral");
}
BENCHMARK(BM_GetFixedBillardPositionCrowded)->Unit(benchmark::kMillisecond);

void BM_PocketFinderTurn(benchmark::State& state) {
    TableScene s;
    s.Rack(static_cast<int>(state.range(0)));
    s.app.Frame();  // bodies and colliders join the world
    std::vector<ZELQ::Billard*> targets(s.balls.begin() + 1, s.balls.end());
    for (auto _ : state) {
        float best = 0.0f;
        for (PocketTrigger* p : s.table->Pockets())
            best = std::max(best, PocketFinder(p, s.balls[0], targets).Weights);
        benchmark::DoNotOptimize(best);
    }
    state.SetLabel(std::to_string(state.range(0)) + " targets, 6 pockets");
}
BENCHMARK(BM_PocketFinderTurn)->Arg(1)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace

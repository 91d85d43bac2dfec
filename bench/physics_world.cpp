// Cost of one fixed step of the rigid-body world alone: 16 balls moving at a constant speed
// (mirror bounces, no ball model) inside a thin closed cushion ribbon of 300 segments.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <random>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace physics_test;

void BM_WorldStep(benchmark::State& state) {
    Application app(Headless());
    MakeRibbon(app.scene(), "rim", Ellipse(0.5f, 0.9f, 300), true);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-3.14159265f, 3.14159265f);
    float speed = static_cast<float>(state.range(0)) / 10.0f;
    for (int i = 0; i < 16; ++i) {
        glm::vec3 at(0.12f * (i % 4) - 0.18f, 0.0f, 0.12f * (i / 4) - 0.18f);
        float a = u(rng);
        GameObject* b =
            MakeBall(app.scene(), fmt::format("b{}", i), at, speed * glm::vec3(std::cos(a), 0, std::sin(a)));
        b->AddComponent<Bouncer>();
        if (speed == 0.0f) b->GetComponent<Rigidbody>()->Sleep();
    }
    PhysicsWorld& world = app.physics();
    for (int i = 0; i < 200; ++i) world.Step(kDt);  // spread the balls over the table
    for (auto _ : state) world.Step(kDt);
    state.SetLabel("16 balls at " + std::to_string(speed).substr(0, 3) + " m/s, 300-segment cushion");
}
BENCHMARK(BM_WorldStep)->Arg(0)->Arg(10)->Arg(44)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A guide-line cast across the table: a ball-sized sphere from the middle to the cushion.
void BM_SphereCastAcrossTable(benchmark::State& state) {
    Application app(Headless());
    MakeRibbon(app.scene(), "rim", Ellipse(0.5f, 0.9f, 300), true);
    for (int i = 0; i < 16; ++i)
        MakeBall(app.scene(), fmt::format("b{}", i), {0.1f * (i % 4) - 0.15f, 0.0f, 0.1f * (i / 4) - 0.15f});
    RaycastHit hit;
    float a = 0.0f;
    for (auto _ : state) {
        a += 0.01f;
        glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        benchmark::DoNotOptimize(Physics::SphereCast({0.0f, 0.0f, -0.6f}, kR, dir, hit, 3.0f, 1 << 10));
    }
    state.SetLabel("300-segment cushion, 16 balls off the mask");
}
BENCHMARK(BM_SphereCastAcrossTable)->Unit(benchmark::kMicrosecond);

}  // namespace

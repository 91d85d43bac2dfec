// Cost of one fixed step of the rigid-body world alone: 16 balls moving at a constant speed
// (mirror bounces, no ball model) inside a thin closed cushion ribbon of 300 segments.
#include <benchmark/benchmark.h>

#include <random>

#include <fmt/format.h>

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
        GameObject* b = MakeBall(app.scene(), fmt::format("b{}", i), at, speed * glm::vec3(std::cos(a), 0, std::sin(a)));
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

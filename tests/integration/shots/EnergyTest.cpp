#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/fixtures/ShotTable.h"

using namespace shot_fixture;

namespace {

// Kinetic energy of the balls still on the table, from their analytic states (what every step
// hands the rigid bodies): translation plus rotation of a solid sphere.
double Energy(const ShotTable& t) {
    const double m = GamePhysics::m(), R = GamePhysics::R();
    const double I = 0.4 * m * R * R;
    double e = 0.0;
    for (size_t i = 0; i < t.inPlay; ++i) {
        const BillardPhysics* b = t.balls[i];
        if (b->state() == BillardState::pocketed) continue;
        const glm::dvec3 v(b->velocity()), w(b->angularVelocity());
        e += 0.5 * m * glm::dot(v, v) + 0.5 * I * glm::dot(w, w);
    }
    return e;
}

}  // namespace

// A thousand random 16-ball shots on table 1: after the strike, no step may add kinetic energy. Friction,
// cushions and ball contacts only take it away. PP_ENERGY_SEED=<seed> picks another series.
TEST(Shots, KineticEnergyNeverRisesAfterTheStrike) {
    const char* given = std::getenv("PP_ENERGY_SEED");
    const uint32_t seed = given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : 17u;
    std::printf("energy series seed %u\n", seed);
    std::mt19937 rng(seed);
    ShotTable t(1);
    ASSERT_TRUE(t.ok());
    long steps = 0, rises = 0;
    double worst = 0.0;
    for (int shot = 0; shot < 1000; ++shot) {
        t.Place(t.RandomSpots(16, rng));
        std::uniform_real_distribution<float> angle(-3.14159265f, 3.14159265f), speed(0.2f, kFullCueSpeed),
            offset(-0.8f, 0.8f);
        t.Strike(angle(rng), speed(rng), offset(rng), offset(rng));
        // The strike's step carries the cue's energy in; from then on it may only fall.
        t.app->Frame();
        long seen = t.app->fixedStepCount();
        double before = Energy(t);
        t.RunToRest(3000, [&] {
            if (t.app->fixedStepCount() == seen) return;
            seen = t.app->fixedStepCount();
            const double now = Energy(t);
            ++steps;
            if (now > before * (1.0 + 1e-6) + 1e-12) {
                ++rises;
                worst = std::max(worst, now / before - 1.0);
                ADD_FAILURE() << "shot " << shot << " of series " << seed << ": energy rose by "
                              << (now / before - 1.0) * 100.0 << " %";
            }
            before = now;
        });
    }
    std::printf("%ld steps, %ld with more energy than before (worst +%.4f %%)\n", steps, rises,
                worst * 100.0);
}

// The phase evolution on the built-in settings (ten world units per metre): R = 0.28575,
// rolling deceleration u_r·g = 0.098, spin-down 5·u_sp·g / (2R) ≈ 1.0889 rad/s², drag 5 % a step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/physics/GamePhysics.h"
#include "tests/game/physics/PhysicsTestSupport.h"

using physics_test::Length;
using physics_test::SettingsScope;
using ZELQ::BillardState;
using ZELQ::BillardStatus;
using ZELQ::GamePhysics;

namespace {

constexpr float kDt = Time::fixedDeltaTime;
const glm::vec3 kZero{0.0f};

void Step(BillardStatus& status) { GamePhysics::UpdateBallStatusDiscretization(kDt, status); }

class BallMotion : public ::testing::Test {
protected:
    SettingsScope settings{physics_test::BuiltInSettings()};
};

}  // namespace

TEST_F(BallMotion, ABallAtRestPassesEveryPhaseInOneStep) {
    glm::vec3 pos(1.0f, 0.0f, 2.0f), angles(0.1f, 0.2f, 0.3f);
    BillardStatus status("still", BillardState::sliding, pos, angles, kZero, kZero);
    Step(status);
    EXPECT_EQ(status.state(), BillardState::stationary);
    EXPECT_EQ(status.position(), pos);
    EXPECT_EQ(status.angular(), angles);
    EXPECT_EQ(status.velocity(), kZero);
    EXPECT_EQ(status.angularVelocity(), kZero);
    EXPECT_EQ(status.t(), 0.0f);
    Step(status);
    EXPECT_EQ(status.state(), BillardState::stationary) << "a resting ball is not evolved";
}

TEST_F(BallMotion, CollisionPhaseSpendsOneStepThenSlidesFromItsStart) {
    glm::vec3 vel(0.0f, 0.0f, 2.0f);
    BillardStatus status("hit", BillardState::collision, kZero, kZero, vel, kZero);
    Step(status);
    EXPECT_EQ(status.state(), BillardState::sliding);
    EXPECT_EQ(status.velocity(), vel);
    EXPECT_EQ(status.position(), kZero);
    EXPECT_EQ(status.t(), 0.0f);
    Step(status);
    EXPECT_EQ(status.state(), BillardState::sliding);
    EXPECT_FLOAT_EQ(status.t(), kDt);
    // One step of sliding friction u_s·g = 1.96 against the motion.
    EXPECT_FLOAT_EQ(status.velocity().z, 2.0f - 1.96f * kDt);
    EXPECT_FLOAT_EQ(status.position().z, 2.0f * kDt) << "each step moves by the velocity it began with";
}

TEST_F(BallMotion, PhaseStepCountsFollowTheRoundedDurations) {
    // Slide 2·|v|/(7·u_s·g) = 0.1458 s -> 0.15 s -> 7 steps, ending at 1 - 1.96·0.14 = 0.7256
    // with a slip of 0.0396 left, which friction takes out: the roll starts at 5/7 and takes
    // 7.289 s -> 7.29 s -> 364 steps; a roll from 1: 10.204 s -> 10.2 s -> 510
    // steps, whatever the drag has left; a spin of 10 rad/s: 9.1837 s -> 9.18 s -> 459 steps.
    struct Case {
        const char* name;
        glm::vec3 vel;
        glm::vec3 spin;
        float drag;
        int slideSteps;  // steps in which the ball still slides
        int restSteps;   // the step at which it comes to rest
    };
    const float R = 0.28575f;
    const Case cases[] = {
        {"struck centre", {0.0f, 0.0f, 1.0f}, kZero, 0.05f, 6, 371},
        {"rolling already", {0.0f, 0.0f, 1.0f}, {1.0f / R, 0.0f, 0.0f}, 0.05f, 0, 510},
        {"rolling, no drag", {0.0f, 0.0f, 1.0f}, {1.0f / R, 0.0f, 0.0f}, 0.0f, 0, 510},
        {"spinning in place", kZero, {0.0f, 10.0f, 0.0f}, 0.05f, 0, 459},
        {"spinning the other way", kZero, {0.0f, -10.0f, 0.0f}, 0.05f, 0, 459},
    };
    for (const Case& c : cases) {
        GamePhysics settings;
        settings._drag_v = c.drag;
        SettingsScope scope(settings);
        BillardStatus status(c.name, BillardState::sliding, kZero, kZero, c.vel, c.spin);
        int sliding = 0;
        int rest = -1;
        for (int n = 1; n <= 2000 && rest < 0; ++n) {
            Step(status);
            if (status.state() == BillardState::sliding) sliding = n;
            if (status.state() == BillardState::stationary) rest = n;
        }
        EXPECT_EQ(sliding, c.slideSteps) << c.name;
        EXPECT_EQ(rest, c.restSteps) << c.name;
        EXPECT_EQ(status.velocity(), kZero) << c.name;
        EXPECT_EQ(status.angularVelocity(), kZero) << c.name;
    }
}

TEST_F(BallMotion, RollingLosesFrictionAndDragEachStep) {
    const float R = 0.28575f;
    struct Case {
        float drag;
        int steps;
        float speed;     // (v0 - u_r·g·n·Δ)·(1 - drag)^n
        float distance;  // without drag: v0·n·Δ - ½·u_r·g·Δ²·(n-1)·n
    };
    const Case cases[] = {
        {0.05f, 1, (1.0f - 0.098f * 0.02f) * 0.95f, -1.0f},
        {0.05f, 10, (1.0f - 0.098f * 0.2f) * std::pow(0.95f, 10.0f), -1.0f},
        {0.0f, 10, 1.0f - 0.098f * 0.2f, 0.2f - 0.5f * 0.098f * 0.0004f * 90.0f},
    };
    for (const Case& c : cases) {
        GamePhysics settings;
        settings._drag_v = c.drag;
        SettingsScope scope(settings);
        BillardStatus status("roll", BillardState::rolling, kZero, kZero, {0.0f, 0.0f, 1.0f},
                             {1.0f / R, 0, 0});
        for (int n = 0; n < c.steps; ++n) Step(status);
        ASSERT_EQ(status.state(), BillardState::rolling);
        EXPECT_NEAR(status.velocity().z, c.speed, 1e-6f) << "drag " << c.drag << ", " << c.steps << " steps";
        EXPECT_EQ(status.velocity().x, 0.0f);
        // The spin stays the rolling one for the current velocity.
        EXPECT_FLOAT_EQ(status.angularVelocity().x, status.velocity().z / R);
        if (c.distance >= 0.0f) {
            EXPECT_NEAR(status.position().z, c.distance, 1e-6f);
        }
    }
}

TEST_F(BallMotion, SpinFallsByTheSameAmountEachStepAndStopsAtZero) {
    const float alpha = 5.0f * 0.0127f * 9.8f / (2.0f * 0.28575f);
    BillardStatus status("spin", BillardState::sliding, kZero, kZero, kZero, {0.0f, 10.0f, 0.0f});
    float previous = 10.0f;
    int n = 0;
    for (; n < 1000; ++n) {
        Step(status);
        if (status.state() == BillardState::stationary) break;
        ASSERT_EQ(status.state(), BillardState::spinning);
        EXPECT_NEAR(previous - status.angularVelocity().y, alpha * kDt, 1e-4f) << "step " << n + 1;
        previous = status.angularVelocity().y;
    }
    EXPECT_GT(previous, 0.0f) << "a small rate is left by the whole steps";
    EXPECT_LT(previous, alpha * kDt * 2.0f);
    EXPECT_EQ(status.angularVelocity(), kZero) << "and is dropped when the phase ends";
}

TEST_F(BallMotion, SlideEndsWhenTheContactPointStopsSlipping) {
    // A centre strike, a top-spin strike and a ball sliding backwards under heavy back spin.
    const float R = GamePhysics::R();
    struct Case {
        glm::vec3 vel;
        glm::vec3 spin;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 5.0f}, kZero},
        {{3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.5f / R}},
        {{0.0f, 0.0f, 2.0f}, {-20.0f / R, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        BillardStatus status("slide", BillardState::sliding, kZero, kZero, c.vel, c.spin);
        // The rolling velocity a sliding ball reaches: (5·v + 2·R·(ω × up)) / 7.
        glm::vec3 expected = (5.0f * c.vel + 2.0f * R * glm::vec3(-c.spin.z, 0.0f, c.spin.x)) / 7.0f;
        while (status.state() == BillardState::sliding) Step(status);
        ASSERT_EQ(status.state(), BillardState::rolling);
        // Within the friction of one step, the slide ends on the rolling velocity.
        EXPECT_LT(Length(status.startVel() - expected), 1.96f * kDt) << expected.x << " " << expected.z;
        EXPECT_LT(Length(GamePhysics::get_rel_velocity(status.startVel(), status.startAngularVel())),
                  1.96f * kDt * 3.5f);
    }
}

TEST_F(BallMotion, ContinuousFormsStopTheSpinAndAccelerateUniformly) {
    auto spin = GamePhysics::calculate_perpendicular_spin_state(0.0f, 2.0f, 10.0f);
    EXPECT_FLOAT_EQ(spin.V, 0.0f) << "the spin ends, it does not reverse";
    float alpha = 5.0f * 0.0127f * 9.8f / (2.0f * 0.28575f);
    EXPECT_NEAR(spin.S, 2.0f * 2.0f / (2.0f * alpha), 1e-4f);
    auto move = GamePhysics::CalculateWithAcceleration(1.0f, 2.0f, -1.0f, 2.0f);
    EXPECT_FLOAT_EQ(move.S, 3.0f);
    EXPECT_FLOAT_EQ(move.V, 0.0f);
    auto steps = GamePhysics::calculate_with_acceleration_discretization(0.0f, 1.0f, -1.0f, 3.0f, 0.5f);
    // Three steps of 0.5 s: positions 0 -> 0.5 -> 0.75 -> 0.75, velocity 1 -> -0.5.
    EXPECT_FLOAT_EQ(steps.S, 0.75f);
    EXPECT_FLOAT_EQ(steps.V, -0.5f);
}

// A ball struck alone on the shipped settings, evolved step by step by the model while the test
// integrates its position the way the rigid body does (position += velocity · Δ each step).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/physics/GamePhysics.h"
#include "tests/game/physics/PhysicsTestSupport.h"

using physics_test::Length;
using physics_test::SettingsScope;
using ZELQ::BillardPhysicsData;
using ZELQ::BillardState;
using ZELQ::BillardStatus;
using ZELQ::GamePhysics;

namespace {

constexpr float kDt = Time::fixedDeltaTime;
constexpr float kCueMass = 0.567f;
constexpr int kStepLimit = 100000;

struct HitPoint {
    const char* name;
    float a;
    float b;
};
const HitPoint kHitPoints[] = {
    {"centre", 0, 0}, {"top", 0, 1}, {"back", 0, -1}, {"left", -1, 0}, {"right", 1, 0}};
const float kPowers[] = {0.05f, 0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 0.85f, 1.0f};

// The default cue (power 0, spin 80): 0.2 m/s at no power up to 2.2 m/s at full power, spin
// factor 80 × 0.003 + 0.5.
float CueSpeed(float power) { return 0.2f + std::pow(power, 1.5f) * 2.0f; }
constexpr float kSpinRate = 0.74f;

struct Shot {
    glm::vec3 strikeVelocity{0.0f};
    float path = 0.0f;            // metres travelled
    float rollOut = 0.0f;         // metres travelled after the slide
    float rollStartSpeed = 0.0f;  // m/s when the slide ended
    float restTime = -1.0f;       // seconds from the strike to the end of the last phase
    float quietTime = -1.0f;      // since when speed < 2 mm/s and spin < 0.5 rad/s, for good
    bool speedRose = false;
    bool phasesInOrder = true;
};

// Phase order of a struck ball, as ranks that may only grow.
int Rank(BillardState s) {
    switch (s) {
        case BillardState::sliding:
            return 0;
        case BillardState::rolling:
            return 1;
        case BillardState::spinning:
            return 2;
        case BillardState::stationary:
            return 3;
        default:
            return -1;
    }
}

Shot Play(float power, const HitPoint& hit) {
    Shot shot;
    BillardPhysicsData strike =
        GamePhysics::CueStrikeCal(glm::vec3(0.0f), glm::vec3(0.0f), kCueMass,
                                  glm::vec3(0.0f, 0.0f, CueSpeed(power)), 0.0f, hit.a, hit.b, kSpinRate);
    shot.strikeVelocity = strike.velocity();
    BillardStatus status("cue", BillardState::sliding, strike);
    // The body carries the strike for one step before the model takes over.
    float speed = Length(strike.velocity());
    shot.path = speed * kDt;
    int rank = 0;
    for (int n = 1; n <= kStepLimit; ++n) {
        GamePhysics::UpdateBallStatusDiscretization(kDt, status);
        float now = Length(status.velocity());
        if (now > speed) shot.speedRose = true;
        speed = now;
        int r = Rank(status.state());
        if (r < rank) shot.phasesInOrder = false;
        if (r >= 1 && rank == 0) shot.rollStartSpeed = Length(status.startVel());
        rank = r;
        bool quiet = now < 0.002f && Length(status.angularVelocity()) < 0.5f;
        if (!quiet) shot.quietTime = -1.0f;
        if (quiet && shot.quietTime < 0.0f) shot.quietTime = n * kDt;
        if (status.state() == BillardState::stationary) {
            shot.restTime = n * kDt;
            break;
        }
        shot.path += now * kDt;
        if (r >= 1) shot.rollOut += now * kDt;
    }
    return shot;
}

class ShippedFeel : public ::testing::Test {
protected:
    SettingsScope settings{physics_test::ShippedSettings()};
};

}  // namespace

TEST_F(ShippedFeel, FullCueSpeedSendsTheBallAtAbout4_4) {
    BillardPhysicsData strike = GamePhysics::CueStrikeCal(
        glm::vec3(0.0f), glm::vec3(0.0f), kCueMass, glm::vec3(2.2f, 0.0f, 0.0f), 0.0f, 0.0f, 0.0f, 0.5f);
    // 2·M·V / (3 + m/M) / m with the ball's 0.170097 kg.
    EXPECT_NEAR(strike.velocity().x, 4.4446f, 1e-3f);
    EXPECT_EQ(strike.angularVelocity(), glm::vec3(0.0f));
}

TEST_F(ShippedFeel, AStruckBallSlidesRollsSpinsAndRestsWithoutSpeedingUp) {
    for (const HitPoint& hit : kHitPoints) {
        for (float power : kPowers) {
            Shot shot = Play(power, hit);
            std::string label = std::string(hit.name) + " at power " + std::to_string(power);
            EXPECT_TRUE(shot.phasesInOrder) << label;
            EXPECT_FALSE(shot.speedRose) << label;
            EXPECT_GT(shot.restTime, 0.0f) << label;
            EXPECT_LE(shot.restTime, 5.0f) << label;
            EXPECT_GT(shot.rollStartSpeed, 0.0f) << label;
        }
    }
}

TEST_F(ShippedFeel, TopSpinRollsOutFartherAndBackSpinShorter) {
    for (float power : {0.3f, 0.6f, 1.0f}) {
        Shot centre = Play(power, kHitPoints[0]);
        Shot top = Play(power, kHitPoints[1]);
        Shot back = Play(power, kHitPoints[2]);
        EXPECT_GT(top.rollStartSpeed, centre.rollStartSpeed) << power;
        EXPECT_LT(back.rollStartSpeed, centre.rollStartSpeed) << power;
        EXPECT_GT(top.rollOut, centre.rollOut) << power;
        EXPECT_LT(back.rollOut, centre.rollOut) << power;
        // An off-centre hit takes less of the cue's speed.
        EXPECT_LT(Length(top.strikeVelocity), Length(centre.strikeVelocity)) << power;
    }
}

TEST_F(ShippedFeel, ShotLengthsAndSettleTimes) {
    std::printf("%-7s %6s %9s %9s %9s\n", "hit", "power", "path m", "rest s", "quiet s");
    for (const HitPoint& hit : kHitPoints) {
        for (float power : kPowers) {
            Shot shot = Play(power, hit);
            std::printf("%-7s %6.2f %9.3f %9.2f %9.2f\n", hit.name, power, shot.path, shot.restTime,
                        shot.quietTime);
            std::string label = std::string(hit.name) + " at power " + std::to_string(power);
            // Every phase is over soon after the ball has visibly stopped.
            ASSERT_GE(shot.quietTime, 0.0f) << label;
            EXPECT_LE(shot.restTime - shot.quietTime, 0.5f) << label;
            if (power == 1.0f) {
                EXPECT_LE(shot.restTime, 5.0f) << label;
            }
        }
    }
    // Five to nine metres on an endless cloth at full power; a gentle shot a fifth to a third of
    // the table's length, and the slightest still a tenth of a metre.
    float full = Play(1.0f, kHitPoints[0]).path;
    EXPECT_GE(full, 5.0f);
    EXPECT_LE(full, 9.0f);
    float gentle = Play(0.3f, kHitPoints[0]).path;
    EXPECT_GE(gentle, 0.35f);
    EXPECT_LE(gentle, 0.6f);
    EXPECT_GE(Play(0.1f, kHitPoints[0]).path, 0.1f);
}

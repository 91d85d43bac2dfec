/*
 * Checks how BillardStatus holds a ball's phase, its start and current motion values and its time,
 * and how these pass to and from a Rigidbody. The plain tests build a status from fixed vectors,
 * while the fixture tests add a real body in a headless Application. The fixed vectors all differ,
 * so a mix-up of position, angles, velocity and spin shows in the comparisons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/BillardStatus.h"
#include "game/physics/GamePhysics.h"

using ZELQ::BillardPhysicsData;
using ZELQ::BillardState;
using ZELQ::BillardStatus;

namespace {

// A ball body on an object of its own in a headless application; no world behind it.
class BillardStatusRigid : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config;
        config.headless = true;
        app = std::make_unique<Application>(config);
        GameObject* ball = app->scene().CreateObject("Ball_7");
        rigid = ball->AddComponent<Rigidbody>();
        // kSpin has a length of about 7.07 and must be read back exactly, so no cap on angular
        // speed may shorten it.
        rigid->SetMaxAngularVelocity(std::numeric_limits<float>::infinity());
    }
    // Holds the application whose scene created the ball; rigid below is a plain pointer that the
    // fixture never deletes.
    std::unique_ptr<Application> app;
    Rigidbody* rigid = nullptr;
};

const glm::vec3 kPos{0.1f, 0.0f, -0.2f};
const glm::vec3 kAngles{0.5f, 1.0f, 1.5f};
const glm::vec3 kVel{1.0f, 0.0f, 2.0f};
const glm::vec3 kSpin{3.0f, 4.0f, 5.0f};

}  // namespace

TEST(BillardStatus, ChangeStatusKeepsTheStartOfThePhase) {
    BillardStatus status("cue", BillardState::sliding, kPos, kAngles, kVel, kSpin);
    // Moves the current values and t only; the start values must still be those given to the
    // constructor.
    status.ChangeStatus(glm::vec3(1.0f), glm::vec3(2.0f), glm::vec3(3.0f), glm::vec3(4.0f), 0.06f);
    EXPECT_EQ(status.startPos(), kPos);
    EXPECT_EQ(status.startAngular(), kAngles);
    EXPECT_EQ(status.startVel(), kVel);
    EXPECT_EQ(status.startAngularVel(), kSpin);
    EXPECT_EQ(status.position(), glm::vec3(1.0f));
    EXPECT_EQ(status.angularVelocity(), glm::vec3(4.0f));
    EXPECT_EQ(status.t(), 0.06f);
    EXPECT_EQ(status.state(), BillardState::sliding);

    // A snapshot handed in is copied, not shared.
    BillardPhysicsData data(kPos, kAngles, kVel, kSpin);
    // InitStatus opens a new phase, so the current velocity returns from 3 to kVel and t drops
    // from 0.06 to 0.02.
    status.InitStatus(BillardState::rolling, data, 0.02f);
    data.SetData(glm::vec3(9.0f), glm::vec3(9.0f), glm::vec3(9.0f), glm::vec3(9.0f));
    EXPECT_EQ(status.velocity(), kVel);
    EXPECT_EQ(status.startVel(), kVel);
    EXPECT_EQ(status.t(), 0.02f);
}

TEST_F(BillardStatusRigid, StationaryOnlyPutsTheBodyToSleep) {
    // Differs from kVel, so a write of the status's velocity would be noticed.
    rigid->SetVelocity(glm::vec3(0.3f, 0.0f, 0.0f));
    BillardStatus status("cue", BillardState::stationary, kPos, kAngles, kVel, kSpin);
    status.StatusToRigid(*rigid);
    EXPECT_TRUE(rigid->IsSleeping());
    EXPECT_EQ(rigid->velocity(), glm::vec3(0.3f, 0.0f, 0.0f)) << "whatever the body held stays";

    // Woken by hand, so the later check shows that a rolling status does not put the body back to
    // sleep, not that it wakes one.
    rigid->WakeUp();
    status.ChangeState(BillardState::rolling);
    status.StatusToRigid(*rigid);
    EXPECT_FALSE(rigid->IsSleeping());
    EXPECT_EQ(rigid->velocity(), kVel);
    EXPECT_EQ(rigid->angularVelocity(), kSpin);
    EXPECT_EQ(rigid->position(), glm::vec3(0.0f)) << "the pose is never written";
}

TEST_F(BillardStatusRigid, ReadsThePoseInRadiansAndTheVelocities) {
    // No simulation step runs before the read, so the new pose must be visible as soon as these
    // calls return.
    rigid->MovePosition(glm::vec3(0.4f, 0.0f, 0.6f));
    rigid->MoveRotation(Transform::FromEuler(glm::vec3(0.0f, -90.0f, 0.0f)));
    rigid->SetVelocity(kVel);
    rigid->SetAngularVelocity(kSpin);

    BillardStatus status(*rigid);
    EXPECT_EQ(status.name, "Ball_7");
    EXPECT_EQ(status.state(), BillardState::stationary);
    EXPECT_EQ(status.position(), glm::vec3(0.4f, 0.0f, 0.6f));
    // -90 degrees reads as 270, in radians.
    EXPECT_NEAR(status.angular().y, 270.0f * 0.017453292f, 1e-4f);
    EXPECT_NEAR(status.angular().x, 0.0f, 1e-5f);
    EXPECT_EQ(status.velocity(), kVel);
    EXPECT_EQ(status.startAngularVel(), kSpin);
    EXPECT_EQ(status.t(), 0.0f);

    // Zeroes the current values and moves t to 0.1, so the read back has to restore kVel and
    // restart t at 0.
    status.ChangeStatus(glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), 0.1f);
    status.RigidToStatus(*rigid, BillardState::sliding);
    EXPECT_EQ(status.state(), BillardState::sliding);
    EXPECT_EQ(status.velocity(), kVel);
    EXPECT_EQ(status.t(), 0.0f);
}

TEST_F(BillardStatusRigid, PocketedRefusesTheReadBackUntilReset) {
    BillardStatus status("cue", BillardState::pocketed, kPos, kAngles, kVel, kSpin);
    // Only t changes here. A refused read back leaves it at 0.04 and the velocity at kVel, while
    // an accepted one would give 0 and (5, 5, 5).
    status.ChangeStatus(kPos, kAngles, kVel, kSpin, 0.04f);
    rigid->SetVelocity(glm::vec3(5.0f));
    Log::Capture log;
    status.RigidToStatus(*rigid, BillardState::sliding);
    EXPECT_TRUE(log.Contains(Log::Level::Log, "try RigidToStatus But Pocketed"));
    EXPECT_EQ(status.state(), BillardState::pocketed);
    EXPECT_EQ(status.velocity(), kVel);
    EXPECT_EQ(status.t(), 0.04f);

    // Leaving the pocket makes the ball stationary, and from then on the same body velocity is
    // accepted.
    status.ResetPocket();
    EXPECT_EQ(status.state(), BillardState::stationary);
    status.RigidToStatus(*rigid, BillardState::stationary);
    EXPECT_EQ(status.velocity(), glm::vec3(5.0f));
}

TEST(BillardStatus, DebugTextNamesThePhaseAndTheValues) {
    BillardStatus status("white", BillardState::rolling, kPos, kAngles, kVel, kSpin);
    std::string text = status.ToString();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(text.rfind("white state: rolling\n_spend: 0;\ncurrentData: PhysicsData\n", 0), 0u) << text;
    EXPECT_NE(text.find("_velocity: (1.000, 0.000, 2.000);\n"), std::string::npos) << text;
    EXPECT_NE(text.find("_angularVelocity: (3.000, 4.000, 5.000);\n"), std::string::npos) << text;
}

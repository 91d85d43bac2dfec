/*
 * Plays balls inside a small rim in a headless application and checks how they are struck, meet
 * each other and the cushion, are pocketed and are placed again. A test makes its balls through
 * the fixture, gives them a strike or a status, and then advances scene and world together.
 * Contacts are answered during the world's step, so tests that need the speed just before a hit
 * run the two halves themselves and read it in between. Other tests hand in collision reports
 * directly; contacts between balls then take effect only once the batch is answered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/physics/BallContactBatch.h"
#include "game/physics/BillardPhysics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using ZELQ::BillardPhysics;
using ZELQ::BillardState;
using ZELQ::GamePhysics;

namespace {

// A rectangular rim (1 m x 1.8 m, thin upright ribbon) and balls with the shipped settings,
// stepped the way the frame loop does: every FixedUpdate, then the world.
class BallTable : public ::testing::Test {
protected:
    // PlayingSurfaceNeverTouchesABall calls this again to start over. The assignment replaces the
    // whole application, so pointers to balls from before the call must not be used afterwards.
    void SetUp() override {
        app = std::make_unique<Application>(physics_test::Headless());
        physics_test::MakeRibbon(app->scene(), "rim",
                                 {{-0.5f, -0.9f}, {-0.5f, 0.9f}, {0.5f, 0.9f}, {0.5f, -0.9f}}, true);
    }
    BillardPhysics* Ball(const std::string& name, glm::vec3 at) {
        GameObject* go = physics_test::MakeBall(app->scene(), name, at);
        // The radius comes from the settings in force, so the fixture's settings must be in place
        // before a ball is made.
        go->GetComponent<SphereCollider>()->SetRadius(GamePhysics::R());
        auto* p = go->AddComponent<BillardPhysics>();
        EXPECT_TRUE(p->Initialize());
        // With false the ball starts with zero angles; true would give it a tilt that varies from
        // call to call.
        p->InitPosition(at, false);
        return p;
    }
    void FixedStep() {
        app->scene().FixedUpdate();
        app->physics().Step(Time::fixedDeltaTime);
    }
    // The centre must stay one radius away from each side, less a slack of 1e-5 for rounding.
    // Height is not looked at.
    static bool Inside(const glm::vec3& p) {
        float r = GamePhysics::R() - 1e-5f;
        return std::fabs(p.x) <= 0.5f - r && std::fabs(p.z) <= 0.9f - r;
    }
    // Declared before the application, so the settings are in place before SetUp runs and are
    // restored only after the application is gone.
    physics_test::SettingsScope settings{physics_test::ShippedSettings()};
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(BallTable, StrikeIsReadBackOneStepLaterThenRunsToRestInside) {
    BillardPhysics* cue = Ball("cue", {0.0f, 0.0f, -0.6f});
    glm::vec3 v = 4.4f * glm::normalize(glm::vec3(0.3f, 0.0f, 1.0f));
    cue->CueStrike(v, glm::vec3(0.0f));
    // The strike is only pending here. The trigger stays set until the next FixedUpdate takes it
    // up.
    EXPECT_TRUE(cue->powerTrigger());
    EXPECT_EQ(cue->state(), BillardState::sliding);
    FixedStep();
    // The step reads the strike back as the start of the slide, then the world moves the body
    // once with the strike's velocity.
    EXPECT_FALSE(cue->powerTrigger());
    EXPECT_EQ(cue->status()->startPos(), glm::vec3(0.0f, 0.0f, -0.6f));
    EXPECT_EQ(cue->status()->startVel(), v);
    // The z part of the strike is 4.4 / sqrt(1.09) ≈ 4.214, so one step of 0.02 s takes the ball
    // from -0.6 to about -0.516.
    EXPECT_NEAR(cue->position().z, -0.6f + v.z * 0.02f, 1e-6f);
    EXPECT_EQ(cue->state(), BillardState::sliding);

    int steps = 1;
    bool bounced = false;
    // The limit of 3000 steps, a minute of play, ends the loop if the ball never rests; the state
    // check after it then fails.
    while (cue->state() != BillardState::stationary && steps < 3000) {
        FixedStep();
        ++steps;
        // The collision state soon gives way to sliding, so it has to be caught step by step.
        // Without a bounce the run would say little about the ball staying inside.
        bounced = bounced || cue->state() == BillardState::collision;
        ASSERT_TRUE(Inside(cue->position())) << "step " << steps;
    }
    EXPECT_EQ(cue->state(), BillardState::stationary);
    EXPECT_TRUE(bounced);
    EXPECT_TRUE(cue->rigid()->IsSleeping());
}

TEST_F(BallTable, HeadOnHitLeavesTheCueAndPassesNinetyPercent) {
    BillardPhysics* cue = Ball("cue", {0.0f, 0.0f, -0.3f});
    BillardPhysics* object = Ball("object", {0.0f, 0.0f, 0.0f});
    cue->CueStrike({0.0f, 0.0f, 1.5f}, glm::vec3(0.0f));
    for (int i = 0; i < 200; ++i) {
        app->scene().FixedUpdate();
        // Read between the two halves: this step's friction is already taken off, and the hit has
        // not been answered yet.
        glm::vec3 before = cue->velocity();
        app->physics().Step(Time::fixedDeltaTime);
        // The object ball rests until it is struck, so the first step that finds it in another
        // state is the step of the hit.
        if (object->state() == BillardState::stationary) continue;
        EXPECT_EQ(object->state(), BillardState::collision);
        EXPECT_EQ(cue->state(), BillardState::collision);
        EXPECT_NEAR(object->velocity().z, 0.9f * before.z, 1e-5f);
        // The cue ball does not keep the missing tenth. If it arrives at 1.4, the object ball
        // leaves with 1.26 and the cue ball with nothing.
        EXPECT_NEAR(cue->velocity().z, 0.0f, 1e-5f);
        // The balls end the step just touching, neither overlapping nor already apart.
        EXPECT_NEAR(glm::distance(cue->position(), object->position()), 2.0f * GamePhysics::R(), 1e-5f);
        return;
    }
    FAIL() << "the balls never met";
}

TEST_F(BallTable, CushionSendsTheBallBackSlower) {
    BillardPhysics* ball = Ball("ball", {0.2f, 0.0f, 0.7f});
    // A spin of v / R about x is the rolling spin for a speed v along z, so the ball reaches the
    // cushion without slip at the contact point.
    ball->CueStrike({0.0f, 0.0f, 2.0f}, {2.0f / GamePhysics::R(), 0.0f, 0.0f});
    for (int i = 0; i < 100; ++i) {
        app->scene().FixedUpdate();
        float before = ball->velocity().z;
        app->physics().Step(Time::fixedDeltaTime);
        if (ball->state() != BillardState::collision) continue;
        float after = ball->velocity().z;
        EXPECT_LT(after, 0.0f);
        // The ratio compares the speeds on either side of the bounce: a ball arriving at 1.9 must
        // leave at between 1.14 and 1.71.
        EXPECT_GT(-after / before, 0.6f);
        EXPECT_LT(-after / before, 0.9f);
        EXPECT_EQ(ball->velocity().y, 0.0f);
        FixedStep();
        EXPECT_NE(ball->state(), BillardState::collision) << "answered once, then slides away";
        EXPECT_LT(ball->position().z, 0.9f - GamePhysics::R());
        return;
    }
    FAIL() << "the ball never reached the cushion";
}

namespace {
struct StayCase {
    const char* what;
    bool withBall;  // the other object is a ball (else the rim)
    float offset;   // metres beyond touching: centre distance 2R + offset, or point at R + offset
    bool withContacts;
    bool answered;
};
}  // namespace

// Staying and ending reports are answered only while the bodies still touch.
TEST_F(BallTable, StayAndExitReportsAnswerOnlyRealTouches) {
    const StayCase cases[] = {
        {"ball just apart", true, 1e-4f, true, false},
        {"ball touching", true, 0.0f, true, true},
        {"ball without points", true, 0.0f, false, false},
        {"cushion point at R", false, 0.0f, true, true},
        {"cushion point beyond R", false, 1e-4f, true, false},
        {"cushion without points", false, 0.0f, false, false},
    };
    for (const StayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The balls of all cases share one scene, so the case text goes into the name to keep them
        // apart.
        BillardPhysics* ball = Ball(std::string("b_") + c.what, {0.0f, 0.0f, 0.0f});
        // The ball starts out rolling, so finding it in the collision state later can only mean
        // that a report was answered.
        ball->status()->InitStatus(BillardState::rolling, ball->position(), glm::vec3(0.0f),
                                   {0.0f, 0.0f, 1.0f}, {1.0f / GamePhysics::R(), 0.0f, 0.0f}, 0.0f);
        float R = GamePhysics::R();
        Collision report;
        ContactPoint p;
        // The normal points from the other body, which lies towards +z, back to the ball, and so
        // against its motion.
        p.normal = {0.0f, 0.0f, -1.0f};
        if (c.withBall) {
            BillardPhysics* other = Ball(std::string("o_") + c.what, {0.0f, 0.0f, 2.0f * R + c.offset});
            report.gameObject = &other->gameObject();
            // The point stays at R even when the balls are apart, so in these cases only the
            // distance between the centres can tell a touch from a miss.
            p.point = {0.0f, 0.0f, R};
        } else {
            report.gameObject = app->scene().Find("rim");
            // The real rim is at least 0.5 away from this ball. What counts for a cushion is the
            // distance of the reported point from the centre.
            p.point = {0.0f, 0.0f, R + c.offset};
        }
        if (c.withContacts) report.contacts.push_back(p);
        // Ball contacts are answered together once the world has reported the step's contacts.
        ball->OnCollisionStay(report);
        ZELQ::BallContactBatch::Answer();
        EXPECT_EQ(ball->state() == BillardState::collision, c.answered);
        ball->OnCollisionExit(report);  // handled alike
        ZELQ::BallContactBatch::Answer();
        // In the cases not answered, this shows that an exit report is refused as well. In the
        // others the ball was already in the collision state, so it shows only that the exit does
        // not take it out.
        EXPECT_EQ(ball->state() == BillardState::collision, c.answered);
        // The next case puts its ball at the same spot, so this one has to leave play first. The
        // rim stays active because later cases report it again.
        ball->gameObject().SetActive(false);
        if (c.withBall) report.gameObject->SetActive(false);
    }
}

TEST_F(BallTable, PocketedBallRefusesCollisionsUntilPlacedAgain) {
    BillardPhysics* ball = Ball("ball", {0.1f, 0.0f, 0.1f});
    ball->CueStrike({1.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    FixedStep();
    ball->OutPocket();
    EXPECT_EQ(ball->state(), BillardState::pocketed);
    EXPECT_TRUE(ball->rigid()->isKinematic());
    EXPECT_EQ(ball->rigid()->collisionDetectionMode(), CollisionDetectionMode::ContinuousSpeculative);
    // Taken after the pocketing, to show that none of the refused collisions changes the velocity.
    glm::vec3 kept = ball->velocity();
    {
        Log::Capture log;
        ball->CollisionBillard({5.0f, 0.0f, 5.0f});
        EXPECT_TRUE(log.Contains("try CollisionBillard But Pocketed"));
    }
    Collision cushion;
    cushion.gameObject = app->scene().Find("rim");
    ContactPoint p;
    // The normal faces the ball's motion along +x and the point lies at its centre, so the
    // pocketed state is what must turn this report away.
    p.normal = {-1.0f, 0.0f, 0.0f};
    p.point = ball->position();
    cushion.contacts.push_back(p);
    ball->OnCollisionEnter(cushion);
    ball->OnCollisionStay(cushion);
    EXPECT_EQ(ball->state(), BillardState::pocketed);
    EXPECT_EQ(ball->velocity(), kept);
    FixedStep();
    EXPECT_EQ(ball->state(), BillardState::pocketed) << "not evolved";

    // Placing the ball undoes all that pocketing changed: it rests, is moved by physics again and
    // has its former collision detection mode back.
    ball->InitPosition({0.2f, 0.0f, -0.3f}, false);
    EXPECT_EQ(ball->state(), BillardState::stationary);
    EXPECT_FALSE(ball->rigid()->isKinematic());
    EXPECT_EQ(ball->rigid()->collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(ball->position(), glm::vec3(0.2f, 0.0f, -0.3f));
    EXPECT_EQ(ball->eulerAngles(), glm::vec3(0.0f));
    // The tilt differs from call to call, so the range is tried twenty times.
    for (int i = 0; i < 20; ++i) {
        ball->InitPosition({0.2f, 0.0f, -0.3f}, true);
        glm::vec3 e = ball->eulerAngles();
        // Angles read back between 0 and 360, so a tilt of -30 appears as 330. Both ends of the
        // range must therefore be accepted.
        auto within45 = [](float a) { return a <= 45.0f + 1e-3f || a >= 315.0f - 1e-3f; };
        EXPECT_TRUE(within45(e.x) && within45(e.z)) << e.x << " " << e.z;
        EXPECT_TRUE(e.y < 1e-3f || e.y > 360.0f - 1e-3f) << e.y;
    }
}

TEST_F(BallTable, WhiteFixVelCutsAlongAndRaisesAcross) {
    BillardPhysics* ball = Ball("cue", {0.0f, 0.0f, 0.0f});
    // The phase time starts at 0.1, not zero, so that the later check can see it being reset.
    ball->status()->InitStatus(BillardState::rolling, ball->position(), glm::vec3(0.0f), {1.0f, 0.0f, 1.0f},
                               glm::vec3(0.0f), 0.1f);
    // The normal has length 2, but only its direction counts. Along x the speed becomes 1 · (1 -
    // 0.6) = 0.4, and across it 1 · (1 + 0.6 / 2) = 1.3.
    ball->WhiteFixVel({2.0f, 0.0f, 0.0f}, 0.6f);
    EXPECT_NEAR(ball->rigid()->velocity().x, 0.4f, 1e-6f);
    EXPECT_NEAR(ball->rigid()->velocity().z, 1.3f, 1e-6f);
    EXPECT_EQ(ball->state(), BillardState::rolling);
    EXPECT_EQ(ball->status()->t(), 0.0f);
    EXPECT_EQ(ball->velocity(), ball->rigid()->velocity());
    // A zero normal leaves nothing to cut: the whole velocity counts as across.
    ball->WhiteFixVel(glm::vec3(0.0f), 0.6f);
    // The cut of the first call is still in the velocity, so x becomes 0.4 · 1.3 = 0.52.
    EXPECT_NEAR(ball->velocity().x, 0.52f, 1e-6f);
}

// The playing surface is a collider for queries only: a ball rolling over it plays exactly as on
// a table without one.
TEST_F(BallTable, PlayingSurfaceNeverTouchesABall) {
    auto play = [&](bool withSurface) {
        SetUp();
        if (withSurface) {
            GameObject* s = app->scene().CreateObject("surface");
            s->SetLayer(BillardPhysics::SurfaceLayer);
            // The sheet lies at height 0, the height of the ball's centre, so it cuts through the
            // ball all the way. Only the layers keep the two from colliding.
            s->AddComponent<MeshCollider>()->SetMesh(
                {{-0.5f, 0.0f, -0.9f}, {0.5f, 0.0f, -0.9f}, {0.5f, 0.0f, 0.9f}, {-0.5f, 0.0f, 0.9f}},
                {0, 1, 2, 0, 2, 3});
        }
        BillardPhysics* ball = Ball("ball", {0.0f, 0.0f, -0.5f});
        ball->gameObject().SetLayer(BillardPhysics::BallLayer);
        // The strike is soft, about 0.58, so that the ball rests before it reaches the rim; a
        // cushion hit would set collided as well.
        ball->CueStrike({0.3f, 0.0f, 0.5f}, glm::vec3(0.0f));
        bool collided = false;
        for (int i = 0; i < 1000 && ball->state() != BillardState::stationary; ++i) {
            FixedStep();
            collided = collided || ball->state() == BillardState::collision;
        }
        EXPECT_FALSE(collided);
        EXPECT_EQ(ball->state(), BillardState::stationary);
        if (withSurface) {
            RaycastHit hit;
            // The ray looks at the surface layer alone, which proves that the collider is there
            // and can be found by queries although the ball ignored it.
            EXPECT_TRUE(Physics::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 5.0f,
                                         1 << BillardPhysics::SurfaceLayer));
        }
        return ball->position();
    };
    glm::vec3 bare = play(false);
    // The positions are compared exactly, so even a tiny push from the surface would fail the
    // test.
    EXPECT_EQ(play(true), bare);
}

/*
 * Checks the static Physics queries and the trigger reports against one small scene laid out along
 * +z: a ball at 0, a trigger sphere at 0.3 and a wall at 0.5. The query tests cast or overlap from
 * known points, so the expected distances follow from these positions and the radii. The last two
 * tests step the world by hand and compare the events that Recorder components collected. Layers
 * 8, 9 and 10 let a mask pick out ball, trigger or wall.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// A wall across z = 0.5 (layer 10), a ball at the origin (layer 8) and a pocket-like trigger
// sphere at z = 0.3 (layer 9).
class Queries : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so a test may move the ball or add objects
    // without affecting the next.
    void SetUp() override {
        app = std::make_unique<Application>(Headless());
        wall = MakeRibbon(app->scene(), "wall", {{-1.0f, 0.5f}, {1.0f, 0.5f}}, false);
        ball = MakeBall(app->scene(), "ball", {0.0f, 0.0f, 0.0f});
        pocket = app->scene().CreateObject("pocket");
        pocket->SetLayer(9);
        pocket->transform().SetPosition({0.0f, 0.0f, 0.3f});
        auto* s = pocket->AddComponent<SphereCollider>();
        s->SetRadius(0.05f);
        s->SetTrigger(true);
    }
    std::unique_ptr<Application> app;
    // These point into the scene of app and are not deleted here; use them only while app is
    // alive.
    GameObject* wall = nullptr;
    GameObject* ball = nullptr;
    GameObject* pocket = nullptr;
};

}  // namespace

TEST_F(Queries, RaycastFindsTheFirstHitOnTheMask) {
    struct Case {
        const char* what;
        glm::vec3 origin;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expect;  // name hit, or "" for none
        float distance;
    };
    // With the origin at z = -0.5, the ball's near side is 0.5 - kR away, the pocket's 0.75 and
    // the wall 1.0. The "pocket" row uses UseGlobal, so it relies on the global setting letting
    // queries hit triggers. A ray that starts inside the ball passes it by, although its layer is
    // on the mask.
    const Case cases[] = {
        {"ball first",
         {0.0f, 0.0f, -0.5f},
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         "ball",
         0.5f - kR},
        {"ball off the mask",
         {0.0f, 0.0f, -0.5f},
         ~(1 << 8),
         QueryTriggerInteraction::UseGlobal,
         "pocket",
         0.75f},
        {"triggers ignored", {0.0f, 0.0f, -0.5f}, ~(1 << 8), QueryTriggerInteraction::Ignore, "wall", 1.0f},
        {"cushion only", {0.0f, 0.0f, -0.5f}, 1 << 10, QueryTriggerInteraction::Collide, "wall", 1.0f},
        {"starting inside the ball",
         {0.0f, 0.0f, 0.0f},
         1 << 8 | 1 << 10,
         QueryTriggerInteraction::UseGlobal,
         "wall",
         0.5f},
        {"nothing on the mask", {0.0f, 0.0f, -0.5f}, 1 << 3, QueryTriggerInteraction::Collide, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must still come out in world units, not
        // in multiples of the vector.
        bool met = Physics::Raycast(c.origin, {0.0f, 0.0f, 2.0f}, hit, 3.0f, c.mask, c.triggers);
        ASSERT_EQ(met, *c.expect != 0);
        if (!met) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 1e-5f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
        // Wall and pocket have no Rigidbody, so a hit on them must report null.
        EXPECT_EQ(hit.rigidbody, std::string(c.expect) == "ball" ? ball->GetComponent<Rigidbody>() : nullptr);
    }
    RaycastHit hit;
    // The ball's near side is 0.471 away, beyond the 0.4 allowed.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, 1.0f}, hit, 0.4f)) << "short of the ball";
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, 0.0f}, hit)) << "no direction";
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, 1.0f}));
}

TEST_F(Queries, SphereCastStopsAtTouchingDistance) {
    RaycastHit hit;
    // From the ball's own centre: its own sphere is not met; the pocket is, at touching distance.
    ASSERT_TRUE(Physics::SphereCast({0.0f, 0.0f, 0.0f}, kR, {0.0f, 0.0f, 1.0f}, hit, 2.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "pocket");
    // The distance is how far the sphere's centre travels, 0.3 - 0.05 - 0.028575 = 0.221425, while
    // the hit point lies on the pocket's surface at z = 0.25.
    EXPECT_NEAR(hit.distance, 0.3f - 0.05f - kR, 1e-5f);
    EXPECT_NEAR(hit.point.z, 0.25f, 1e-5f);
    // Past the pocket (off the mask) to the wall; a glancing cast meets the wall's end edge.
    ASSERT_TRUE(Physics::SphereCast({0.0f, 0.0f, 0.0f}, kR, {0.0f, 0.0f, 1.0f}, hit, 2.0f, ~(1 << 9)));
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 0.5f - kR, 1e-5f);
    EXPECT_GE(hit.triangleIndex, 0);
    // The wall ends at x = 1, so the centre passes 0.02 beside its edge, less than kR. At touch
    // the normal runs from the edge to the centre, about (0.70, 0, -0.71). At x = 1.03 the gap of
    // 0.03 exceeds kR and the cast misses.
    ASSERT_TRUE(Physics::SphereCast({1.02f, 0.0f, 0.0f}, kR, {0.0f, 0.0f, 1.0f}, hit, 2.0f, 1 << 10));
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-5f);
    EXPECT_LT(hit.normal.z, -0.5f);
    EXPECT_GT(hit.normal.x, 0.5f);
    EXPECT_FALSE(Physics::SphereCast({1.03f, 0.0f, 0.0f}, kR, {0.0f, 0.0f, 1.0f}, hit, 2.0f, 1 << 10));
    // Another ball in the way is met before the pocket.
    MakeBall(app->scene(), "blocker", {0.0f, 0.0f, 0.12f});
    // No physics step runs after the blocker is made, so a query must see a new collider at once.
    ASSERT_TRUE(Physics::SphereCast({0.0f, 0.0f, 0.0f}, kR, {0.0f, 0.0f, 1.0f}, hit, 2.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "blocker");
    EXPECT_NEAR(hit.distance, 0.12f - 2 * kR, 1e-5f);
}

TEST_F(Queries, SphereCastIntoAWallItAlreadyTouches) {
    // Puts the sphere 0.0001 into the wall. A cast towards the wall then reports a hit at distance
    // 0, while one leading away reports none, so a ball resting against a cushion can still be
    // sent off it.
    ball->transform().SetPosition({0.0f, 0.0f, 0.5f - kR + 1e-4f});
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::SphereCast(ball->transform().position(), kR, {0.0f, 0.0f, 1.0f}, hit, 1.0f, 1 << 10));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_FALSE(
        Physics::SphereCast(ball->transform().position(), kR, {0.0f, 0.0f, -1.0f}, hit, 1.0f, 1 << 10))
        << "moving away from it";
}

TEST_F(Queries, OverlapSphereListsWhatItTouches) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    // The sphere spans z = 0 to 0.5 and just reaches the wall's plane without crossing it, so the
    // wall is not listed. The names are compared in order, so the order of the results is checked
    // as well.
    EXPECT_EQ(names(Physics::OverlapSphere({0.0f, 0.0f, 0.25f}, 0.25f)),
              (std::vector<std::string>{"ball", "pocket"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0.0f, 0.0f, 0.45f}, 0.06f)), (std::vector<std::string>{"wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0.0f, 0.0f, 0.25f}, 0.25f, Physics::AllLayers,
                                           QueryTriggerInteraction::Ignore)),
              std::vector<std::string>{"ball"});
    // This setting is shared by all queries that use UseGlobal, so it is put back below for the
    // tests that follow. EXPECT_EQ carries on after a failure, which means the reset is still
    // reached.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(names(Physics::OverlapSphere({0.0f, 0.0f, 0.3f}, 0.01f)), std::vector<std::string>{});
    Physics::SetQueriesHitTriggers(true);
}

// Triggers: a body entering, staying in and leaving a trigger tells both objects; a kinematic
// body moved by a script reports too; a sleeping body is not told every step.
TEST_F(Queries, TriggerEnterStayExit) {
    auto* rp = pocket->AddComponent<Recorder>();
    auto* rb = ball->AddComponent<Recorder>();
    Rigidbody* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity({0.0f, 0.0f, 2.0f});
    // At 2 m/s and 0.02 s a step the ball moves 0.04 each time. Step 6 enters, 7 to 9 stay and 10
    // leaves; step 11 ends at z = 0.44, still short of the wall.
    for (int i = 0; i < 11; ++i) app->physics().Step(kDt);
    // Overlapping while 0.3 - 0.05 - R < z < 0.3 + 0.05 + R: z = 0.24, 0.28, 0.32, 0.36.
    ASSERT_EQ(rp->events, (std::vector<std::string>{"tenter:ball", "tstay:ball", "tstay:ball", "tstay:ball",
                                                    "texit:ball"}));
    EXPECT_EQ(rb->events, (std::vector<std::string>{"tenter:pocket", "tstay:pocket", "tstay:pocket",
                                                    "tstay:pocket", "texit:pocket"}));
    EXPECT_EQ(rp->collisions.size(), 0u) << "triggers never stop or touch a body";

    rp->events.clear();
    body->SetKinematic(true);
    // The body still has its 2 m/s, but while kinematic it must stay exactly where it was put
    // through both steps.
    body->MovePosition({0.0f, 0.0f, 0.3f});
    app->physics().Step(kDt);
    app->physics().Step(kDt);
    EXPECT_EQ(rp->events, (std::vector<std::string>{"tenter:ball", "tstay:ball"}));
    EXPECT_EQ(body->position(), glm::vec3(0.0f, 0.0f, 0.3f)) << "its velocity does not move it";

    rp->events.clear();
    body->SetKinematic(false);
    body->Sleep();
    app->physics().Step(kDt);
    EXPECT_TRUE(rp->events.empty());
    // The body was asleep inside the pocket and got no stay report, yet moving it out must still
    // produce the exit.
    body->MovePosition({0.0f, 0.0f, -0.3f});
    app->physics().Step(kDt);
    EXPECT_EQ(rp->events, std::vector<std::string>{"texit:ball"});
}

// Disabling a collider takes it out of the world at once: no more reports, no exit.
TEST_F(Queries, DisabledColliderLeavesQuietly) {
    auto* rb = ball->AddComponent<Recorder>();
    ball->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 3.0f});
    // At 0.06 a step the ball would pass the touching point z = 0.471 in step 8, so by step 10 it
    // has met the wall and the last report is a stay.
    for (int i = 0; i < 10; ++i) app->physics().Step(kDt);
    ASSERT_FALSE(rb->events.empty());
    EXPECT_EQ(rb->events.back(), "stay:wall");
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    // Cleared after the disable, so an exit from the wall it was touching would show up in the
    // steps below.
    rb->events.clear();
    for (int i = 0; i < 10; ++i) app->physics().Step(kDt);
    EXPECT_TRUE(rb->events.empty());
    EXPECT_GT(ball->transform().position().z, 0.5f) << "nothing stops a body without a collider";
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}, hit, 1.2f, 1 << 8));
}

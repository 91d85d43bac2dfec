#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

struct WallCase {
    float speed;     // m/s
    float angleDeg;  // 0 = straight at the wall
};

class ThinWall : public ::testing::TestWithParam<WallCase> {};

}  // namespace

// A ball driven at a single-sided-thin wall at any speed stops at the wall in the step it gets
// there, is told once, and the normal points from the wall to the ball.
TEST_P(ThinWall, StopsAtFirstContactAndReportsIt) {
    Application app(Headless());
    WallCase c = GetParam();
    MakeRibbon(app.scene(), "wall", {{-10.0f, 0.5f}, {10.0f, 0.5f}}, false);
    float a = glm::radians(c.angleDeg);
    glm::vec3 v(c.speed * std::sin(a), 0.0f, c.speed * std::cos(a));
    GameObject* ball = MakeBall(app.scene(), "ball", {0.0f, 0.0f, 0.0f}, v);
    auto* rec = ball->AddComponent<Recorder>();

    int steps = 0;
    while (rec->events.empty() && steps < 2000) {
        app.physics().Step(kDt);
        ++steps;
        ASSERT_LT(ball->transform().position().z, 0.5f - kR + 1e-5f) << "passed the wall at step " << steps;
    }
    ASSERT_EQ(rec->events, std::vector<std::string>{"enter:wall"});
    // Reaching the wall takes exactly as many steps as the free path needs.
    float path = (0.5f - kR) / v.z;
    EXPECT_EQ(steps, static_cast<int>(std::ceil(path / kDt - 1e-4f)));
    const Collision& hit = rec->collisions[0];
    ASSERT_GE(hit.contactCount(), 1);
    // The deepest point is the one straight ahead (a neighbouring triangle may add a shallower one).
    ContactPoint p = hit.GetContact(0);
    for (const ContactPoint& q : hit.contacts)
        if (q.separation < p.separation) p = q;
    EXPECT_NEAR(p.normal.z, -1.0f, 1e-5f);
    EXPECT_LE(p.separation, 0.0f);
    EXPECT_GT(p.separation, -1e-5f);
    EXPECT_NEAR(p.point.z, 0.5f, 1e-6f);
    EXPECT_LE(glm::length(p.point - ball->transform().position()), kR);
    EXPECT_NEAR(ball->transform().position().z, 0.5f - kR, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThinWall,
                         ::testing::Values(WallCase{0.3f, 0.0f}, WallCase{4.4f, 0.0f}, WallCase{4.4f, 60.0f},
                                           WallCase{4.4f, 85.0f}, WallCase{50.0f, 30.0f},
                                           WallCase{500.0f, 10.0f}));

// Two balls rushing at each other meet at touching distance in the step they meet, however fast.
TEST(Sweep, BallsStopTouchingAndSeeOppositeNormals) {
    for (float speed : {0.5f, 4.4f, 80.0f}) {
        Application app(Headless());
        GameObject* a = MakeBall(app.scene(), "a", {-0.3f, 0.0f, 0.01f}, {speed, 0.0f, 0.0f});
        GameObject* b = MakeBall(app.scene(), "b", {0.3f, 0.0f, 0.0f}, {-speed, 0.0f, 0.0f});
        auto* ra = a->AddComponent<Recorder>();
        auto* rb = b->AddComponent<Recorder>();
        for (int i = 0; i < 200 && ra->events.empty(); ++i) app.physics().Step(kDt);
        ASSERT_EQ(ra->events, std::vector<std::string>{"enter:b"}) << speed;
        ASSERT_EQ(rb->events, std::vector<std::string>{"enter:a"}) << speed;
        float dist = glm::length(a->transform().position() - b->transform().position());
        EXPECT_LE(dist, 2 * kR) << speed;
        EXPECT_GT(dist, 2 * kR - 1e-5f) << speed;
        glm::vec3 na = ra->collisions[0].contacts[0].normal, nb = rb->collisions[0].contacts[0].normal;
        glm::vec3 ab = glm::normalize(a->transform().position() - b->transform().position());
        EXPECT_NEAR(glm::dot(na, ab), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(nb, -ab), 1.0f, 1e-5f);
        EXPECT_EQ(ra->collisions[0].contacts[0].point, rb->collisions[0].contacts[0].point);
        EXPECT_LT(ra->collisions[0].contacts[0].separation, 0.0f);
    }
}

// A fast ball aimed at a resting one in a row of three stops at the first, never jumps it.
TEST(Sweep, FastBallStopsAtTheNearestOfSeveral) {
    Application app(Headless());
    GameObject* cue = MakeBall(app.scene(), "cue", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 40.0f});
    for (int i = 0; i < 3; ++i) {
        GameObject* b = MakeBall(app.scene(), "b" + std::to_string(i), {0.0f, 0.0f, 0.2f + 0.1f * i});
        b->GetComponent<Rigidbody>()->Sleep();
    }
    auto* rec = cue->AddComponent<Recorder>();
    app.physics().Step(kDt);
    ASSERT_EQ(rec->events, std::vector<std::string>{"enter:b0"});
    EXPECT_NEAR(cue->transform().position().z, 0.2f - 2 * kR, 1e-5f);
}

// The world keeps a resting ball where it last saw it until its pose changes: one moved by hand
// (or with its parent) between steps stops a mover at its new place, not the old one.
TEST(Sweep, RestingBallMovedByHandIsMetWhereItNowIs) {
    for (bool byParent : {false, true}) {
        Application app(Headless());
        GameObject* holder = app.scene().CreateObject("holder");
        GameObject* cue = MakeBall(app.scene(), "cue", {0.0f, 0.0f, 0.0f});
        GameObject* b = MakeBall(app.scene(), "b", {0.5f, 0.0f, 0.3f});
        b->transform().SetParent(&holder->transform());
        b->GetComponent<Rigidbody>()->Sleep();
        auto* cueBody = cue->GetComponent<Rigidbody>();
        cueBody->Sleep();
        for (int i = 0; i < 3; ++i) app.physics().Step(kDt);
        if (byParent)
            holder->transform().SetPosition({-0.5f, 0.0f, 0.0f});
        else
            b->transform().SetPosition({0.0f, 0.0f, 0.3f});
        auto* rec = cue->AddComponent<Recorder>();
        cueBody->SetVelocity({0.0f, 0.0f, 40.0f});
        cueBody->WakeUp();
        app.physics().Step(kDt);
        ASSERT_EQ(rec->events, std::vector<std::string>{"enter:b"}) << byParent;
        EXPECT_NEAR(cue->transform().position().z, 0.3f - 2 * kR, 1e-5f) << byParent;
    }
}

// What a moving ball may meet is kept from step to step while nothing about it changes: a resting
// ball moved by hand, or put on a layer that collides, is met once it changes.
TEST(Sweep, KeptObstaclesFollowAMoveOrALayerChange) {
    for (bool byLayer : {false, true}) {
        Application app(Headless());
        GameObject* cue = MakeBall(app.scene(), "cue", {0.0f, 0.0f, 0.0f}, {0.001f, 0.0f, 0.0f});
        GameObject* b =
            MakeBall(app.scene(), "b", {byLayer ? 0.0f : 0.5f, 0.0f, 0.3f}, glm::vec3(0.0f), byLayer ? 9 : 8);
        b->GetComponent<Rigidbody>()->Sleep();
        Physics::IgnoreLayerCollision(8, 9);
        for (int i = 0; i < 3; ++i) app.physics().Step(kDt);
        if (byLayer)
            b->SetLayer(8);
        else
            b->transform().SetPosition({cue->transform().position().x, 0.0f, 0.3f});
        auto* rec = cue->AddComponent<Recorder>();
        cue->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 40.0f});
        app.physics().Step(kDt);
        ASSERT_EQ(rec->events, std::vector<std::string>{"enter:b"}) << byLayer;
        EXPECT_NEAR(cue->transform().position().z, 0.3f - 2 * kR, 1e-5f) << byLayer;
    }
}

// A ball that keeps pushing into a wall stays at it and hears stay every step; once it turns away
// it hears exit, without contact points.
TEST(Reports, EnterStayExit) {
    Application app(Headless());
    MakeRibbon(app.scene(), "wall", {{-1.0f, 0.1f}, {1.0f, 0.1f}}, false);
    GameObject* ball = MakeBall(app.scene(), "ball", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f});
    auto* rec = ball->AddComponent<Recorder>();
    for (int i = 0; i < 6; ++i) app.physics().Step(kDt);
    ASSERT_EQ(rec->events,
              (std::vector<std::string>{"enter:wall", "stay:wall", "stay:wall", "stay:wall", "stay:wall"}));
    EXPECT_NEAR(ball->transform().position().z, 0.1f - kR, 1e-5f);
    ball->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, -1.0f});
    app.physics().Step(kDt);
    ASSERT_EQ(rec->events.back(), "exit:wall");
    EXPECT_EQ(rec->collisions.back().contactCount(), 0);
    app.physics().Step(kDt);
    EXPECT_EQ(rec->events.size(), 6u);
}

// The wall's own components hear the same contact, with the normal pointing at the wall.
TEST(Reports, StaticSideSeesFlippedNormal) {
    Application app(Headless());
    GameObject* wall = MakeRibbon(app.scene(), "wall", {{-1.0f, 0.1f}, {1.0f, 0.1f}}, false);
    auto* rw = wall->AddComponent<Recorder>();
    MakeBall(app.scene(), "ball", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f});
    for (int i = 0; i < 4; ++i) app.physics().Step(kDt);
    ASSERT_FALSE(rw->collisions.empty());
    EXPECT_EQ(rw->events[0], "enter:ball");
    EXPECT_NEAR(rw->collisions[0].contacts[0].normal.z, 1.0f, 1e-5f);
    EXPECT_NE(rw->collisions[0].rigidbody, nullptr);
}

// Balls placed overlapping report a negative separation and come apart.
TEST(Reports, OverlapIsReportedAndPushedApart) {
    Application app(Headless());
    GameObject* a = MakeBall(app.scene(), "a", {0.0f, 0.0f, 0.0f});
    GameObject* b = MakeBall(app.scene(), "b", {kR, 0.0f, 0.0f});
    auto* ra = a->AddComponent<Recorder>();
    a->GetComponent<Rigidbody>()->WakeUp();
    app.physics().Step(kDt);
    ASSERT_EQ(ra->events, std::vector<std::string>{"enter:b"});
    EXPECT_NEAR(ra->collisions[0].contacts[0].separation, -kR, 1e-6f);
    EXPECT_NEAR(glm::length(a->transform().position() - b->transform().position()), 2 * kR, 1e-5f);
}

// Touching within the contact offset reports with a separation >= 0; farther apart nothing.
TEST(Reports, ContactOffsetDecidesTouching) {
    Application app(Headless());
    GameObject* a = MakeBall(app.scene(), "a", {0.0f, 0.0f, 0.0f});
    MakeBall(app.scene(), "near", {2 * kR + 0.00005f, 0.0f, 0.0f});
    MakeBall(app.scene(), "far", {-(2 * kR + 0.001f), 0.0f, 0.0f});
    auto* ra = a->AddComponent<Recorder>();
    a->GetComponent<Rigidbody>()->WakeUp();
    app.physics().Step(kDt);
    ASSERT_EQ(ra->events, std::vector<std::string>{"enter:near"});
    EXPECT_GE(ra->collisions[0].contacts[0].separation, 0.0f);
}

// A moving ball hears what it touches on either side along x: a ball before it and one after, a
// wide static sphere whose range starts far before its own, and a small trigger inside its range.
TEST(Reports, TouchesOnEitherSideAlongXAreAllReported) {
    Application app(Headless());
    const float gap = 2 * kR + 0.00005f;
    MakeBall(app.scene(), "left", {-gap, 0.0f, 0.0f});
    GameObject* mover = MakeBall(app.scene(), "mover", {0.0f, 0.0f, 0.0f});
    MakeBall(app.scene(), "right", {gap, 0.0f, 0.0f});
    const float rockRadius = 0.3f, reach = rockRadius + kR + 0.00005f;
    GameObject* rock = app.scene().CreateObject("rock");
    rock->transform().SetPosition({-0.6f * reach, 0.0f, 0.8f * reach});
    rock->AddComponent<SphereCollider>()->SetRadius(rockRadius);
    GameObject* dot = app.scene().CreateObject("dot");
    dot->transform().SetPosition({0.5f * kR, 0.0f, 0.0f});
    auto* trigger = dot->AddComponent<SphereCollider>();
    trigger->SetRadius(0.1f * kR);
    trigger->SetTrigger(true);
    auto* rec = mover->AddComponent<Recorder>();
    mover->GetComponent<Rigidbody>()->WakeUp();
    app.physics().Step(kDt);
    std::vector<std::string> heard = rec->events;
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"enter:left", "enter:right", "enter:rock", "tenter:dot"}));
}

// Sleeping and kinematic bodies are not moved by their velocity; kinematic ones block nothing.
TEST(Integration, SleepKinematicAndSpin) {
    Application app(Headless());
    GameObject* sleeper = MakeBall(app.scene(), "sleeper", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    sleeper->GetComponent<Rigidbody>()->Sleep();
    GameObject* kin = MakeBall(app.scene(), "kin", {0.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f});
    kin->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* mover = MakeBall(app.scene(), "mover", {-0.5f, 0.0f, 0.5f}, {5.0f, 0.0f, 0.0f});
    auto* spin = mover->GetComponent<Rigidbody>();
    spin->SetMaxAngularVelocity(100.0f);
    spin->SetAngularVelocity({0.0f, 3.14159265f, 0.0f});
    auto* rec = mover->AddComponent<Recorder>();
    for (int i = 0; i < 50; ++i) app.physics().Step(kDt);
    EXPECT_EQ(sleeper->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(kin->transform().position(), glm::vec3(0.0f, 0.0f, 0.5f));
    EXPECT_TRUE(rec->events.empty());  // passed through the kinematic ball
    EXPECT_NEAR(mover->transform().position().x, 4.5f, 1e-4f);
    // Half a turn about y in one second.
    glm::vec3 fwd = mover->transform().forward();
    EXPECT_NEAR(fwd.z, -1.0f, 1e-4f);
    // A new velocity wakes the sleeper.
    sleeper->GetComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
    app.physics().Step(kDt);
    EXPECT_NEAR(sleeper->transform().position().x, 0.02f, 1e-6f);
}

// Ignored layer pairs pass through each other without a word.
TEST(Layers, IgnoredPairsNeitherStopNorReport) {
    Application app(Headless());
    MakeRibbon(app.scene(), "surface", {{-1.0f, 0.1f}, {1.0f, 0.1f}}, false, 0.02f, 11);
    GameObject* ball = MakeBall(app.scene(), "ball", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.4f});
    auto* rec = ball->AddComponent<Recorder>();
    Physics::IgnoreLayerCollision(8, 11);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 8));
    for (int i = 0; i < 10; ++i) app.physics().Step(kDt);
    EXPECT_TRUE(rec->events.empty());
    EXPECT_GT(ball->transform().position().z, 0.8f);
}

// Many balls bouncing at full speed inside a thin closed rim for a long time: none leaves, none
// sinks into another, and two runs give the same bits.
TEST(Sweep, BouncingBallsStayInsideAndApart) {
    auto run = [](uint32_t seed) {
        Application app(Headless());
        MakeRibbon(app.scene(), "rim", Ellipse(0.5f, 0.9f, 300), true);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        std::vector<GameObject*> balls;
        for (int i = 0; i < 16; ++i) {
            glm::vec3 at(0.12f * (i % 4) - 0.18f, 0.0f, 0.12f * (i / 4) - 0.18f);
            float a = 3.14159265f * u(rng);
            balls.push_back(MakeBall(app.scene(), "b" + std::to_string(i), at,
                                     4.4f * glm::vec3(std::cos(a), 0, std::sin(a))));
            balls.back()->AddComponent<Bouncer>();
        }
        for (int step = 0; step < 1500; ++step) {
            app.physics().Step(kDt);
            for (size_t i = 0; i < balls.size(); ++i) {
                glm::vec3 p = balls[i]->transform().position();
                float e = (p.x * p.x) / (0.5f * 0.5f) + (p.z * p.z) / (0.9f * 0.9f);
                EXPECT_LT(e, 1.0f) << "seed " << seed << " ball " << i << " left at step " << step;
                for (size_t j = i + 1; j < balls.size(); ++j)
                    EXPECT_GT(glm::length(p - balls[j]->transform().position()), 2 * kR - 1e-4f)
                        << "seed " << seed << " balls " << i << "," << j << " step " << step;
                if (::testing::Test::HasFailure()) return std::vector<float>{};
            }
        }
        std::vector<float> state;
        for (GameObject* b : balls) {
            glm::vec3 p = b->transform().position(), v = b->GetComponent<Rigidbody>()->velocity();
            state.insert(state.end(), {p.x, p.z, v.x, v.z});
        }
        return state;
    };
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::vector<float> first = run(seed);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, run(seed)) << "seed " << seed;
    }
}

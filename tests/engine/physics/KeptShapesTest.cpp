// The world keeps its shapes from step to step and reads them again only when told of a change
// (a body's role, a collider's flag or size, a layer) or when some transform changed. Each case
// makes one such change between steps to a ball at rest and checks that the next step sees it.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// A cue ball at the origin and a resting ball `b` that the cue, sent along +z, misses by a hair
// (it passes 0.004 m to the side), left a few steps so the world keeps them. The cue creeps
// (awake all along) so that the shot itself changes no role.
struct Miss {
    Application app{Headless()};
    GameObject* cue = MakeBall(app.scene(), "cue", {0.0f, 0.0f, 0.0f});
    GameObject* b = MakeBall(app.scene(), "b", {2 * kR + 0.004f, 0.0f, 0.3f});
    Rigidbody* cueBody = cue->GetComponent<Rigidbody>();

    Miss() {
        b->GetComponent<Rigidbody>()->Sleep();
        cueBody->SetVelocity({0.0f, 0.0f, 1e-6f});
        for (int i = 0; i < 3; ++i) app.physics().Step(kDt);
    }
    /// Sends the cue at 40 m/s along +z for one step; answers what it heard.
    std::vector<std::string> Shoot() {
        auto* rec = cue->AddComponent<Recorder>();
        cueBody->SetVelocity({0.0f, 0.0f, 40.0f});
        app.physics().Step(kDt);
        return rec->events;
    }
};

}  // namespace

// Each change puts `b` in the cue's way (or makes it solid again): the cue stops at it.
TEST(KeptShapes, AChangeToARestingBallIsSeenAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(Miss&)> setUp;   // before the rest steps' end, may be empty
        std::function<void(Miss&)> change;  // between the kept steps and the shot
    };
    const Case cases[] = {
        {"moved by hand", nullptr,
         [](Miss& m) {
             m.b->transform().SetPosition({0.0f, 0.0f, 0.3f});
         }},
        {"grown", nullptr, [](Miss& m) { m.b->GetComponent<SphereCollider>()->SetRadius(kR + 0.006f); }},
        {"centre offset", nullptr,
         [](Miss& m) {
             m.b->GetComponent<SphereCollider>()->SetCenter({-0.006f, 0.0f, 0.0f});
         }},
        {"moved by its parent",
         [](Miss& m) {
             GameObject* holder = m.app.scene().CreateObject("holder");
             m.b->transform().SetParent(&holder->transform());
         },
         [](Miss& m) {
             m.b->transform().parent()->SetPosition({-0.006f, 0.0f, 0.0f});
         }},
        {"re-parented",
         [](Miss& m) {
             GameObject* holder = m.app.scene().CreateObject("holder");
             holder->transform().SetPosition({-0.006f, 0.0f, 0.0f});
         },
         [](Miss& m) { m.b->transform().SetParent(&m.app.scene().Find("holder")->transform(), false); }},
        {"no longer a trigger",
         [](Miss& m) {
             m.b->transform().SetPosition({0.0f, 0.0f, 0.3f});
             m.b->GetComponent<SphereCollider>()->SetTrigger(true);
         },
         [](Miss& m) { m.b->GetComponent<SphereCollider>()->SetTrigger(false); }},
        {"enabled again where it now is",
         [](Miss& m) { m.b->GetComponent<SphereCollider>()->SetEnabled(false); },
         [](Miss& m) {
             m.b->transform().SetPosition({0.0f, 0.0f, 0.3f});
             m.b->GetComponent<SphereCollider>()->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        Miss m;
        if (c.setUp) {
            c.setUp(m);
            for (int i = 0; i < 3; ++i) m.app.physics().Step(kDt);
        }
        c.change(m);
        EXPECT_EQ(m.Shoot(), std::vector<std::string>{"enter:b"}) << c.what;
        EXPECT_LT(m.cue->transform().position().z, 0.3f) << c.what;
    }
}

// And the other way: a ball taken out of the cue's way (turned into a trigger, disabled) lets it
// pass; the control case with no change stops it.
TEST(KeptShapes, ABallTakenOutOfTheWayIsPassed) {
    struct Case {
        const char* what;
        std::function<void(Miss&)> change;
        bool stops;
    };
    const Case cases[] = {
        {"no change", [](Miss&) {}, true},
        {"made a trigger", [](Miss& m) { m.b->GetComponent<SphereCollider>()->SetTrigger(true); }, false},
        {"disabled", [](Miss& m) { m.b->GetComponent<SphereCollider>()->SetEnabled(false); }, false},
        {"object switched off", [](Miss& m) { m.b->SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        Miss m;
        m.b->transform().SetPosition({0.0f, 0.0f, 0.3f});
        for (int i = 0; i < 3; ++i) m.app.physics().Step(kDt);
        c.change(m);
        std::vector<std::string> heard = m.Shoot();
        if (c.stops) {
            EXPECT_EQ(heard, std::vector<std::string>{"enter:b"}) << c.what;
        } else {
            EXPECT_TRUE(heard.empty() || heard == std::vector<std::string>{"tenter:b"}) << c.what;
            EXPECT_NEAR(m.cue->transform().position().z, 0.8f, 1e-5f) << c.what;
        }
    }
}

// Who moves is kept too: a body put to sleep, woken, made kinematic or dynamic again between
// steps moves (or stands) from the next step on.
TEST(KeptShapes, RoleChangesTakeEffectAtTheNextStep) {
    Application app(Headless());
    GameObject* ball = MakeBall(app.scene(), "ball", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    auto x = [&] { return ball->transform().position().x; };
    app.physics().Step(kDt);
    EXPECT_NEAR(x(), 0.02f, 1e-6f);
    body->Sleep();
    app.physics().Step(kDt);
    EXPECT_NEAR(x(), 0.02f, 1e-6f) << "asleep";
    body->WakeUp();
    app.physics().Step(kDt);
    EXPECT_NEAR(x(), 0.04f, 1e-6f) << "woken";
    body->SetKinematic(true);
    app.physics().Step(kDt);
    EXPECT_NEAR(x(), 0.04f, 1e-6f) << "kinematic";
    body->SetKinematic(false);
    app.physics().Step(kDt);
    EXPECT_NEAR(x(), 0.06f, 1e-6f) << "dynamic";
    body->Sleep();
    app.physics().Step(kDt);
    body->SetAngularVelocity({0.0f, 1.0f, 0.0f});  // a spin wakes it as well
    app.physics().Step(kDt);
    EXPECT_NEAR(x(), 0.08f, 1e-6f) << "woken by a spin";
}

// A moving ball that carries an object with a body of its own (asleep, so the world does not
// move it by itself) carries its sphere too: a trigger on the way hears it arrive (seen from the
// step after it was carried, like any pose the world did not set itself).
TEST(KeptShapes, ASphereCarriedByAMovingBallIsFollowed) {
    Application app(Headless());
    GameObject* carrier = MakeBall(app.scene(), "carrier", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    GameObject* rider = MakeBall(app.scene(), "rider", {0.0f, 0.0f, 0.5f}, glm::vec3(0.0f), 9);
    rider->transform().SetParent(&carrier->transform());
    rider->GetComponent<Rigidbody>()->Sleep();
    GameObject* gate = app.scene().CreateObject("gate");
    gate->transform().SetPosition({0.3f, 0.0f, 0.5f});
    auto* trigger = gate->AddComponent<SphereCollider>();
    trigger->SetRadius(0.05f);
    trigger->SetTrigger(true);
    auto* rec = rider->AddComponent<Recorder>();
    for (int i = 0; i < 20 && rec->events.empty(); ++i) app.physics().Step(kDt);
    ASSERT_EQ(rec->events, std::vector<std::string>{"tenter:gate"});
    const float arrives = 0.3f - 0.05f - kR;
    EXPECT_GT(rider->transform().position().x, arrives);
    EXPECT_LT(rider->transform().position().x, arrives + 0.041f);
}

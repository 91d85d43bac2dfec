#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {
std::vector<std::string> StepAndHear(Application& app, Recorder& rec) {
    rec.events.clear();
    app.physics().Step(kDt);
    return rec.events;
}
}  // namespace

// A collider that leaves and joins again gets a new serial, which reorders the reports and makes
// its touching an enter again; the saved membership puts back the order and the touching pairs.
TEST(Membership, RestoreBringsBackTheReportOrderAndTheTouchingPairs) {
    Application app(Headless());
    GameObject* middle = MakeBall(app.scene(), "middle", {0.0f, 0.0f, 0.0f});
    GameObject* a = MakeBall(app.scene(), "a", {2 * kR + 0.00005f, 0.0f, 0.0f});
    MakeBall(app.scene(), "b", {-(2 * kR + 0.00005f), 0.0f, 0.0f});
    auto* rec = middle->AddComponent<Recorder>();
    ASSERT_EQ(StepAndHear(app, *rec), (std::vector<std::string>{"enter:a", "enter:b"}));
    const PhysicsWorld::Membership saved = app.physics().SaveMembership();

    auto* sphere = a->GetComponent<SphereCollider>();
    sphere->SetEnabled(false);
    sphere->SetEnabled(true);
    EXPECT_EQ(StepAndHear(app, *rec), (std::vector<std::string>{"stay:b", "enter:a"}));

    ASSERT_TRUE(app.physics().RestoreMembership(saved));
    EXPECT_EQ(StepAndHear(app, *rec), (std::vector<std::string>{"stay:a", "stay:b"}));

    // A saved collider that has left the world cannot be put back.
    sphere->SetEnabled(false);
    EXPECT_FALSE(app.physics().RestoreMembership(saved));
}

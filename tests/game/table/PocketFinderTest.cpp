/*
 * Checks which targets PocketFinder judges shootable for one pocket, how it weighs them and where
 * it aims. Each test places balls in a headless scene, builds a finder from the pocket, the cue
 * ball and a list of targets, and reads its results straight after construction. No frame is run,
 * so the balls stay where they were put. Blocking balls are not passed in; the finder has to
 * discover them itself.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/balls/Billard.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/GamePhysics.h"
#include "game/table/PocketFinder.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"

namespace {
AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

// Side pocket 2 of the classic table: centre (0.52, 0, 0), facing +x, trigger radius 0.06.
struct FinderOnClassic : ::testing::Test {
    Application app{Headless()};
    TableAtlasSO atlas;
    Table* table = nullptr;
    PocketTrigger* side = nullptr;
    const float R = ZELQ::GamePhysics::R();

    void SetUp() override {
        Template t;
        ASSERT_TRUE(atlas.TryGetValue(1, t));
        table = app.scene().Instantiate(t)->GetComponent<Table>();
        side = table->GetPocketById(2);
        ASSERT_NE(side, nullptr);
    }

    // Balls stay in the scene until destroyed, so a test with several layouts must remove them
    // itself.
    ZELQ::Billard* Ball(int number, float x, float z) {
        GameObject* go = app.scene().CreateObject("Ball_" + std::to_string(number));
        go->SetLayer(ZELQ::BillardPhysics::BallLayer);
        go->AddComponent<Rigidbody>();
        go->AddComponent<SphereCollider>()->SetRadius(R);
        go->AddComponent<ZELQ::BillardPhysics>();
        auto* ball = go->AddComponent<ZELQ::Billard>();
        ball->Init(number, number == 0 ? ZELQ::BillardNormalType::Cue : ZELQ::BillardNormalType::Goal);
        ball->InitPosition({x, 0, z}, false);
        return ball;
    }
};

// One tolerance on the length of the difference, not one per component.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tol) << a.x << " " << a.y << " " << a.z;
}
}  // namespace

TEST_F(FinderOnClassic, StraightShotWeighsOne) {
    ZELQ::Billard* cue = Ball(0, -0.2f, 0);
    ZELQ::Billard* target = Ball(3, 0.2f, 0);
    PocketFinder finder(side, cue, {target});
    ASSERT_EQ(finder.CanShootNumber(), 1);
    EXPECT_EQ(finder.CantShootNumber(), 0);
    // Cue ball, target and pocket all lie on z = 0, so the cut angle is zero and its cosine is 1.
    EXPECT_NEAR(finder.Weights, 1.0f, 1e-5f);
    ExpectNear(finder.canShootTargetLst[0], {1, 0, 0});
    EXPECT_EQ(finder.GetRandomTargetBillard(), target);
}

TEST_F(FinderOnClassic, CutShotsAddTheirCosines) {
    ZELQ::Billard* cue = Ball(0, -0.2f, -0.1f);
    ZELQ::Billard* straight = Ball(3, 0.2f, 0);
    ZELQ::Billard* cut = Ball(4, 0.25f, 0.12f);
    PocketFinder finder(side, cue, {straight, cut});
    ASSERT_EQ(finder.CanShootNumber(), 2);
    // Each cosine is between the target's line to the mouth and the cue ball's line to the ghost.
    const glm::vec3 a = side->position() - side->foward() * side->Radius();
    float expected = 0.0f;
    // Reads each ball from canShootLst, so no order is assumed; canShootTargetLst must match it
    // index by index.
    for (size_t i = 0; i < 2; ++i) {
        glm::vec3 t = finder.canShootLst[i]->transform().position();
        // n points from the mouth to the target, so the ghost, the cue ball's centre at contact,
        // sits 2R further along n. For ball 3, n = (-1, 0, 0) and, with R about 0.0286, g.x = 0.2
        // - 0.057 = 0.143; the cosine is 0.343 / 0.357 = 0.96.
        glm::vec3 n = glm::normalize(t - a);
        glm::vec3 g = t + n * (2.0f * R);
        glm::vec3 u = glm::normalize(cue->transform().position() - g);
        expected += glm::dot(n, u);
        ExpectNear(finder.canShootTargetLst[i], -u, 1e-4f);
    }
    EXPECT_NEAR(finder.Weights, expected, 1e-4f);
    EXPECT_LT(finder.Weights, 2.0f);
}

TEST_F(FinderOnClassic, UnshootableTargets) {
    // The pairs are (x, z). The blockers sit 0.01 and 0.005 off the line of the shot, much less
    // than a ball's radius.
    struct Case {
        const char* name;
        glm::vec2 cue, target;
        std::vector<glm::vec2> others;
    } cases[] = {
        {"cue ball between target and pocket", {0.35f, 0}, {0.2f, 0}, {}},
        {"a ball in the cue ball's way", {-0.3f, 0}, {0.2f, 0}, {{-0.05f, 0.01f}}},
        {"a ball in the target's way", {-0.3f, 0}, {0.1f, 0}, {{0.3f, 0.005f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        ZELQ::Billard* cue = Ball(0, c.cue.x, c.cue.y);
        ZELQ::Billard* target = Ball(3, c.target.x, c.target.y);
        made = {&cue->gameObject(), &target->gameObject()};
        for (auto o : c.others) made.push_back(&Ball(7, o.x, o.y)->gameObject());
        PocketFinder finder(side, cue, {target});
        EXPECT_EQ(finder.CanShootNumber(), 0);
        EXPECT_EQ(finder.CantShootNumber(), 1);
        EXPECT_EQ(finder.Weights, 0.0f);
        EXPECT_TRUE(finder.canShootTargetLst.empty());
        // Balls left behind could block the next layout.
        for (GameObject* go : made) app.scene().DestroyImmediate(go);
    }
}

TEST_F(FinderOnClassic, TargetInsideThePocketSphereIsAimedJustPastItself) {
    ZELQ::Billard* cue = Ball(0, 0.0f, 0.0f);
    ZELQ::Billard* target = Ball(3, 0.49f, 0.0f);  // 0.03 from the centre, inside the sphere
    PocketFinder finder(side, cue, {target});
    ASSERT_EQ(finder.CanShootNumber(), 1);
    EXPECT_NEAR(finder.Weights, 1.0f, 1e-5f);
    ExpectNear(finder.canShootTargetLst[0], {1, 0, 0});
}

TEST_F(FinderOnClassic, RandomAimLandsNearAShootableTarget) {
    ZELQ::Billard* cue = Ball(0, -0.2f, 0);
    ZELQ::Billard* target = Ball(3, 0.2f, 0);
    PocketFinder finder(side, cue, {target});
    ASSERT_EQ(finder.CanShootNumber(), 1);
    PocketFinder::SetSeed(7);
    // A range of 0 to 0 removes the spread. What remains is the target's offset from the cue ball,
    // 0.2 - (-0.2) = 0.4, rather than a table position or a unit direction.
    ExpectNear(finder.GetRandomTargetByDistance(0.0f, 0.0f), {0.4f, 0, 0});
    for (int i = 0; i < 50; ++i) {
        glm::vec3 aim = finder.GetRandomTargetByDistance(0.0f, 4.0f * R);
        EXPECT_LE(glm::length(aim - glm::vec3(0.4f, 0, 0)), 4.0f * R + 1e-5f);
        EXPECT_EQ(aim.y, 0.0f);
    }
    ExpectNear(finder.GetRandomTarget(), {1, 0, 0});
}

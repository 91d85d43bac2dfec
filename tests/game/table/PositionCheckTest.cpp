#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardFactorySO.h"
#include "game/balls/BillardPoolSO.h"
#include "game/balls/BillardShadowFactorySO.h"
#include "game/balls/BillardShadowPoolSO.h"
#include "game/physics/GamePhysics.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PositionCheck.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"
#include "game/table/TableBounds.h"

namespace {
AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

// The classic table on show: rails at x = ±0.5 and z = ±0.9, side pocket 2 at (0.549, 0, 0) with a
// trigger radius of 0.04: a placed ball keeps 1.2 × 0.04 + R = 0.0766 from its centre.
struct PlacementOnClassic : ::testing::Test {
    Application app{Headless()};
    TableAtlasSO atlas;
    Table* table = nullptr;
    float R = ZELQ::GamePhysics::R();
    void SetUp() override {
        Template t;
        ASSERT_TRUE(atlas.TryGetValue(1, t));
        table = app.scene().Instantiate(t)->GetComponent<Table>();
        ASSERT_EQ(Table::Shown(), table);
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tol) << a.x << " " << a.y << " " << a.z;
}
}  // namespace

TEST_F(PlacementOnClassic, LegalSpotsWithoutBalls) {
    struct Case {
        const char* name;
        glm::vec3 spot;
        bool legal;
    } cases[] = {
        {"centre", {0, 0, 0}, true},
        {"near the rail", {0.46f, 0, 0.4f}, true},
        {"on the right rail", {0.5f, 0, 0.4f}, false},
        {"level with the top rail", {0.1f, 0, 0.9f}, false},
        {"outside", {0.7f, 0, 0.0f}, false},
        {"within the side pocket's reach", {0.48f, 0, 0.0f}, false},
        {"just clear of the side pocket", {0.47f, 0, 0.0f}, true},
        {"level with a curve join", {0.2f, 0, -0.06f}, true},
        {"inside a corner pocket's sphere", {0.46f, 0, 0.86f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PositionCheck::IsInTableLegalPosition(c.spot), c.legal) << c.name;
    EXPECT_EQ(PositionCheck::GetOverLapPocket(table->Pockets(), {0.48f, 0, 0}), table->GetPocketById(2));
    EXPECT_EQ(PositionCheck::GetOverLapPocket(table->Pockets(), {0, 0, 0}), nullptr);
    EXPECT_TRUE(PositionCheck::IsLegalBillard(nullptr, {0.7f, 0, 0}));  // the area is not its concern
    EXPECT_FALSE(PositionCheck::IsLegalBillard(nullptr, {0.5f, 0, 0}));

    table->gameObject().SetActive(false);
    EXPECT_EQ(Table::Shown(), nullptr);
    EXPECT_FALSE(PositionCheck::IsInTableLegalPosition({0, 0, 0}));
    EXPECT_FALSE(PositionCheck::IsLegalBillard(nullptr, {0, 0, 0}));
}

TEST_F(PlacementOnClassic, FixingPullsInsideAndOffPockets) {
    Log::Capture log;
    // Outside the right rail: just inside the closest boundary point.
    ExpectNear(PositionCheck::GetFixedBillardPosition({0.8f, 0, 0.4f}), {0.499f, 0, 0.4f});
    // Within the side pocket's reach: onto the clearance circle on the table side.
    PocketTrigger* side = table->GetPocketById(2);
    glm::vec3 fixed = PositionCheck::GetFixedBillardPosition({0.49f, 0, 0.01f});
    ExpectNear(fixed, side->position() - side->foward() * PositionCheck::PocketClearance(*side));
    EXPECT_TRUE(PositionCheck::IsInTableLegalPosition(fixed));
    EXPECT_TRUE(log.Contains("pocket fix at (0.472, 0.000, 0.000)"));
    // Outside behind a corner: pulled in, then off the corner pocket.
    fixed = PositionCheck::GetFixedBillardPosition({0.7f, 0, 1.2f});
    EXPECT_TRUE(PositionCheck::IsInTableLegalPosition(fixed));
    EXPECT_LT(glm::length(fixed - table->GetPocketById(1)->position()), 0.1f);
    // A legal spot stays.
    ExpectNear(PositionCheck::GetFixedBillardPosition({0.1f, 0, 0.2f}), {0.1f, 0, 0.2f});
}

TEST_F(PlacementOnClassic, PullBackStopsShortOfCushionsAndPockets) {
    // From the rail point outward: the cushion is met at once, a ball's radius back inside.
    BoundHit hit = table->bounds()->ClosestPoint({0.7f, 0, 0.4f});
    ExpectNear(hit.fixed_pos, {0.5f - R, 0, 0.4f});
    // Towards the side pocket: stopped a fifth of a radius short of its sphere.
    PocketTrigger* side = table->GetPocketById(2);
    glm::vec3 p = table->bounds()->GetFixedPosition({0.2f, 0, 0}, {1, 0, 0});
    ExpectNear(p, {side->position().x - side->Radius() - 0.2f * R, 0, 0}, 1e-4f);
    // Nothing within two units: unchanged.
    ExpectNear(table->bounds()->GetFixedPosition({3, 0, 3}, {1, 0, 0}), {3, 0, 3});
}

namespace {
// The classic table with balls placed through the ball controller and its pools.
struct PlacementWithBalls : PlacementOnClassic {
    ZELQ::BillardFactorySO ballFactory;
    ZELQ::BillardShadowFactorySO shadowFactory;
    ZELQ::BillardPoolSO ballPool;
    ZELQ::BillardShadowPoolSO shadowPool;
    ZELQ::BillardController* controller = nullptr;

    void SetUp() override {
        PlacementOnClassic::SetUp();
        ballFactory.billardTemplate = ZELQ::BillardFactorySO::StandardTemplate();
        shadowFactory.billardShadowTemplate = ZELQ::BillardShadowFactorySO::StandardTemplate();
        ballPool.SetFactory(&ballFactory);
        shadowPool.SetFactory(&shadowFactory);
        controller = app.scene().CreateObject("BillardController")->AddComponent<ZELQ::BillardController>();
        controller->SetPools(&ballPool, &shadowPool);
        ASSERT_EQ(ZELQ::BillardController::Instance(), controller);
    }
    void TearDown() override {
        if (controller) controller->Recycle();
    }
    ZELQ::Billard* Place(int number, glm::vec3 at) {
        ZELQ::Billard* b = controller->SetGoalBillard(number, at);
        EXPECT_NE(b, nullptr);
        return b;
    }
};
}  // namespace

TEST_F(PlacementWithBalls, SpacingOfTwoPointZeroFiveRadii) {
    ZELQ::Billard* ball = Place(1, {0, 0, 0});
    struct Case {
        float apart;  // in radii
        bool legal;
    } cases[] = {{2.06f, true}, {2.05f, true}, {2.04f, false}, {1.0f, false}, {0.0f, false}};
    for (const Case& c : cases) {
        glm::vec3 spot(0, 0, c.apart * R);
        EXPECT_EQ(PositionCheck::IsInTableLegalPosition(spot), c.legal) << c.apart;
        EXPECT_EQ(PositionCheck::GetOverLapBillard(controller->GetAllBillards(), spot) == ball, !c.legal)
            << c.apart;
        // Moving the ball itself by hand never collides with itself.
        EXPECT_TRUE(PositionCheck::IsLegalBillard(ball, spot)) << c.apart;
    }
    // A hidden or pocketed ball takes no room.
    ball->gameObject().SetActive(false);
    EXPECT_TRUE(PositionCheck::IsInTableLegalPosition({0, 0, R}));
}

TEST_F(PlacementWithBalls, OnTopOfABallMovesAlongZ) {
    Place(1, {0.1f, 0, 0.2f});
    Log::Capture log;
    glm::vec3 fixed = PositionCheck::GetFixedBillardPosition({0.1f, 0, 0.2f});
    ExpectNear(fixed, {0.1f, 0, 0.2f + PositionCheck::BillardSpacing * R});
    EXPECT_TRUE(log.Contains("billard fix at"));
    // Beside a ball: pushed straight away from its centre.
    fixed = PositionCheck::GetFixedBillardPosition({0.1f + R, 0, 0.2f});
    ExpectNear(fixed, {0.1f + PositionCheck::BillardSpacing * R, 0, 0.2f});
}

TEST_F(PlacementWithBalls, PackedTableFallsBackToTheNearestFreeSpot) {
    // Balls 2 R apart over the whole cloth but for a gap of three by three: the fixes chase each
    // other from ball to ball, and only the gap's middle is left legal.
    for (int i = -8; i <= 8; ++i)
        for (int j = -15; j <= 15; ++j)
            if (std::abs(i - 5) > 1 || std::abs(j - 12) > 1) Place(1, {i * 2.0f * R, 0, j * 2.0f * R});
    const glm::vec3 asked(0.05f, 0, 0.3f);
    float nearest = 1e9f;
    for (float x = -0.6f; x <= 0.6f; x += 0.5f * R)
        for (float z = -1.0f; z <= 1.0f; z += 0.5f * R)
            if (PositionCheck::IsInTableLegalPosition({x, 0, z}))
                nearest = std::min(nearest, glm::length(glm::vec3(x, 0, z) - asked));
    ASSERT_LT(nearest, 1.0f);
    Log::Capture log;
    glm::vec3 fixed = PositionCheck::GetFixedBillardPosition(asked);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "GetFixedBillardPosition gave up after 16 passes"));
    EXPECT_TRUE(PositionCheck::IsInTableLegalPosition(fixed));
    EXPECT_LT(glm::length(fixed - asked), nearest + R);
}

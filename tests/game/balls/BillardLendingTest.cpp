// Balls and shadows lent from the pools and returned to them.
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/game/balls/BallsFixture.h"

using namespace ZELQ;
using balls_test::BallsFixture;

// The fixture's SetUp has already run one frame, and no ball has been asked for yet, so both pools
// still hold their full prewarmed stock of ten.
TEST_F(BallsFixture, StartPrewarmsBothPoolsUnderTheirOwnRoots) {
    EXPECT_EQ(pool.AvailableCount(), 10);
    EXPECT_EQ(shadowPool.AvailableCount(), 10);
    GameObject* ballRoot = app.scene().Find("_billard_pool");
    GameObject* shadowRoot = app.scene().Find("_billard_shadow_pool");
    ASSERT_NE(ballRoot, nullptr);
    ASSERT_NE(shadowRoot, nullptr);
    EXPECT_EQ(pool.PoolRoot()->parent(), &ballRoot->transform());
    EXPECT_EQ(shadowPool.PoolRoot()->parent(), &shadowRoot->transform());
}

TEST_F(BallsFixture, PlacedBallIsReadyForPlay) {
    Billard* ball = controller->SetGoalBillard(5, {0.1f, 0.0f, 0.2f});
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Number(), 5);
    EXPECT_EQ(ball->NormalType(), BillardNormalType::Goal);
    EXPECT_TRUE(ball->IsInitialized());
    EXPECT_TRUE(ball->gameObject().activeInHierarchy());
    EXPECT_EQ(ball->gameObject().layer(), 8);
    // The skin's material index follows the ball's number.
    EXPECT_EQ(ball->skin()->mat(), 5);
    EXPECT_EQ(ball->PhysicsState(), BillardState::stationary);
    EXPECT_FALSE(ball->physics()->rigid()->isKinematic());
    EXPECT_TRUE(ball->physics()->Collider()->enabled());
    EXPECT_FLOAT_EQ(ball->physics()->Collider()->radius(), R);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0.1f, 0.0f, 0.2f));
    ASSERT_NE(ball->shadow(), nullptr);
    EXPECT_TRUE(ball->shadow()->gameObject().activeInHierarchy());
    // The shadow tracks the ball's transform by pointer, so it has to be released when the ball
    // goes back to its pool.
    EXPECT_EQ(ball->shadow()->followed(), &ball->transform());

    Billard* obstacle = controller->SetObstacleBillard(7, {-0.1f, 0.0f, 0.2f});
    EXPECT_EQ(obstacle->NormalType(), BillardNormalType::Obstacle);
    EXPECT_EQ(controller->GetGoalBillardLst(), std::vector<Billard*>{ball});
    EXPECT_EQ(controller->GetObstacleBillardLst(), std::vector<Billard*>{obstacle});
    // The combined list holds goal and obstacle balls together, while the two lists above keep
    // them apart by role.
    EXPECT_EQ(controller->GetAllBillardLst(), (std::vector<Billard*>{ball, obstacle}));
}

TEST_F(BallsFixture, RecycleReturnsEveryBallAndShadowForReuse) {
    Billard* cue = Cue({0.0f, 0.0f, -0.5f});
    Billard* goal = controller->SetGoalBillard(1, {0.0f, 0.0f, 0.3f});
    // Kept before the recycle, because the ball no longer knows its shadow afterwards.
    BillardShadow* shadow = goal->shadow();
    // Gives the ball a contact, so that the empty hit list below proves the return cleared it.
    balls_test::BallsFixture::Touch(goal, &cue->gameObject());
    controller->Recycle();

    EXPECT_TRUE(controller->GetAllBillards().empty());
    EXPECT_TRUE(controller->GetGoalBillardLst().empty());
    EXPECT_EQ(controller->GetWhitBillard(), nullptr);
    // Two balls with their shadows were out, leaving eight of each; the recycle brings both pools
    // back to ten.
    EXPECT_EQ(pool.AvailableCount(), 10);
    EXPECT_EQ(shadowPool.AvailableCount(), 10);
    EXPECT_FALSE(goal->gameObject().activeSelf());
    EXPECT_EQ(goal->transform().parent(), pool.PoolRoot());
    EXPECT_EQ(goal->shadow(), nullptr);
    EXPECT_FALSE(shadow->gameObject().activeSelf());
    EXPECT_TRUE(goal->GetHitLst().empty());

    // The pool hands the last returned ball out again, re-initialised for its new role.
    Billard* again = controller->SetObstacleBillard(9, {0.2f, 0.0f, 0.0f});
    EXPECT_EQ(again, goal);
    EXPECT_EQ(again->NormalType(), BillardNormalType::Obstacle);
    EXPECT_EQ(again->skin()->mat(), 9);
    EXPECT_NE(again->shadow(), nullptr);
}

// A missing shadow is logged as an error but must not stop the ball's own return, or the pool
// would lose a ball each time.
TEST_F(BallsFixture, BallReturnedWithoutItsShadowIsStillReturned) {
    Billard* goal = controller->SetGoalBillard(1, {0.0f, 0.0f, 0.3f});
    // Detaches the shadow from the ball without handing it to the shadow pool. It stays out, so
    // that pool ends at 10 - 1 = 9 while the ball pool is full again.
    BillardShadow* taken = goal->ReturnShadow();
    ASSERT_NE(taken, nullptr);
    // The capture has to exist before the recycle to catch its message.
    Log::Capture log;
    controller->Recycle();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Return Billard No Shadow!"));
    EXPECT_FALSE(goal->gameObject().activeSelf());
    EXPECT_EQ(pool.AvailableCount(), 10);
    EXPECT_EQ(shadowPool.AvailableCount(), 9);
}

TEST_F(BallsFixture, SecondShadowReplacesAndDestroysTheFirst) {
    Billard* goal = controller->SetGoalBillard(3, {0.0f, 0.0f, 0.3f});
    // A weak reference can be tested after its object is destroyed, where a plain pointer would
    // dangle.
    WeakRef<BillardShadow> first = goal->shadow();
    BillardShadow* second = shadowPool.Request();
    Log::Capture log;
    goal->SetShadow(second);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "3 billard set billard but already has shadow!!"));
    EXPECT_EQ(goal->shadow(), second);
    EXPECT_EQ(second->followed(), &goal->transform());
    // The replaced shadow is looked for only after a frame has run, which gives its destruction
    // time to take effect.
    app.Frame();
    EXPECT_FALSE(first);
}

TEST_F(BallsFixture, PoolsTakeOnlyTheirOwnKindOfFactory) {
    // Shares the base type the pool's setter accepts, so the mismatch compiles and can only be
    // caught at run time.
    struct OtherBallFactory : FactorySO<Billard> {
        Billard* Create() override { return nullptr; }
    } other;
    BillardPoolSO fresh;
    fresh.SetFactory(&factory);
    EXPECT_EQ(fresh.Factory(), &factory);
    fresh.SetFactory(&other);
    // The refused factory does not leave the earlier one in place; the pool ends up with none.
    EXPECT_EQ(fresh.Factory(), nullptr);

    struct OtherShadowFactory : FactorySO<BillardShadow> {
        BillardShadow* Create() override { return nullptr; }
    } otherShadow;
    BillardShadowPoolSO freshShadows;
    // Here the wrong kind comes first, which shows that a refusal does not keep the pool from
    // taking a proper factory later.
    freshShadows.SetFactory(&otherShadow);
    EXPECT_EQ(freshShadows.Factory(), nullptr);
    freshShadows.SetFactory(&shadowFactory);
    EXPECT_EQ(freshShadows.Factory(), &shadowFactory);
}

// Covers two failures, a factory with no template set and one whose template builds an object
// without the ball component. Both answer null.
TEST_F(BallsFixture, FactoryRefusesATemplateWithoutABall) {
    BillardFactorySO broken;
    broken.name = "broken";
    Log::Capture log;
    EXPECT_EQ(broken.Create(), nullptr);
    broken.billardTemplate = [](Transform* parent) {
        return Scene::Active().CreateObject("NotABall", parent);
    };
    EXPECT_EQ(broken.Create(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "carries no Billard"));
}

/*
 * Checks the life of pooled components: made by a factory, kept idle under a root object, handed
 * out and returned. The fixture joins a pool to a counting factory, so a test can tell a reused
 * member from a new one by its serial or by the count. The factory must be set before the pool is
 * asked for members. The later tests take away the factory, the root or the whole scene and check
 * what the pool still hands out.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/common/ComponentPoolSO.h"
#include "game/common/FactorySO.h"

namespace {
struct Ball : Component {
    int serial = 0;
};

// Serials start at 1 and follow the order of creation, so a member's serial tells which Create
// call made it.
class BallFactory : public FactorySO<Ball> {
public:
    int made = 0;
    Ball* Create() override {
        Ball* b = Scene::Active().CreateObject("Ball")->AddComponent<Ball>();
        b->serial = ++made;
        return b;
    }
};

class OtherFactory : public FactorySO<Ball> {
public:
    Ball* Create() override { return nullptr; }
};

// A concrete pool takes only its own factory type, as the game's pools do.
class BallPool : public ComponentPoolSO<Ball> {
public:
    IFactory<Ball>* Factory() const override { return _factory; }
    // The cast gives null for another factory type, so setting a wrong one also drops the factory
    // set before.
    void SetFactory(IFactory<Ball>* f) override { _factory = dynamic_cast<BallFactory*>(f); }
    BallFactory* _factory = nullptr;
};

class Pools : public testing::Test {
protected:
    void SetUp() override {
        AppConfig c;
        c.headless = true;
        app = std::make_unique<Application>(c);
        pool.name = "BallPool";
        pool.SetFactory(&factory);
    }
    std::unique_ptr<Application> app;
    BallFactory factory;
    BallPool pool;
};
}  // namespace

TEST_F(Pools, PrewarmedMembersGoOutBeforeNewOnesAndTheLastReturnedFirst) {
    pool.Prewarm(3);
    EXPECT_EQ(factory.made, 3);
    EXPECT_EQ(pool.AvailableCount(), 3);
    std::vector<Ball*> out = pool.Request(3);
    EXPECT_EQ(factory.made, 3);
    Ball* fourth = pool.Request();
    EXPECT_EQ(factory.made, 4);
    EXPECT_EQ(fourth->serial, 4);

    // Idle members leave in reverse order of return: out[1] goes in, then out[0], so out[0] comes
    // out first. The list returned below goes in front to back, which leaves out[2] next.
    pool.Return(out[1]);
    pool.Return(out[0]);
    EXPECT_EQ(pool.Request(), out[0]);
    EXPECT_EQ(pool.Request(), out[1]);
    pool.Return(out);
    EXPECT_EQ(pool.Request(), out[2]);
}

TEST_F(Pools, SecondPrewarmIsRefusedWithAWarning) {
    Log::Capture log;
    pool.Prewarm(2);
    pool.Request();
    // Refused as a whole, not topped up to 5: one of the first two is out, one stays idle, and the
    // factory count remains 2.
    pool.Prewarm(5);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Pool BallPool has already been prewarmed."));
    EXPECT_EQ(pool.AvailableCount(), 1);
    EXPECT_EQ(factory.made, 2);
    EXPECT_TRUE(pool.HasBeenPrewarmed());
}

TEST_F(Pools, IdleMembersWaitDeactivatedUnderTheRoot) {
    GameObject* holder = app->scene().CreateObject("Holder");
    pool.SetParent(&holder->transform());
    Transform* root = pool.PoolRoot();
    EXPECT_EQ(root->gameObject().name(), "BallPool");
    EXPECT_EQ(root->parent(), &holder->transform());

    pool.Prewarm(1);
    Ball* b = pool.Request();
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(b->transform().parent(), root);
    GameObject* table = app->scene().CreateObject("Table");
    // Moved away by its user, so that Return has to bring it back under the root.
    b->transform().SetParent(&table->transform());

    pool.Return(b);
    EXPECT_EQ(b->transform().parent(), root);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(pool.PoolRoot(), root);
    EXPECT_EQ(pool.Request(), b);
    EXPECT_TRUE(b->gameObject().activeSelf());
}

TEST_F(Pools, FactoryOfAnotherKindLeavesThePoolWithout) {
    OtherFactory other;
    pool.SetFactory(&other);
    EXPECT_EQ(pool.Factory(), nullptr);
    Log::Capture log;
    EXPECT_EQ(pool.Request(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "BallPool"));
    pool.Prewarm(2);
    EXPECT_EQ(pool.AvailableCount(), 0);
}

TEST_F(Pools, DisablingForgetsIdleMembersAndDropsTheRoot) {
    pool.Prewarm(2);
    WeakRef<Ball> out(pool.Request());
    out->transform().SetParent(nullptr);  // the caller places what it takes
    WeakRef<GameObject> root(&pool.PoolRoot()->gameObject());
    WeakRef<Ball> idle(pool.Request());
    pool.Return(idle.Get());
    pool.OnDisable();
    EXPECT_EQ(pool.AvailableCount(), 0);
    EXPECT_FALSE(pool.HasBeenPrewarmed());
    // Destroyed objects are gone only once a frame has run, so the weak references are read after
    // it.
    app->Frame();
    EXPECT_FALSE(root);
    EXPECT_FALSE(idle);
    EXPECT_TRUE(out);  // handed out: the caller's
    // Works without a warning check because OnDisable cleared the prewarmed mark, which would
    // otherwise refuse this call.
    pool.Prewarm(1);
    EXPECT_EQ(pool.AvailableCount(), 1);
}

TEST_F(Pools, IdleMembersLostWithTheirRootAreNotHandedOut) {
    pool.Prewarm(2);
    app->scene().Clear();  // a scene change takes the root and its idle members
    Ball* b = pool.Request();
    ASSERT_NE(b, nullptr);
    // Serials 1 and 2 were lost with the scene, so 3 shows that the pool skipped them and asked
    // the factory.
    EXPECT_EQ(b->serial, 3);
    EXPECT_NE(pool.PoolRoot(), nullptr);
    EXPECT_EQ(b->transform().parent(), pool.PoolRoot());
}

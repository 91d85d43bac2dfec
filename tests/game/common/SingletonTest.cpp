/*
 * Checks three ways of keeping one instance of a component, which differ in how they treat extra
 * copies and loss. Singleton looks for copies in the scene when asked and makes one if needed;
 * ComponentSingleton keeps the first, removes later ones and is not remade once destroyed;
 * SceneInstance publishes whichever component wakes first. Their state is held per type, so it can
 * outlast a test, and the teardown resets the ComponentSingleton types. Many checks run a frame
 * first, because destruction and start-up take effect there.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/common/ComponentSingleton.h"
#include "game/common/SceneInstance.h"
#include "game/common/Singleton.h"

namespace {
class Headless : public testing::Test {
protected:
    void SetUp() override {
        AppConfig c;
        c.headless = true;
        app = std::make_unique<Application>(c);
    }
    std::unique_ptr<Application> app;
    Scene& scene() { return app->scene(); }
};

// Each of these two types serves a single test, so no other test meets the instance it leaves.
struct SafeArea : Singleton<SafeArea> {};
struct Notch : Singleton<Notch> {};

struct Variants : ComponentSingleton<Variants> {
    static inline int awakened = 0, started = 0, destroyedCalls = 0;
    void SingletonAwakened() override { ++awakened; }
    void SingletonStarted() override { ++started; }
    void SingletonDestroyed() override { ++destroyedCalls; }
};
struct Lonely : ComponentSingleton<Lonely> {};
struct Traced : ComponentSingleton<Traced> {};

struct Manager : Component, SceneInstance<Manager> {
    bool published = false;
    // Publish answers whether this object became the instance; a later one gets false but stays
    // alive.
    void Awake() override { published = Publish(this); }
};

class Singletons : public Headless {
protected:
    // Without the reset, a type marked as destroyed would go on answering null in later tests.
    void TearDown() override {
        Variants::ResetSingletonState();
        Lonely::ResetSingletonState();
        Traced::ResetSingletonState();
    }
};
}  // namespace

TEST_F(Singletons, SingletonWithTwoCopiesDestroysBothAndMakesAThird) {
    GameObject* a = scene().CreateObject("a");
    GameObject* b = scene().CreateObject("b");
    a->AddComponent<SafeArea>();
    b->AddComponent<SafeArea>();
    WeakRef<GameObject> aRef(a), bRef(b);
    Log::Capture log;
    // Asking for the instance triggers the search: with two copies neither is preferred, both are
    // destroyed and a new one is made.
    SafeArea* third = SafeArea::Instance();
    EXPECT_TRUE(log.Contains(
        Log::Level::Error,
        "Class SafeArea exists multiple times in violation of singleton pattern. Destroying all copies"));
    app->Frame();
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(scene().FindObjectsOfType<SafeArea>(), std::vector<SafeArea*>{third});
    EXPECT_EQ(third->gameObject().name(), "SafeArea");
    EXPECT_EQ(SafeArea::Instance(), third);
    scene().Clear();  // kept across scene changes
    EXPECT_EQ(SafeArea::Instance(), third);
}

TEST_F(Singletons, SingletonAdoptsTheOnlyCopyOrMakesOne) {
    Notch* only = scene().CreateObject("whatever")->AddComponent<Notch>();
    // Adoption also renames the object, from "whatever" to the type's name.
    EXPECT_EQ(Notch::Instance(), only);
    EXPECT_EQ(only->gameObject().name(), "Notch");
    // Immediate, so the next Instance call finds no copy and has to make one without a frame in
    // between.
    scene().DestroyImmediate(&only->gameObject());
    Notch* made = Notch::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(scene().Find("Notch"), nullptr);
    // Clears only the stored pointer; the object stays in the scene, so the next call adopts it
    // and makes no second one.
    Notch::SetInstance(nullptr);
    EXPECT_EQ(Notch::Instance(), made);  // found again in the scene
}

TEST_F(Singletons, ComponentSingletonKeepsTheFirstAndRemovesDuplicates) {
    GameObject* first = scene().CreateObject("first");
    Variants* v = first->AddComponent<Variants>();
    GameObject* second = scene().CreateObject("second");
    second->AddComponent<Variants>();
    app->Frame();
    EXPECT_EQ(Variants::Instance(), v);
    EXPECT_EQ(second->GetComponent<Variants>(), nullptr);  // the duplicate component went
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(Variants::awakened, 1);
    EXPECT_EQ(Variants::started, 1);
    EXPECT_TRUE(Variants::IsAwakened());
    EXPECT_TRUE(Variants::IsStarted());
    scene().Clear();
    EXPECT_EQ(Variants::Instance(), v);  // survives scene changes
}

TEST_F(Singletons, ComponentSingletonIsNotRemadeOnceDestroyed) {
    Lonely* made = Lonely::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "__Lonely (Singleton)");
    EXPECT_EQ(Lonely::Instance(), made);
    scene().Destroy(&made->gameObject());
    app->Frame();
    EXPECT_TRUE(Lonely::IsDestroyed());
    EXPECT_EQ(Lonely::Instance(), nullptr);
    // Another singleton type joining the scene does not bring Lonely back.
    scene().CreateObject("late")->AddComponent<Variants>();
    EXPECT_EQ(Lonely::Instance(), nullptr);
}

TEST_F(Singletons, DestroyingADuplicateLeavesTheInstance) {
    // The counter is static, so earlier tests may have left a count in it.
    Variants::destroyedCalls = 0;
    Variants* v = Variants::Instance();
    Variants* dup = scene().CreateObject("dup")->AddComponent<Variants>();
    (void)dup;
    app->Frame();
    EXPECT_EQ(Variants::destroyedCalls, 0);
    EXPECT_FALSE(Variants::IsDestroyed());
    // Removes the real instance, so the hook runs now; the duplicate's removal above left the
    // count at 0.
    scene().Destroy(v);
    app->Frame();
    EXPECT_EQ(Variants::destroyedCalls, 1);
}

TEST_F(Singletons, TraceLinesCarryFrameAndTypeWhenSwitchedOn) {
    Traced* t = Traced::Instance();
    Log::Capture log;
    // PrintTrace is still off, so the message is dropped.
    t->PrintLog("{0} on {1}: ready");
    EXPECT_TRUE(log.Lines().empty());
    t->PrintTrace = true;
    app->RunFrames(2);
    // Two frames give one line, because starting happens once, in frame 1. The messages below
    // carry frame 2.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<b>[1][TRACED] Traced started on __Traced (Singleton) </b>");
    log.Clear();
    t->PrintWarn("{0} on {1}: ready");
    // A lone brace is no valid placeholder; the text has to come through unchanged.
    t->PrintError("unbalanced {");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "<b>[2][TRACED] Traced on __Traced (Singleton): ready </b>");
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Log);
    EXPECT_EQ(log.Lines()[1].text, "<b>[2][TRACED] unbalanced { </b>");
}

TEST_F(Singletons, FirstManagerToWakeIsPublishedUntilDestroyed) {
    GameObject* a = scene().CreateObject("a");
    Manager* first = a->AddComponent<Manager>();
    Manager* second = scene().CreateObject("b")->AddComponent<Manager>();
    EXPECT_TRUE(first->published);
    EXPECT_FALSE(second->published);
    EXPECT_EQ(Manager::Instance(), first);
    scene().Destroy(a);
    app->Frame();
    // The second manager is still alive but is not promoted, as publishing happens only in Awake.
    // The place stays empty until the third one wakes.
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager* third = scene().CreateObject("c")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), third);
}

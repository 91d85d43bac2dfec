/*
 * Checks when the scene calls a component's hooks as objects are created, switched on and off,
 * re-parented and destroyed, both between frames and in the middle of a pass. Recorder writes its
 * hook calls to the shared journal, and a test alternates between an action or a frame and Take,
 * which hands over the lines since the last call and empties the journal. Comparing whole lists
 * shows missing and extra calls as well as the order. Awake and OnEnable run inside the call that
 * causes them, while Start and the update hooks wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace {
std::vector<std::string> journal;

// Writes "<name>.<hook>" for every hook the loop calls.
struct Recorder : Component {
    std::string tagName;
    explicit Recorder(std::string n) : tagName(std::move(n)) {}
    void Note(const char* hook) { journal.push_back(tagName + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        // The journal outlives each test, so lines left by the one before are dropped first.
        journal.clear();
        AppConfig c;
        c.headless = true;
        app = std::make_unique<Application>(c);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
    using Lines = std::vector<std::string>;
    std::unique_ptr<Application> app;
    Scene& scene() { return app->scene(); }
};
}  // namespace

TEST_F(Lifecycle, HooksRunInOrderAcrossTheFirstFrames) {
    scene().CreateObject("a")->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    app->Frame();  // the first 1/60 s frame holds no fixed step yet
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    // Two frames make 0.033 s, past the first 0.02 s step, so FixedUpdate appears here for the
    // first time.
    app->Frame();
    EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* go = scene().CreateObject("a");
    // Must come before AddComponent, which on an active object would run Awake and OnEnable at
    // once.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    app->RunFrames(3);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    app->Frame();
    // Only the first line is compared, since this fourth frame also holds a fixed step and the
    // update hooks after Start.
    EXPECT_EQ(Take().front(), "a.Start");
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildrenWithoutRestarting) {
    GameObject* parent = scene().CreateObject("p");
    parent->AddComponent<Recorder>("p");
    GameObject* child = scene().CreateObject("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    app->Frame();
    Take();

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    // The child keeps its own switch; it is inactive only through its parent, which is why it
    // comes back with it below.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    app->Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(scene().FindObjectOfType<Recorder>(true), nullptr);

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"p.OnEnable", "c.OnEnable"}));
    app->Frame();
    Lines frame = Take();
    // Start belongs to a component's first frame only; enabling it again must not repeat it.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "p.Start"), 0);

    // Moving an active child under an inactive parent disables it too.
    parent->SetActive(false);
    Take();
    GameObject* other = scene().CreateObject("o");
    auto* r = other->AddComponent<Recorder>("o");
    Take();
    other->transform().SetParent(&parent->transform());
    EXPECT_EQ(Take(), (Lines{"o.OnDisable"}));
    EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(Lifecycle, DisabledComponentIsAwakeButGetsNoUpdates) {
    GameObject* go = scene().CreateObject("a");
    auto* r = go->AddComponent<Recorder>("a");
    // AddComponent has already run Awake and OnEnable, so this adds OnDisable; Start has not run
    // yet and waits until the component is enabled again.
    r->SetEnabled(false);
    app->RunFrames(3);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    r->SetEnabled(true);
    app->Frame();
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    GameObject* go = scene().CreateObject("a");
    auto* r = go->AddComponent<Recorder>("a");
    WeakRef<GameObject> goRef(go);
    WeakRef<Recorder> compRef(r);
    app->RunFrames(2);
    Take();

    // Only queues the object: until the end of the next frame it is still found by searches and
    // still gets its updates.
    scene().Destroy(go);
    EXPECT_TRUE(goRef);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), r);
    app->Frame();
    EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    // The references empty themselves when the object is freed, so holders see null in place of a
    // dangling pointer.
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(goRef.Get(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingParentAndChildInOneFrameDestroysEachOnce) {
    // Both orders: the child queued after its parent is freed with the parent.
    for (bool parentFirst : {true, false}) {
        SCOPED_TRACE(parentFirst);
        GameObject* parent = scene().CreateObject("p");
        parent->AddComponent<Recorder>("p");
        GameObject* child = scene().CreateObject("c", &parent->transform());
        child->AddComponent<Recorder>("c");
        app->Frame();
        Take();
        if (parentFirst) {
            scene().Destroy(parent);
            scene().Destroy(child);
        } else {
            scene().Destroy(child);
            scene().Destroy(parent);
        }
        scene().Destroy(parent);  // twice is harmless
        app->Frame();
        Lines lines = Take();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "p.OnDestroy"), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "c.OnDestroy"), 1);
        EXPECT_EQ(scene().ObjectCount(), 0u);
    }
}

TEST_F(Lifecycle, ComponentDestroyedAloneLeavesItsObject) {
    GameObject* go = scene().CreateObject("a");
    auto* keep = go->AddComponent<Recorder>("keep");
    auto* drop = go->AddComponent<Recorder>("drop");
    app->Frame();
    Take();
    scene().Destroy(drop);
    app->Frame();
    Lines lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "drop.OnDestroy"), 1);
    EXPECT_EQ(go->GetComponent<Recorder>(), keep);
    EXPECT_EQ(go->Components().size(), 1u);

    // A component queued for destruction whose object goes at once is not touched again.
    auto* late = go->AddComponent<Recorder>("late");
    scene().Destroy(late);
    // Frees the object and late with it, while late is still in the queue; the next frame has to
    // pass over that entry, or OnDestroy would run twice.
    scene().DestroyImmediate(go);
    app->Frame();
    lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "late.OnDestroy"), 1);
}

TEST_F(Lifecycle, TemplatesBuildIndependentCopies) {
    // A template is a function that builds a fresh object tree under the given parent, so each
    // Instantiate runs it anew and each copy gets its own Shadow.
    Template ball = [this](Transform* parent) {
        GameObject* root = scene().CreateObject("Ball", parent);
        root->AddComponent<Recorder>("ball");
        scene().CreateObject("Shadow", &root->transform());
        return root;
    };
    GameObject* holder = scene().CreateObject("holder");
    GameObject* a = scene().Instantiate(ball, &holder->transform());
    GameObject* b = scene().Instantiate(ball);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    EXPECT_NE(a->transform().Find("Shadow"), b->transform().Find("Shadow"));
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(holder->GetComponentInChildren<Recorder>(), a->GetComponent<Recorder>());
}

namespace {
struct Quiet : Component {};  // no per-frame hooks: the passes leave it out

// Adds a recorder "late" to its object during its first Update.
struct Spawner : Recorder {
    using Recorder::Recorder;
    bool spawned = false;
    void Update() override {
        Recorder::Update();
        if (!spawned) {
            spawned = true;
            // Runs Awake and OnEnable of the new component before returning, in the middle of the
            // Update pass, so the set of components grows while the pass is under way.
            gameObject().AddComponent<Recorder>("late");
        }
    }
};

// Destroys `victim` at once during its FixedUpdate (teardown code may).
struct Destroyer : Component {
    GameObject* victim = nullptr;
    void FixedUpdate() override {
        if (victim) scene().DestroyImmediate(victim);
        // The object is freed by now, and a second FixedUpdate must not destroy it again.
        victim = nullptr;
    }
    Scene& scene() { return gameObject().scene(); }
};
}  // namespace

// The passes keep the order components were made in while hookless ones sit between them and
// others come and go; one made during a pass waits for the next, one destroyed during a pass is
// not called.
TEST_F(Lifecycle, PassesKeepTheirOrderAsComponentsComeAndGo) {
    scene().CreateObject("q")->AddComponent<Quiet>();
    // Made before a, so its FixedUpdate comes before a's in the same pass; the test needs this for
    // a to vanish before its turn.
    auto* killer = scene().CreateObject("k")->AddComponent<Destroyer>();
    GameObject* a = scene().CreateObject("a");
    a->AddComponent<Recorder>("a");
    scene().CreateObject("q2")->AddComponent<Quiet>();
    scene().CreateObject("s")->AddComponent<Spawner>("s");
    Take();
    app->Frame();
    // late wakes inside s.Update but has no Update or LateUpdate in this frame, though the
    // LateUpdate pass starts after it was made; its Start opens the next frame.
    EXPECT_EQ(Take(), (Lines{"a.Start", "s.Start", "a.Update", "s.Update", "late.Awake", "late.OnEnable",
                             "a.LateUpdate", "s.LateUpdate"}));
    app->Frame();
    EXPECT_EQ(Take(), (Lines{"late.Start", "a.FixedUpdate", "s.FixedUpdate", "late.FixedUpdate", "a.Update",
                             "s.Update", "late.Update", "a.LateUpdate", "s.LateUpdate", "late.LateUpdate"}));
    killer->victim = a;
    app->Frame();
    // The two a lines come from within the killer's FixedUpdate; after them a gets no hook,
    // neither in the rest of this pass nor in the later ones.
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy", "s.FixedUpdate", "late.FixedUpdate", "s.Update",
                             "late.Update", "s.LateUpdate", "late.LateUpdate"}));
    scene().CreateObject("b")->AddComponent<Recorder>("b");
    app->Frame();
    EXPECT_EQ(Take(), (Lines{"b.Awake", "b.OnEnable", "b.Start", "s.FixedUpdate", "late.FixedUpdate",
                             "b.FixedUpdate", "s.Update", "late.Update", "b.Update", "s.LateUpdate",
                             "late.LateUpdate", "b.LateUpdate"}));
}

// GetComponent keeps its recent answers; they follow every change of the component list: a
// component added after a miss, the first one destroyed (answered by the next at once, and after
// it is gone), and several types asked in turn.
TEST_F(Lifecycle, GetComponentFollowsTheComponentList) {
    GameObject* go = scene().CreateObject("a");
    // Asking before any component exists makes the answer a miss, which must not outlast the
    // AddComponent below.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Quiet>(), nullptr);
    auto* first = go->AddComponent<Recorder>("first");
    EXPECT_EQ(go->GetComponent<Recorder>(), first);
    EXPECT_EQ(go->GetComponent<Quiet>(), nullptr);
    auto* quiet = go->AddComponent<Quiet>();
    auto* second = go->AddComponent<Spawner>("second");
    EXPECT_EQ(go->GetComponent<Quiet>(), quiet);
    EXPECT_EQ(go->GetComponent<Spawner>(), second);
    // Spawner derives from Recorder, so first and second both match; the one added earlier wins.
    // Asking for Component matches everything and gives first too.
    EXPECT_EQ(go->GetComponent<Recorder>(), first);
    EXPECT_EQ(go->GetComponent<Component>(), first);
    scene().Destroy(first);
    app->Frame();
    // With first gone, second is the earliest Recorder, and quiet, added before it, is now the
    // earliest component of all.
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    EXPECT_EQ(go->GetComponent<Component>(), quiet);
    EXPECT_EQ(go->Components().size(), 3u);  // Spawner made "late" in its first Update
    scene().Destroy(second);
    EXPECT_EQ(go->GetComponent<Recorder>(), second) << "destroyed only at the end of the frame";
    app->Frame();
    EXPECT_EQ(go->GetComponent<Spawner>(), nullptr);
    // The late recorder that second had added is still there and now answers for the type.
    EXPECT_NE(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>(), go->GetComponents<Recorder>().front());
}

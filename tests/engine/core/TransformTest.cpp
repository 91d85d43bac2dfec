/*
 * Pins down the conventions of Transform: how Euler angles in degrees map to rotations and back,
 * how a child's world pose follows from its parent's, and when the pose stamp changes. The first
 * tests work on the static conversions alone. The tree tests share a fixture with a moved, turned
 * and scaled parent and one child, so an error in the order of scale, rotation and translation
 * shows up in the numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// Same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // q and -q give a dot product of 1 and -1, hence the absolute value. For unit quaternions the
    // dot is the cosine of half the angle between them, so 1e-5 allows about half a degree.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

struct EulerCase {
    glm::vec3 in;
    glm::vec3 out;
};
}  // namespace

TEST(Transform, EulerAnglesComeBackInZeroTo360) {
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{30, -120, 200}, {30, 240, 200}},
        {{100, 0, 0}, {80, 180, 180}},  // past the pole x folds back and y, z turn half round
        {{0, 720, 0}, {0, 0, 0}},
        {{359.5f, 0.25f, 0}, {359.5f, 0.25f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "in " << c.in.x << "," << c.in.y << "," << c.in.z);
        glm::vec3 e = Transform::ToEuler(Transform::FromEuler(c.in));
        // The range is half open: a tiny negative angle such as -1e-6 plus 360 rounds to exactly
        // 360 in float and would fail here.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // Compare on the circle so 359.9999 and 0 agree.
        for (int i = 0; i < 3; ++i) {
            float d = std::fmod(std::fabs(e[i] - c.out[i]), 360.0f);
            EXPECT_LT(std::min(d, 360.0f - d), 2e-3f) << "axis " << i << " got " << e[i];
        }
        ExpectSameRotation(Transform::FromEuler(e), Transform::FromEuler(c.in));
    }
}

TEST(Transform, EulerAppliesZThenXThenY) {
    // Each vector and angle set tells a different order apart from Z-X-Y.
    ExpectNear(Transform::FromEuler({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // z first takes +x to +y, then x takes +y to +z. With x first, +x would stay put and z would
    // leave it at +y.
    ExpectNear(Transform::FromEuler({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});
    // x first takes +z to -y, which the turn about y leaves alone. With y first the result would
    // be +x.
    ExpectNear(Transform::FromEuler({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // A positive turn about y takes forward towards +x.
    ExpectNear(Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

// At x = 90 and 270 the y and z turns share one axis, so many y, z pairs give the same rotation.
// That is why the rotations are compared here and not the angles.
TEST(Transform, NearThePoleStaysTheSameRotation) {
    for (float x : {89.9f, 90.0f, 270.0f, 269.99f}) {
        glm::quat q = Transform::FromEuler({x, 40, 25});
        ExpectSameRotation(Transform::FromEuler(Transform::ToEuler(q)), q);
    }
}

class TransformTree : public testing::Test {
protected:
    // Must stay declared before parent and child, whose initialisers create objects in it; members
    // are initialised in declaration order.
    Scene scene{"t"};
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", &parent->transform());
    void SetUp() override {
        parent->transform().SetPosition({1, 2, 3});
        parent->transform().SetEulerAngles({0, 90, 0});
        parent->transform().SetLocalScale(glm::vec3(2));
        child->transform().SetLocalPosition({1, 0, 0});
    }
};

TEST_F(TransformTree, WorldPoseComposesParentScaleRotationAndPosition) {
    Transform& c = child->transform();
    ExpectNear(c.position(), {1, 2, 1});  // (2,0,0) turned 90° about y is (0,0,-2)
    ExpectNear(c.lossyScale(), glm::vec3(2));
    c.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(c.eulerAngles(), {0, 180, 0});
    ExpectNear(c.forward(), {0, 0, -1});

    // The world offset from the parent is (0,0,4). Undoing the 90° turn gives (-4,0,0), and
    // undoing the scale of 2 gives (-2,0,0).
    c.SetPosition({1, 2, 7});
    ExpectNear(c.localPosition(), {-2, 0, 0});
    ExpectNear(c.position(), {1, 2, 7});
    ExpectNear(parent->transform().InverseTransformPoint(c.position()), c.localPosition());
}

TEST_F(TransformTree, SetParentKeepsWorldPoseUnlessAskedNotTo) {
    GameObject* loose = scene.CreateObject("loose");
    Transform& t = loose->transform();
    t.SetPosition({5, 0, 0});
    t.SetEulerAngles({0, 30, 0});
    // By default the local values are recomputed to hold the world pose, so a world scale of 1
    // under a parent scale of 2 becomes a local 0.5.
    t.SetParent(&parent->transform());
    ExpectNear(t.position(), {5, 0, 0});
    ExpectNear(t.eulerAngles(), {0, 30, 0});
    ExpectNear(t.lossyScale(), glm::vec3(1));
    ExpectNear(t.localScale(), glm::vec3(0.5f));
    EXPECT_EQ(parent->transform().GetChild(1), &t);

    // With false the local values stay and the world pose changes instead: the local 0.5 is now
    // the world scale too.
    t.SetParent(nullptr, false);
    ExpectNear(t.localScale(), glm::vec3(0.5f));
    ExpectNear(t.position(), t.localPosition());
    EXPECT_EQ(parent->transform().childCount(), 1);
}

TEST_F(TransformTree, RefusesToParentUnderItsOwnChild) {
    // Accepting this would close a loop in which each is the other's ancestor, so the call must
    // leave both links as they were.
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
}

TEST(Transform, LookAtTurnsForwardToTheTarget) {
    Scene scene{"t"};
    Transform& t = scene.CreateObject("eye")->transform();
    t.SetPosition({1, 0, 1});
    t.LookAt({3, 0, 1});
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.up(), {0, 1, 0});
    ExpectNear(t.eulerAngles(), {0, 90, 0});

    t.LookAt({1, 0, -5});
    ExpectNear(t.eulerAngles(), {0, 180, 0});

    // Straight up leaves no up hint; the turn must still be a clean rotation.
    t.LookAt({1, 10, 1});
    ExpectNear(t.forward(), {0, 1, 0});
    EXPECT_NEAR(glm::length(t.rotation()), 1.0f, 1e-5f);

    glm::quat before = t.rotation();
    // A target at the eye's own position gives no direction to turn to, so the rotation must stay
    // as it was.
    t.LookAt(t.position());
    ExpectSameRotation(t.rotation(), before);
}

// The physics world keeps a resting shape's centre while the stamp holds, so every change that can
// move a world pose must change it: the transform's own setters, an ancestor's, re-parenting.
TEST_F(TransformTree, PoseStampChangesWithAnythingThatMovesTheWorldPose) {
    Transform& c = child->transform();
    Transform& p = parent->transform();
    GameObject* other = scene.CreateObject("other");
    // The entries run in order on the same objects, and later ones rely on earlier ones: "new
    // parent moves" needs the SetParent before it. Give a new entry values that differ from the
    // state it finds, so that the pose really changes.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"SetLocalPosition",
         [&] {
             c.SetLocalPosition({0, 0, 1});
         }},
        {"SetLocalRotation", [&] { c.SetLocalRotation(glm::quat(glm::vec3(0.1f, 0, 0))); }},
        {"SetLocalScale", [&] { c.SetLocalScale(glm::vec3(3)); }},
        {"SetLocalEulerAngles",
         [&] {
             c.SetLocalEulerAngles({0, 10, 0});
         }},
        {"SetPosition",
         [&] {
             c.SetPosition({4, 0, 0});
         }},
        {"SetRotation", [&] { c.SetRotation(glm::quat(glm::vec3(0, 0.2f, 0))); }},
        {"parent SetPosition",
         [&] {
             p.SetPosition({0, 0, 9});
         }},
        {"parent SetLocalScale", [&] { p.SetLocalScale(glm::vec3(0.5f)); }},
        {"SetParent", [&] { c.SetParent(&other->transform()); }},
        {"new parent moves",
         [&] {
             other->transform().SetLocalPosition({2, 0, 0});
         }},
        {"detached", [&] { c.SetParent(nullptr); }},
    };
    for (const auto& [what, change] : changes) {
        uint64_t before = c.poseStamp();
        // Two reads in a row must agree, or the inequality below would hold even if the change did
        // nothing.
        EXPECT_EQ(before, c.poseStamp()) << what;
        change();
        EXPECT_NE(before, c.poseStamp()) << what;
    }
    // Reading the pose or moving an unrelated object leaves it.
    uint64_t now = c.poseStamp();
    (void)c.position();
    // p was c's parent until the SetParent entry, so this also shows that c no longer follows its
    // former parent.
    p.SetPosition({7, 7, 7});
    EXPECT_EQ(now, c.poseStamp());
}

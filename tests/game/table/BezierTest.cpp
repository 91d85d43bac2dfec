/*
 * Checks Bezier curves from single samples up to the linked path built out of them. Control points
 * go into groups, a group turns them into a list of samples, and a path strings the samples of its
 * child groups into nodes that carry distances, neighbours and aim points. Path tests add the
 * groups while the root object is off, because switching it on builds the path. Expected values
 * are worked out by hand or, for the distance lookup, by a plain scan.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/table/BezierGroup.h"
#include "game/table/BezierPathNormal.h"
#include "game/table/BezierUtils.h"

using namespace ZELQBezier;

namespace {

AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

// The points are stored as given, in the space of the group's own object. The offset moves that
// object, so a test can tell local from world positions.
BezierGroup* AddGroup(Scene& scene, Transform* parent, std::vector<glm::vec3> points, int segments,
                      glm::vec3 offset = glm::vec3(0.0f)) {
    GameObject* go = scene.CreateObject("Curve", parent);
    go->transform().SetLocalPosition(offset);
    auto* g = go->AddComponent<BezierGroup>();
    g->SegmentsPerCurve = segments;
    for (auto& p : points) g->m_Controlpoints.push_back({p, 0.0f});
    return g;
}

// A path object switched on only once its children exist, as tables are built.
template <typename PathT>
PathT* BuildPath(Scene& scene, const std::vector<std::vector<glm::vec3>>& curves, int segments,
                 AxisType axis = AxisType::None) {
    GameObject* root = scene.CreateObject("Path");
    root->SetActive(false);
    for (const auto& c : curves) AddGroup(scene, &root->transform(), c, segments);
    auto* path = root->AddComponent<PathT>();
    // Only BezierPathNormal takes an axis. It is set while the object is still off, so that it is
    // in place when activation builds the path.
    if constexpr (std::is_same_v<PathT, BezierPathNormal>) path->SetAxis(axis);
    root->SetActive(true);
    return path;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(BezierSampling, GroupSamplesByControlPointCount) {
    Application app(Headless());
    Scene& scene = app.scene();
    const glm::vec3 a(0, 0, 0), b(1, 0, 2), c(3, 0, 1), d(4, 0, -1), e(2, 1, -3);
    struct Case {
        std::vector<glm::vec3> points;
        glm::vec3 mid;  // the sample at t = 0.5
    };
    const Case cases[] = {
        {{b}, b},
        {{a, b}, (a + b) * 0.5f},
        {{a, b, c}, 0.25f * a + 0.5f * b + 0.25f * c},
        {{a, b, c, d}, 0.125f * a + 0.375f * b + 0.375f * c + 0.125f * d},
        // Degree four: binomial weights 1 4 6 4 1 over 16.
        {{a, b, c, d, e}, (a + 4.0f * b + 6.0f * c + 4.0f * d + e) / 16.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.points.size());
        auto* g = AddGroup(scene, nullptr, k.points, 21);
        // The control points were pushed after the component was added, so the samples are
        // recalculated here before they are read.
        g->RecalculateDrawPoints();
        const auto& pts = g->PathPosLst();
        // One control point has no curve to step along: a single sample comes back although 21
        // were asked for.
        if (k.points.size() == 1) {
            ASSERT_EQ(pts.size(), 1u);
            ExpectNear(pts[0], b);
            continue;
        }
        ASSERT_EQ(pts.size(), 21u);
        ExpectNear(pts.front(), k.points.front());
        ExpectNear(pts.back(), k.points.back());
        // With 21 samples t moves by 1/20, so index 10 is exactly t = 0.5.
        ExpectNear(pts[10], k.mid);
        // A factor of 3 returns 3 * 21 = 63 points, and the group's own list must still hold 21
        // afterwards.
        EXPECT_EQ(g->GetCustomDrawPoints(3).size(), 63u);
        EXPECT_EQ(g->PathPosLst().size(), 21u);
    }
}

TEST(BezierSampling, LineOfTwentyIsEvenAndSingleSampleIsTheStart) {
    auto pts = BezierUtils::GetLineBeizerList({0, 0, 0}, {19, 0, 0}, 20);
    ASSERT_EQ(pts.size(), 20u);
    // Twenty samples have 19 gaps between them, so a line of length 19 puts sample i at x = i,
    // both ends included.
    for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(pts[i].x, static_cast<float>(i));
    // A count of one leaves no gap to divide the curve by; the result must be the start point and
    // not a NaN.
    auto one = BezierUtils::GetThreePowerBeizerList(1, {1, 2, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6});
    ASSERT_EQ(one.size(), 1u);
    ExpectNear(one[0], {1, 2, 3});
    EXPECT_TRUE(BezierUtils::GetBeizerList({}, 5).empty());
}

TEST(BezierSampling, StandardizePosAndTooFewSegments) {
    Application app(Headless());
    auto* g =
        AddGroup(app.scene(), nullptr, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 3, glm::vec3(10, 0, 0));
    // Four control points allow positions from 0 to 3. Values outside are clamped to the nearer
    // end, and a fraction inside, such as 1.5, is kept.
    struct {
        float pos, expected;
    } rows[] = {{-1.0f, 0.0f}, {10.0f, 3.0f}, {1.5f, 1.5f}, {0.0f, 0.0f}};
    for (auto r : rows) EXPECT_FLOAT_EQ(g->StandardizePos(r.pos), r.expected) << r.pos;
    // The fraction is dropped, not rounded: 2.7 picks point 2, local x = 2, and the object's
    // offset of 10 makes it 12.
    ExpectNear(g->EvaluatePosition(2.7f), {12, 0, 0});  // control point 2, in world space

    Log::Capture log;
    g->RecalculateDrawPoints();
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "bezier Group Curve SegmentsPerCurve number less than Control Points"));
    // Three samples for four control points is reported as an error, yet the three samples are
    // still made.
    EXPECT_EQ(g->PathLength(), 3);

    // With a single control point the range shrinks to 0 alone.
    auto* single = AddGroup(app.scene(), nullptr, {{5, 0, 5}}, 4);
    EXPECT_FLOAT_EQ(single->StandardizePos(3.0f), 0.0f);
}

TEST(BezierPathBuild, ChainsGroupsInWorldSpaceWithOpenEnds) {
    Application app(Headless());
    Scene& scene = app.scene();
    GameObject* root = scene.CreateObject("Path");
    root->SetActive(false);
    AddGroup(scene, &root->transform(), {{0, 0, 0}, {3, 0, 0}}, 4);
    AddGroup(scene, &root->transform(), {{0, 0, 0}, {0, 0, 4}}, 3, glm::vec3(3, 0, 0));
    auto* path = root->AddComponent<BezierPath>();
    root->SetActive(true);

    // Four samples at x = 0, 1, 2, 3 are followed by three at z = 0, 2, 4. Indices run on across
    // the groups, and the join point appears twice, as nodes 3 and 4.
    ASSERT_EQ(path->PathLength(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(path->PathNodes[i]->Index, i);
    ExpectNear(path->PathNodes[4]->Position, {3, 0, 0});  // the second group's start, moved by its object
    ExpectNear(path->PathNodes[6]->Position, {3, 0, 4});
    EXPECT_FLOAT_EQ(path->PathNodes[3]->NextDistance, 0.0f);  // groups meet at a repeated point
    // 3 for the first group, 0 across the join and 4 for the second. Node 5 is one step of 2 past
    // the join, hence its start distance of 5.
    EXPECT_FLOAT_EQ(path->PathDistance, 7.0f);
    EXPECT_FLOAT_EQ(path->PathNodes[6]->StartDistance, 7.0f);
    EXPECT_FLOAT_EQ(path->PathNodes[5]->StartDistance, 5.0f);
    EXPECT_FLOAT_EQ(path->nodeSpaceAround, 1.0f);
    EXPECT_EQ(path->PathNodes[6]->nextNode, nullptr);
    EXPECT_EQ(path->PathNodes[0]->preNode, nullptr);
    // The last node aims one unit onward along the last segment.
    ExpectNear(path->PathNodes[6]->AimPos, {3, 0, 5});
    ExpectNear(path->PathNodes[2]->AimPos, path->PathNodes[3]->Position);
    // Lerp stays put on the zero-length join and moves along a real segment.
    ExpectNear(path->PathNodes[3]->Lerp(3.0f), {3, 0, 0});
    // Distance 5.5 lies half a unit past node 5, which starts at 5 with z = 2, so z is 2.5 even
    // though the search starts from index 0.
    ExpectNear(path->GetBezierPathPosition(5.5f, 0).Position, {3, 0, 2.5f});
}

TEST(BezierPathBuild, MeasuresFollowTheClass) {
    Application app(Headless());
    // A rising line: 3 along x, 4 up in y, 12 along z.
    const std::vector<std::vector<glm::vec3>> curves = {{{0, 0, 0}, {3, 4, 12}}};
    auto* plain = BuildPath<BezierPath>(app.scene(), curves, 2);
    auto* flat = BuildPath<BezierPathNormal>(app.scene(), curves, 2, AxisType::Y);
    auto* flatR = BuildPath<BezierPathNormal>(app.scene(), curves, 2, AxisType::YR);
    // The plain path measures in full 3D: the root of 9 + 16 + 144 is 13. With axis Y or YR the
    // rise is left out, giving the root of 9 + 144 = 153.
    EXPECT_FLOAT_EQ(plain->PathDistance, 13.0f);
    EXPECT_FLOAT_EQ(flat->PathDistance, std::sqrt(153.0f));
    EXPECT_FLOAT_EQ(flatR->PathDistance, std::sqrt(153.0f));
    // The 2D distance is taken over x and y, 3 and 4 here, so it still includes the rise that
    // PathDistance leaves out for this axis.
    EXPECT_FLOAT_EQ(flat->PathNodes[0]->NextDistance2D, 5.0f);
    ExpectNear(flat->resetNormal({1, 2, 3}), {1, 0, 3});
}

TEST(BezierPathBuild, IndexByDistanceMatchesAScanFromAnyStart) {
    Application app(Headless());
    // Uneven spacing, with repeated join points.
    auto* path = BuildPath<BezierPathNormal>(app.scene(),
                                             {{{0, 0, 0}, {1, 0, 0}, {1, 0, 3}},
                                              {{1, 0, 3}, {2, 0, 3}},
                                              {{2, 0, 3}, {2, 0, 2}, {6, 0, 2}, {6, 0, 0}}},
                                             9, AxisType::Y);
    const int n = path->PathLength();
    // The reference answer is the last node whose start distance does not exceed d. Nodes at a
    // join share one distance, so the later of the two wins.
    auto scan = [&](float d) {
        int best = 0;
        for (int i = 0; i < n; ++i)
            if (path->PathNodes[i]->StartDistance <= d) best = i;
        return best;
    };
    // Distances outside the path stop at its first or last node.
    EXPECT_EQ(path->GetChangedIndexByDistance(-1.0f, 5), 0);
    EXPECT_EQ(path->GetChangedIndexByDistance(path->PathDistance + 1.0f, 0), n - 1);
    // The start index is only a hint: wherever the search begins, before or after the target or
    // outside the list at -3 and n + 4, the answer must be the same.
    for (float d = 0.01f; d < path->PathDistance; d += path->PathDistance / 97.0f)
        for (int start : {-3, 0, 7, n / 2, n - 1, n + 4})
            EXPECT_EQ(path->GetChangedIndexByDistance(d, start), scan(d))
                << "distance " << d << " from " << start;
}

TEST(BezierPathBuild, ChildWithoutGroupIsReportedAndSkipped) {
    Application app(Headless());
    Scene& scene = app.scene();
    GameObject* root = scene.CreateObject("Path");
    root->SetActive(false);
    AddGroup(scene, &root->transform(), {{0, 0, 0}, {1, 0, 0}}, 2);
    scene.CreateObject("Stray", &root->transform());
    AddGroup(scene, &root->transform(), {{1, 0, 0}, {1, 0, 1}}, 2);
    auto* path = root->AddComponent<BezierPath>();
    // The capture has to exist before the root is switched on, since the error is logged during
    // that build.
    Log::Capture log;
    root->SetActive(true);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "BezierGroup Not Get Yet!!!"));
    // The stray child is left out without ending the build, so the group after it still counts:
    // two groups of two samples make four nodes.
    EXPECT_EQ(path->BezierGroups.size(), 2u);
    EXPECT_EQ(path->PathLength(), 4);
    EXPECT_EQ(BuildPath<BezierPath>(scene, {}, 2)->PathLength(), 0);
    // A path without nodes has no valid index to return, so callers get -1 and must check for it
    // before using the result.
    EXPECT_EQ(BuildPath<BezierPath>(scene, {}, 2)->GetChangedIndexByDistance(1.0f, 0), -1);
}

/*
 * Exercises the table code from asset file to scene object, without a window. A TableAtlasSO turns
 * an id into a Template, which is instantiated into the active scene as a Table with its bounds,
 * pockets and generated meshes; small geometry helpers then compare those meshes with the cushion
 * line. Other tests feed in hand-built JSON, faulty asset files and single components, and the
 * last group works out how the camera frames the table. An Application must be alive wherever
 * scene objects are made, and Resources::Root and the Screen size outlive one, so tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Resources.h"
#include "game/physics/GamePhysics.h"
#include "game/table/CameraAutoFix.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"
#include "game/table/TableBorderGenerator.h"
#include "game/table/TableBounds.h"
#include "game/table/TableSkin.h"
#include "game/table/TableTemplate.h"

namespace {

const int kShippedTables[] = {1, 2, 3, 4};

AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

// Goes the way the game does, from atlas to template to instance in the active scene, so an
// Application must exist first. An id the atlas refuses gives nullptr, which is why callers assert
// on the result before using it.
Table* ShowTable(TableAtlasSO& atlas, int id) {
    Template t;
    if (!atlas.TryGetValue(id, t)) return nullptr;
    return Scene::Active().Instantiate(t)->GetComponent<Table>();
}

// Adds half the cross product's length for each triangle. The sum is unsigned: overlapping or
// flipped triangles add to it and never cancel, so a result equal to the polygon's area also shows
// that the triangles do not overlap.
double MeshArea(const TableMesh& m) {
    double area = 0.0;
    // Written as i + 2 < size because the size is unsigned: size() - 2 would wrap to a huge number
    // for an empty mesh.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        glm::dvec3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]],
                   c = m.vertices[m.triangles[i + 2]];
        area += glm::length(glm::cross(b - a, c - a)) * 0.5;
    }
    return area;
}

// Tells whether p lies in some triangle of the mesh as seen from above. Height is ignored, either
// winding is accepted, and a point on an edge counts as covered.
bool Covers(const TableMesh& m, glm::vec3 p) {
    // The sign tells on which side of the line a-b the point q lies in the xz plane. With a = (0,
    // 0), b = (1, 0) and q = (0, 1) it is 1 * 1 - 0 * 0 = 1; mirrored to q = (0, -1) it is -1.
    auto side = [](glm::vec3 a, glm::vec3 b, glm::vec3 q) {
        return (b.x - a.x) * (q.z - a.z) - (b.z - a.z) * (q.x - a.x);
    };
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        glm::vec3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]],
                  c = m.vertices[m.triangles[i + 2]];
        float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
        // A point inside is on the same side of all three edges. Which sign that is depends on the
        // winding, so both are tried.
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

// Shortest distance from p to the closed line through the nodes, found by trying each segment. The
// modulo adds the segment from the last node back to the first. With no nodes the result stays at
// 1e9.
float DistanceToLine(const std::vector<std::unique_ptr<ZELQBezier::PathNode>>& nodes, glm::vec3 p) {
    float best = 1e9f;
    for (size_t i = 0; i < nodes.size(); ++i) {
        glm::vec3 a = nodes[i]->Position, b = nodes[(i + 1) % nodes.size()]->Position;
        glm::vec3 d = b - a;
        // The nearest point is the projection of p, held between the two ends. For a segment from
        // x = 0 to x = 2 and p at x = 3, t = 6 / 4 is clamped to 1 and the distance is 1. Two
        // nodes at the same place would divide by zero, so they use t = 0; a path whose last node
        // repeats its first has such a segment.
        float t = glm::dot(d, d) > 0 ? std::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(a + d * t - p));
    }
    return best;
}

}  // namespace

// Every shipped table: loads, is closed, is wound so that the inward side of each boundary
// normal is the playing area, and its pockets can swallow a ball.
TEST(ShippedTables, LoadClosedWoundAndPocketsReachable) {
    Application app(Headless());
    TableAtlasSO atlas;
    for (int id : kShippedTables) {
        SCOPED_TRACE("table " + std::to_string(id));
        // Capturing starts before the table is loaded, so an error logged while reading or
        // building it fails the test even when a table comes out.
        Log::Capture log;
        Table* table = ShowTable(atlas, id);
        ASSERT_NE(table, nullptr);
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, Log::Level::Error) << line.text;
        EXPECT_EQ(table->Id(), id);
        const auto& path = *table->bounds()->bezierPath;
        ASSERT_GE(path.BezierGroups.size(), 3u);
        const auto& nodes = path.PathNodes;
        // The loop is closed by repeating the first node at the end. The edge loop below can
        // therefore run to the last node without wrapping round.
        EXPECT_LT(glm::length(nodes.front()->Position - nodes.back()->Position), 1e-5f);
        for (const auto& n : nodes) EXPECT_EQ(n->Position.y, 0.0f);

        const TableBounds& bounds = *table->bounds();
        int edges = 0;
        for (size_t i = 0; i + 1 < nodes.size(); ++i) {
            glm::vec3 a = nodes[i]->Position, b = nodes[i + 1]->Position;
            // The midpoint of such a short edge is less than 0.002 from both ends, so a step of
            // 0.001 off it comes close to the neighbouring edges and says little about this one.
            if (glm::length(b - a) < 0.004f) continue;
            glm::vec3 mid = (a + b) * 0.5f;
            // The midpoint lies on the boundary itself, so a small step against the normal must
            // land in the playing area and the same step along it outside. An edge wound the other
            // way fails both checks.
            BoundHit hit = bounds.ClosestPoint(mid);
            ++edges;
            EXPECT_TRUE(bounds.Contains(mid - hit.normal * 0.001f)) << "edge " << i;
            EXPECT_FALSE(bounds.Contains(mid + hit.normal * 0.001f)) << "edge " << i;
        }
        // Guards the loop above: if nearly all edges were skipped as too short, its checks would
        // pass without testing anything.
        EXPECT_GT(edges, 10);
        EXPECT_TRUE(bounds.Contains({0.01f, 0.0f, 0.013f}));

        // The surface covers the whole playing area and little beyond the cushion line.
        const TableMesh& surface = table->borderGenerator->planeMesh;
        // The grid has about 103 by 146 points, some 15,000 in all. Counting those inside proves
        // that the coverage check really ran: 5000 of them stand for an area of about 0.94.
        int inside = 0;
        for (float x = -0.7f; x <= 0.7f; x += 0.0137f)
            for (float z = -1.0f; z <= 1.0f; z += 0.0137f) {
                glm::vec3 p(x, 0.0f, z);
                bool in = bounds.Contains(p);
                inside += in;
                if (in) {
                    EXPECT_TRUE(Covers(surface, p)) << x << " " << z;
                } else if (Covers(surface, p)) {
                    // The surface may run on under the cushion, but a covered point outside the
                    // playing area has to stay within 0.06 of the line.
                    EXPECT_LT(DistanceToLine(nodes, p), 0.06f) << x << " " << z;
                }
            }
        EXPECT_GT(inside, 5000);

        ASSERT_GE(table->Pockets().size(), 4u);
        for (PocketTrigger* p : table->Pockets()) {
            SCOPED_TRACE("pocket " + std::to_string(p->Id()));
            EXPECT_EQ(table->GetPocketById(p->Id()), p);
            // A ball's centre can reach the pocket's centre, and the mouth faces the table.
            EXPECT_TRUE(bounds.Contains(p->position()));
            // The gap to the cushion line is more than R(), so a ball centred on the pocket does
            // not touch the cushion.
            EXPECT_GT(DistanceToLine(nodes, p->position()), ZELQ::GamePhysics::R());
            // Stepping back against foward() by both radii leaves the pocket and must arrive on
            // the playing area, so foward() points away from the table.
            EXPECT_TRUE(
                bounds.Contains(p->position() - p->foward() * (p->Radius() + ZELQ::GamePhysics::R())));
            EXPECT_LT(p->foward().y, 1e-6f);
        }
        // Removed at once, so that the next table of the loop does not share the scene with this
        // one.
        Scene::Active().DestroyImmediate(&table->gameObject());
    }
}

TEST(TableMeshes, CushionRibbonClosesTheLoop) {
    Application app(Headless());
    TableAtlasSO atlas;
    Table* table = ShowTable(atlas, 1);
    ASSERT_NE(table, nullptr);
    TableBorderGenerator& gen = *table->borderGenerator;
    const size_t n = gen.multiPathNodes.size();
    const TableMesh& m = gen.generateMesh;
    // Each node gives two vertices and the strip that leads to the next node, which is two
    // triangles or six indices. The last node has its strip too, back to the first, hence 6 * n
    // and not 6 * (n - 1).
    ASSERT_EQ(m.vertices.size(), 2 * n);
    ASSERT_EQ(m.triangles.size(), 6 * n);
    const int v = static_cast<int>(m.vertices.size());
    const std::vector<int32_t> closing(m.triangles.end() - 6, m.triangles.end());
    // The last strip joins the last vertex pair to the first. With three nodes v is 6 and the
    // indices are 4, 5, 0 and 1, 0, 5.
    EXPECT_EQ(closing, (std::vector<int32_t>{v - 2, v - 1, 0, 1, 0, v - 1}));
    // An upright wall centred on the line: the pair of vertex i straddles node i.
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 p = gen.multiPathNodes[i]->Position;
        // Even vertices form the lower edge and odd ones the upper, each half of borderWidth from
        // the line. The comparison is exact, so the generator has to compute them in just this
        // way.
        EXPECT_EQ(m.vertices[2 * i], p - glm::vec3(0, gen.borderWidth / 2, 0));
        EXPECT_EQ(m.vertices[2 * i + 1], p + glm::vec3(0, gen.borderWidth / 2, 0));
    }
}

TEST(TableMeshes, SurfaceFanHandlesTwoNodeCurvesAndBulges) {
    Application app(Headless());
    // A triangle of three straight curves: the first only lends its first node.
    nlohmann::json doc = {{"id", 9},
                          {"cushion",
                           {{"curves",
                             {{{"SegmentsPerCurve", 2}, {"controlPoints", {{-1, 0, -1}, {0, 0, 1}}}},
                              {{"SegmentsPerCurve", 2}, {"controlPoints", {{0, 0, 1}, {1, 0, -1}}}},
                              {{"SegmentsPerCurve", 2}, {"controlPoints", {{1, 0, -1}, {-1, 0, -1}}}}}}}}};
    auto data = TableData::FromJson(doc, "fixture");
    ASSERT_TRUE(data);
    auto* gen = TableTemplate::Build(*data, nullptr)->GetComponentInChildren<TableBorderGenerator>();
    // centre, first node, then two vertices and two triangles for each further two-node curve
    EXPECT_EQ(gen->planeMesh.vertices.size(), 6u);
    EXPECT_EQ(gen->planeMesh.triangles.size(), 5u * 3u);
    // The triangle has a base of 2 and a height of 2, so its area is 2. MeshArea never cancels, so
    // a fan that overlapped itself would come out larger.
    EXPECT_NEAR(MeshArea(gen->planeMesh), 2.0, 1e-6);

    // A half disc bulging away from the centre is fanned from its own first node.
    doc["cushion"]["curves"][1] = {{"SegmentsPerCurve", 9},
                                   {"controlPoints", {{0, 0, 1}, {1, 0, 2}, {2, 0, 1}, {1, 0, -1}}}};
    data = TableData::FromJson(doc, "fixture");
    ASSERT_TRUE(data);
    // Set in the document and parsed again, because the value reaches the generator through the
    // TableData that Build receives.
    doc["pointMulti"] = 2;
    data = TableData::FromJson(doc, "fixture");
    ASSERT_TRUE(data);
    gen = TableTemplate::Build(*data, nullptr)->GetComponentInChildren<TableBorderGenerator>();
    // Each curve sampled at twice its rate: 4 + 18 + 4 nodes, two ribbon vertices each.
    EXPECT_EQ(gen->multiPathNodes.size(), 26u);
    EXPECT_EQ(gen->generateMesh.vertices.size(), 52u);
    std::vector<glm::vec3> polygon;
    for (const auto& n : gen->multiPathNodes) polygon.push_back(n->Position);
    // SignedArea2 is halved to get the area, and its sign, which follows the winding, is dropped.
    // The polygon is made of the sampled nodes and not the ideal curve, so the two areas can agree
    // to within rounding.
    EXPECT_NEAR(MeshArea(gen->planeMesh), std::fabs(TableData::SignedArea2(polygon)) * 0.5, 1e-5);
}

TEST(TableMeshes, MissingOrShortPathBuildsNothing) {
    Application app(Headless());
    GameObject* go = app.scene().CreateObject("Border");
    auto* gen = go->AddComponent<TableBorderGenerator>();
    Log::Capture log;
    // No path has been given to the component yet, so generation has to report that and return
    // false.
    EXPECT_FALSE(gen->GeneratePathByMeshInPlayMode());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No Path To Generate"));
    // A path component fresh from AddComponent has no curves, so it falls short of the three nodes
    // needed. The generator logs this and leaves its mesh empty.
    auto* path = app.scene().CreateObject("Path")->AddComponent<ZELQBezier::BezierPathNormal>();
    gen->GeneratePath(path);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Path Nodes Count Not Enough(At Least 3)"));
    EXPECT_TRUE(gen->generateMesh.empty());
}

// Faulty table assets are refused with an error naming the file and the fault.
TEST(TableAssets, FaultyAssetsAreRefused) {
    Application app(Headless());
    namespace fs = std::filesystem;
    // The asset root is shared by the whole process, so it is kept here and restored at the end
    // for the tests that follow.
    const std::string savedRoot = Resources::Root();
    // The process id in the folder's name keeps test processes that run at the same time out of
    // each other's files.
    const fs::path root = fs::temp_directory_path() / ("pp_table_assets_" + std::to_string(::getpid()));
    fs::create_directories(root / "Table");
    auto curve = [](std::vector<std::vector<float>> points) {
        return nlohmann::json{{"SegmentsPerCurve", 4}, {"controlPoints", points}};
    };
    // Three straight curves that run (-1, 1), (1, 1), (0, -1) in x and z and back to the start, in
    // the accepted direction. The "wound the wrong way" case visits the same corners in reverse.
    const nlohmann::json c0 = curve({{-1, 0, 1}, {1, 0, 1}}), c1 = curve({{1, 0, 1}, {0, 0, -1}}),
                         c2 = curve({{0, 0, -1}, {-1, 0, 1}});
    auto table = [&](nlohmann::json curves, nlohmann::json pockets) {
        return nlohmann::json{{"id", 50}, {"cushion", {{"curves", curves}}}, {"pockets", pockets}}.dump();
    };
    const nlohmann::json pocket = {{"id", 0}, {"position", {0, 0, 1}}, {"forward", {0, 0, 1}}};
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        // A part of the message that the single logged error has to contain.
        const char* fault;
    };
    // The huge numbers fail at different stages. 1e39 fits a double but not a float, so it parses
    // and the range check reports it, while 1e400 fits no double, so parsing itself fails and the
    // fault is "not JSON". The "found 2" expected for 2e8 is only the start of the number, so the
    // check does not depend on how the rest is printed.
    const Case cases[] = {
        {"missing", "", "no such asset"},
        {"not JSON", "{\"id\": 50, \"cushion\": [", "not JSON"},
        {"two curves", table({c0, c1}, nlohmann::json::array()), "2 curves, at least 3"},
        {"curve without nodes", table({c0, curve({}), c2}, nlohmann::json::array()), "curve 1 has no nodes"},
        {"pocket without id",
         table({c0, c1, c2}, {pocket, {{"position", {0, 0, 0}}, {"forward", {0, 0, 1}}}}),
         "pocket 1 has no id"},
        {"repeated pocket id", table({c0, c1, c2}, {pocket, pocket}), "repeats id 0"},
        {"wound the wrong way",
         table({curve({{1, 0, 1}, {-1, 0, 1}}), curve({{-1, 0, 1}, {0, 0, -1}}),
                curve({{0, 0, -1}, {1, 0, 1}})},
               nlohmann::json::array()),
         "wound the wrong way"},
        {"one sample per curve",
         table({c0, {{"SegmentsPerCurve", 1}, {"controlPoints", {{1, 0, 1}, {0, 0, -1}}}}, c2},
               nlohmann::json::array()),
         "curve 1 SegmentsPerCurve must be a whole number from 2 to 1000, found 1"},
        {"curve sampled to exhaustion",
         table({c0, {{"SegmentsPerCurve", 2e8}, {"controlPoints", {{1, 0, 1}, {0, 0, -1}}}}, c2},
               nlohmann::json::array()),
         "curve 1 SegmentsPerCurve must be a whole number from 2 to 1000, found 2"},
        {"control point past any table",
         table({c0, {{"controlPoints", {{1, 0, 1}, {1e39, 0, -1}}}}, c2}, nlohmann::json::array()),
         "curve 1 controlPoints[1][0] must be a number from -10 to 10, found 1e+39"},
        {"control point past the double range",
         R"({"id": 50, "cushion": {"curves": [{"controlPoints": [[1e400, 0, 0]]}]}})", "not JSON"},
        {"pocket radius of 1e10",
         table({c0, c1, c2},
               {{{"id", 0}, {"position", {0, 0, 0}}, {"forward", {0, 0, 1}}, {"radius", 1e10}}}),
         "pocket 0 radius must be a number from 0 to 1, found 1"},
        {"layer past 31",
         nlohmann::json{{"id", 50}, {"cushion", {{"layer", 1e10}, {"curves", {c0, c1, c2}}}}}.dump(),
         "cushion layer must be a whole number from 0 to 31"},
        {"colour channel of 300",
         nlohmann::json{{"id", 50}, {"cushion", {{"curves", {c0, c1, c2}}}}, {"pocketColor", {300, 0, 0}}}
             .dump(),
         "pocketColor[0] must be a number from 0 to 1, found 300"},
        {"borderWidth not a number",
         nlohmann::json{{"id", 50}, {"cushion", {{"borderWidth", "wide"}, {"curves", {c0, c1, c2}}}}}.dump(),
         "borderWidth"},
    };
    Resources::SetRoot(root.string());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Without this the file of the case before would still be there, and a case with empty
        // text would read that one.
        fs::remove(root / "Table" / "table_50.json");
        // The stream is a temporary, closed at the end of the statement, so the whole text is on
        // disk before the atlas reads it.
        if (!k.text.empty()) std::ofstream(root / "Table" / "table_50.json") << k.text;
        Log::Capture log;
        // A new atlas for each case starts with an empty cache, so the check on tableDic below
        // sees only what this load left behind.
        TableAtlasSO atlas;
        Template t;
        EXPECT_FALSE(atlas.TryGetValue(50, t));
        EXPECT_FALSE(t);
        EXPECT_TRUE(atlas.tableDic.empty());
        // Exactly one line: a fault is reported once and brings no follow-up messages. It is an
        // ASSERT because the next lines index the first entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
        EXPECT_NE(log.Lines()[0].text.find("table_50"), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(k.fault), std::string::npos) << log.Lines()[0].text;
    }
    // The valid form of the same asset loads.
    std::ofstream(root / "Table" / "table_50.json") << table({c0, c1, c2}, {pocket});
    TableAtlasSO atlas;
    Template t;
    EXPECT_TRUE(atlas.TryGetValue(50, t));
    Resources::SetRoot(savedRoot);
    fs::remove_all(root);
}

TEST(TableAtlas, KeepsOnlyTheLatestTableAndSkins) {
    Application app(Headless());
    TableAtlasSO atlas;
    Template one, again, two, skin;
    ASSERT_TRUE(atlas.TryGetValue(1, one));
    ASSERT_TRUE(atlas.TryGetValue(1, again));
    EXPECT_EQ(atlas.tableDic.size(), 1u);
    // Loading another table replaces the cached one, so the size stays at 1 and the entry for
    // table 1 is gone.
    ASSERT_TRUE(atlas.TryGetValue(2, two));
    EXPECT_EQ(atlas.tableDic.size(), 1u);
    EXPECT_EQ(atlas.tableDic.count(1), 0u);
    Template none;
    Log::Capture log;
    EXPECT_FALSE(atlas.TryGetValue(99, none));
    EXPECT_EQ(atlas.tableDic.count(2), 1u);  // a missing table leaves the cache alone

    ASSERT_TRUE(atlas.TryGetTableSkin(1, 2, skin));
    GameObject* deco = app.scene().Instantiate(skin);
    ASSERT_NE(deco->GetComponent<TableSkin>(), nullptr);
    EXPECT_EQ(deco->GetComponent<TableSkin>()->data.tourId, 2);
    EXPECT_FALSE(deco->GetComponent<TableSkin>()->data.diamonds.empty());
    // Skins are cached by table and then by tour, and only the latest tour of a table is kept:
    // loading 3 drops 2. As with tables, the failed request for 99 below must not push out the
    // entry for 3.
    ASSERT_TRUE(atlas.TryGetTableSkin(1, 3, skin));
    EXPECT_EQ(atlas.tableSkinDic[1].count(2), 0u);
    EXPECT_FALSE(atlas.TryGetTableSkin(1, 99, skin));
    EXPECT_EQ(atlas.tableSkinDic[1].count(3), 1u);
    for (int id : kShippedTables) EXPECT_TRUE(atlas.TryGetTableSkin(id, 1, skin)) << id;
}

TEST(TablePockets, TableForwardsCapturesToItsListener) {
    Application app(Headless());
    TableAtlasSO atlas;
    Table* table = ShowTable(atlas, 1);
    ASSERT_NE(table, nullptr);
    std::vector<int> heard;
    table->GetPocketById(3)->callbackPocket(nullptr);  // no listener yet: nothing happens
    table->SetPocketListener([&](int id, ZELQ::Billard*) { heard.push_back(id); });
    table->GetPocketById(3)->callbackPocket(nullptr);
    table->GetPocketById(0)->callbackPocket(nullptr);
    // In order of capture, and with a single 3: the call made before the listener was set is not
    // kept and delivered later.
    EXPECT_EQ(heard, (std::vector<int>{3, 0}));
    EXPECT_EQ(table->GetPocketById(42), nullptr);
    table->SetLevel(17);
    EXPECT_EQ(table->levelText, "17");
}

TEST(TablePockets, LevelNumberIsDrawnOnTheCloth) {
    Application app(Headless());
    TableAtlasSO atlas;
    Table* table = ShowTable(atlas, 1);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->levelLabel, nullptr);
    EXPECT_FALSE(table->levelLabel->enabled());
    table->SetLevel(7);
    ASSERT_TRUE(table->levelLabel->enabled());
    // The size in world units is the sprite's own size times the object's scale. The height must
    // come out as LevelTextHeight, whatever the size of the picture the digits were drawn into.
    const glm::vec2 one = table->levelLabel->size() * table->levelLabel->transform().lossyScale().x;
    EXPECT_NEAR(one.y, Table::LevelTextHeight, 1e-5f);
    // The digits' ink is in the picture, and a longer number is wider.
    const Texture& tex = *table->levelLabel->sprite->texture;
    int inked = 0;
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) inked += tex.GetPixel(x, y).a > 0.5f;
    EXPECT_GT(inked, 20);
    table->SetLevel(1234);
    // Four digits against one: the width has to grow by more than 2.5 times, so the number is not
    // squeezed into the space of a single digit.
    EXPECT_GT(table->levelLabel->size().x * table->levelLabel->transform().lossyScale().x, 2.5f * one.x);
    EXPECT_TRUE(table->bounds()->Contains(table->levelLabel->transform().position()));
}

TEST(TablePockets, TourStickerLiesOnTheClothAtItsWidth) {
    Application app(Headless());
    TableAtlasSO atlas;
    Table* table = ShowTable(atlas, 3);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->icon, nullptr);
    EXPECT_FALSE(table->icon->enabled());
    table->SetTourSprite(Sprite::FromTexture(Texture::Create(200, 100, Colors::white), 100.0f));
    EXPECT_TRUE(table->icon->enabled());
    // The picture is twice as wide as it is high; the scale must bring its width to StickerWidth
    // whatever its own size is.
    EXPECT_NEAR(table->icon->size().x * table->icon->transform().lossyScale().x, Table::StickerWidth, 1e-5f);
    EXPECT_NEAR(table->icon->transform().up().z, 1.0f, 1e-5f);  // the picture's top faces the far rail
    table->SetTourSprite(nullptr);
    EXPECT_FALSE(table->icon->enabled());
}

TEST(TablePockets, MouthEndsSitOnTheRimFacingTheTable) {
    Application app(Headless());
    GameObject* go = app.scene().CreateObject("Pocket");
    // Kept inactive until the transform, the collider's radius and pocketRange are all set, so the
    // finished values are in place when the pocket is switched on.
    go->SetActive(false);
    go->transform().SetPosition({0.5f, 0.0f, 0.9f});
    go->transform().SetForward(glm::normalize(glm::vec3(1, 0, 1)));
    go->transform().SetLocalScale(glm::vec3(2.0f));
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(0.05f);
    auto* p = go->AddComponent<PocketTrigger>();
    p->pocketRange = 90.0f;
    go->SetActive(true);
    // The collider's radius of 0.05 times the object's scale of 2.
    EXPECT_FLOAT_EQ(p->Radius(), 0.1f);
    // Scaled with the object; a quarter turn apart about the backward axis.
    EXPECT_NEAR(glm::length(p->leftRangePoint), 0.1f, 1e-6f);
    EXPECT_NEAR(glm::dot(p->leftRangePoint, p->rightRangePoint), 0.0f, 1e-6f);
    // The range of 90 degrees is split evenly about the backward direction, 45 to each side.
    // Backward is (-0.707, 0, -0.707), so the ends point along -x and -z, and at a radius of 0.1
    // they are (-0.1, 0, 0) and (0, 0, -0.1), measured from the pocket's centre.
    EXPECT_NEAR(glm::dot(glm::normalize(p->leftRangePoint), -p->foward()), std::cos(0.25f * 3.14159265f),
                1e-5f);
    EXPECT_NEAR(p->leftRangePoint.x, -0.1f, 1e-5f);
    EXPECT_NEAR(p->rightRangePoint.z, -0.1f, 1e-5f);
}

TEST(CameraFit, OrthographicSizeByAspect) {
    // Below an aspect of 0.5625 the view grows taller to keep its width: 1.24 * 0.5625 / 0.5 =
    // 1.395, and divided by 0.45 it is 1.55. From 0.5625 upwards the size stays at 1.24, and an
    // aspect of zero gives that too instead of a division by zero.
    struct {
        float aspect, size;
    } rows[] = {{0.5f, 1.395f}, {0.5625f, 1.24f}, {0.75f, 1.24f}, {0.45f, 1.55f}, {0.0f, 1.24f}};
    for (auto r : rows) EXPECT_NEAR(CameraAutoFix::OrthographicSizeFor(r.aspect), r.size, 1e-5f) << r.aspect;
    Log::Capture log;
    CameraAutoFix::Fit(0.5f, 1.24f);
    EXPECT_TRUE(log.Contains("camera.aspect : 0.5, orthographicSize: 1.395"));
    float w, h;
    CameraAutoFix::ViewSize(1.24f, 0.5625f, w, h);
    // The orthographic size is half the height, so the height is 2 * 1.24 = 2.48 and the width
    // 2.48 * 0.5625 = 1.395.
    EXPECT_NEAR(w, 1.395f, 1e-5f);
    EXPECT_NEAR(h, 2.48f, 1e-5f);
}

TEST(CameraFit, SizesTheCameraItSitsOn) {
    Application app(Headless());
    GameObject* go = app.scene().CreateObject("Camera");
    auto* cam = go->AddComponent<Camera>();
    // A size the fit would not choose, so the check below proves that adding CameraAutoFix changed
    // it, without a frame being run.
    cam->orthographicSize = 5.0f;
    auto* fix = go->AddComponent<CameraAutoFix>();
    const float aspect = cam->aspect();
    ASSERT_GT(aspect, 0.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, CameraAutoFix::OrthographicSizeFor(aspect));
    EXPECT_NEAR(fix->GetViewSize().x, 2.0f * cam->orthographicSize * aspect, 1e-5f);
    EXPECT_NEAR(fix->GetViewSize().y, 2.0f * cam->orthographicSize, 1e-5f);
}

// Placing the view into a part of the screen: the whole screen gives the sizing above centred
// on the table; a part holds the view's corners, centred in its height, across at the screen's
// centre when the part leaves room for it there.
TEST(CameraFit, PlacesTheViewInsideAPartOfTheScreen) {
    for (glm::vec2 screen : {glm::vec2(405, 720), glm::vec2(405, 878), glm::vec2(540, 720)}) {
        CameraAutoFix::Placement whole = CameraAutoFix::PlaceInto(screen, {0, 0, screen.x, screen.y});
        EXPECT_NEAR(whole.orthographicSize, CameraAutoFix::OrthographicSizeFor(screen.x / screen.y), 1e-5f);
        EXPECT_NEAR(glm::length(whole.offset), 0.0f, 1e-6f);
    }
    // In the second row the height decides: 540 pixels high makes the view 540 * 0.5625 = 303.75
    // wide. Centred on the screen at 202.5 it would end at 354.375, past the area's right edge at
    // 341, so its centre moves to 341 - 151.875 = 189.125. In the third the width decides, and the
    // centre is that of the area, 6 + 335 / 2 = 173.5.
    struct {
        glm::vec2 screen;
        glm::vec4 area;
        float centreX;  // where the table's centre shows, pixels
    } rows[] = {
        {{540, 720}, {10, 90, 440, 540}, 270},      // room to spare across: centred on the screen
        {{405, 720}, {6, 90, 335, 540}, 189.125f},  // the column pushes it left
        {{405, 878}, {6, 120, 335, 640}, 173.5f},   // width-bound
    };
    for (const auto& r : rows) {
        Application app(Headless());
        Screen::SetSize(int(r.screen.x), int(r.screen.y));
        GameObject* go = app.scene().CreateObject("Camera");
        // Above the table and looking straight down, so that x runs across the screen and z up it.
        // The two opposite corners below are then the lower left and upper right of the view.
        go->transform().SetPosition({0, 10, 0});
        go->transform().SetEulerAngles({90, 0, 0});
        auto* cam = go->AddComponent<Camera>();
        CameraAutoFix::FitInto(*cam, r.area);
        const glm::vec2 lo(r.area.x, r.area.y), hi = lo + glm::vec2(r.area.z, r.area.w);
        const glm::vec3 corners[] = {{-CameraAutoFix::viewHalfWidth, 0, -CameraAutoFix::viewHalfHeight},
                                     {CameraAutoFix::viewHalfWidth, 0, CameraAutoFix::viewHalfHeight}};
        const glm::vec2 a(cam->WorldToScreenPoint(corners[0])), b(cam->WorldToScreenPoint(corners[1]));
        EXPECT_GE(a.x, lo.x - 0.01f);
        EXPECT_GE(a.y, lo.y - 0.01f);
        EXPECT_LE(b.x, hi.x + 0.01f);
        EXPECT_LE(b.y, hi.y + 0.01f);
        // It fills the area one way or the other.
        EXPECT_NEAR(std::max((b.x - a.x) / r.area.z, (b.y - a.y) / r.area.w), 1.0f, 1e-4f);
        const glm::vec2 centre(cam->WorldToScreenPoint({0, 0, 0}));
        EXPECT_NEAR(centre.x, r.centreX, 0.01f);
        EXPECT_NEAR(centre.y, r.area.y + r.area.w * 0.5f, 0.01f);
    }
    // The size set for the last row would otherwise stay in force for later tests.
    Screen::SetSize(405, 720);
}

// The drawn bands lie outside the playing area and surround it.
TEST(TableMeshes, CushionTopAndRailBandsLieOutside) {
    Application app(Headless());
    TableAtlasSO atlas;
    for (int id : kShippedTables) {
        SCOPED_TRACE(id);
        Table* table = ShowTable(atlas, id);
        ASSERT_NE(table, nullptr);
        const TableBorderGenerator& gen = *table->borderGenerator;
        const TableBounds& bounds = *table->bounds();
        ASSERT_FALSE(gen.railMesh.empty());
        for (const glm::vec3& v : gen.railMesh.vertices) EXPECT_FALSE(bounds.Contains(v));
        for (size_t i = 1; i < gen.cushionTopMesh.vertices.size(); i += 2)
            EXPECT_FALSE(bounds.Contains(gen.cushionTopMesh.vertices[i]));
        const auto& nodes = bounds.bezierPath->PathNodes;
        for (size_t i = 0; i + 1 < nodes.size(); ++i) {
            glm::vec3 a = nodes[i]->Position, b = nodes[i + 1]->Position;
            if (glm::length(b - a) < 0.05f) continue;  // long straight rails
            // Points away from the table only because of the winding. For an edge from (-1, 0, 1)
            // to (1, 0, 1) with the table at smaller z, (2, 0, 0) x (0, 1, 0) = (0, 0, 2), which
            // is outward.
            glm::vec3 out = glm::normalize(glm::cross(b - a, glm::vec3(0, 1, 0)));
            glm::vec3 mid = (a + b) * 0.5f;
            // The bands lie side by side: the cushion top starts at the line, and the rail starts
            // where the top ends. Each point tested is the middle of its band.
            EXPECT_TRUE(Covers(gen.cushionTopMesh, mid + out * (gen.cushionTopWidth * 0.5f))) << i;
            EXPECT_TRUE(Covers(gen.railMesh, mid + out * (gen.cushionTopWidth + gen.railWidth * 0.5f))) << i;
        }
        Scene::Active().DestroyImmediate(&table->gameObject());
    }
}

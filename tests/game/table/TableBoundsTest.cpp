#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"
#include "game/table/TableBounds.h"

namespace {
AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

struct ClassicTable : ::testing::Test {
    Application app{Headless()};
    TableAtlasSO atlas;
    Table* table = nullptr;
    void SetUp() override {
        Template t;
        ASSERT_TRUE(atlas.TryGetValue(1, t));
        table = app.scene().Instantiate(t)->GetComponent<Table>();
    }
    const TableBounds& bounds() const { return *table->bounds(); }
};
}  // namespace

// The classic table's right rail runs along x = 0.5 and its top rail along z = 0.9.
TEST_F(ClassicTable, ContainsTreatsEdgesAndHorizontalLevelsAsOutside) {
    struct Case {
        const char* name;
        glm::vec3 point;
        bool inside;
    } cases[] = {
        {"centre", {0, 0, 0}, true},
        {"just inside the right rail", {0.4999f, 0, 0.3f}, true},
        {"on the right rail", {0.5f, 0, 0.3f}, false},
        {"just outside the right rail", {0.5001f, 0, 0.3f}, false},
        {"level with the top rail, mid table", {0.0f, 0, 0.9f}, false},
        {"level with the top rail, far outside", {3.0f, 0, 0.9f}, false},
        {"just below the top rail", {0.0f, 0, 0.8999f}, true},
        {"in a corner cup", {0.51f, 0, 0.91f}, true},
        {"behind a corner cup", {0.6f, 0, 1.0f}, false},
        {"height is ignored", {0.1f, 5.0f, 0.1f}, true},
        // Curves meet in a repeated node; that zero-length join is no horizontal edge.
        {"level with the side jaws' joins", {0.2f, 0, -0.06f}, true},
        {"level with the corner jaws' joins", {-0.3f, 0, 0.815f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(bounds().Contains(c.point), c.inside) << c.name;
}

TEST_F(ClassicTable, ClosestPointGivesTheEdgePointAndOutwardNormal) {
    struct Case {
        glm::vec3 query, point, normal;
        float distance;
    } cases[] = {
        {{0.7f, 0.3f, 0.3f}, {0.5f, 0, 0.3f}, {1, 0, 0}, 0.2f},   // outside the right rail, lifted
        {{0.45f, 0, -0.2f}, {0.5f, 0, -0.2f}, {1, 0, 0}, 0.05f},  // inside, near the right rail
        {{0.1f, 0, -1.2f}, {0.1f, 0, -0.9f}, {0, 0, -1}, 0.3f},   // beyond the bottom rail
        {{-0.8f, 0, 0.4f}, {-0.5f, 0, 0.4f}, {-1, 0, 0}, 0.3f},   // beyond the left rail
    };
    for (const Case& c : cases) {
        BoundHit hit = bounds().ClosestPoint(c.query);
        EXPECT_NEAR(glm::length(hit.point - c.point), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-5f);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        // Stepping against the normal from the closest point lands inside.
        EXPECT_TRUE(bounds().Contains(hit.point - hit.normal * 0.001f));
    }
}

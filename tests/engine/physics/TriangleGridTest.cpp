#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "engine/physics/TriangleGrid.h"

namespace {

// An upright ribbon 5 cm high along the border of a 1 m x 1.8 m table, in pieces of `step` metres,
// two triangles a piece: the shape of a cushion mesh.
std::vector<TriangleGrid::Triangle> Ribbon(float step) {
    std::vector<glm::vec3> line;
    const float hx = 0.5f, hz = 0.9f;
    for (float x = -hx; x < hx; x += step) line.emplace_back(x, 0.0f, -hz);
    for (float z = -hz; z < hz; z += step) line.emplace_back(hx, 0.0f, z);
    for (float x = hx; x > -hx; x -= step) line.emplace_back(x, 0.0f, hz);
    for (float z = hz; z > -hz; z -= step) line.emplace_back(-hx, 0.0f, z);
    std::vector<TriangleGrid::Triangle> out;
    auto add = [&out](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        TriangleGrid::Triangle t;
        t.a = a;
        t.b = b;
        t.c = c;
        t.lo = glm::min(a, glm::min(b, c));
        t.hi = glm::max(a, glm::max(b, c));
        out.push_back(t);
    };
    const glm::vec3 up(0.0f, 0.05f, 0.0f);
    for (size_t i = 0; i < line.size(); ++i) {
        glm::vec3 p = line[i], q = line[(i + 1) % line.size()];
        add(p - up, q - up, q + up);
        add(p - up, q + up, p + up);
    }
    return out;
}

bool Meets(const TriangleGrid::Triangle& t, float x0, float z0, float x1, float z1) {
    return !(t.hi.x < x0 || t.lo.x > x1 || t.hi.z < z0 || t.lo.z > z1);
}

}  // namespace

// A query visits every triangle whose bounds meet its box, each once; inside the open block it
// visits nothing, and the open block is most of the cloth inside the ribbon.
TEST(TriangleGrid, QueriesMissNoTriangleAndSkipTheOpenCloth) {
    for (float step : {0.02f, 0.3f}) {
        TriangleGrid g;
        g.Build(Ribbon(step));
        const auto& tris = g.triangles();
        glm::vec2 lo = g.openBlockLo(), hi = g.openBlockHi();
        ASSERT_LT(lo.x, hi.x) << step;
        EXPECT_LT(lo.x, -0.4f);
        EXPECT_GT(hi.x, 0.4f);
        EXPECT_LT(lo.y, -0.8f);
        EXPECT_GT(hi.y, 0.8f);
        for (const auto& t : tris) EXPECT_FALSE(Meets(t, lo.x, lo.y, hi.x, hi.y));

        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-1.1f, 1.1f), size(0.0f, 0.3f);
        int insideOpen = 0;
        for (int k = 0; k < 4000; ++k) {
            float x0 = u(rng), z0 = u(rng);
            float x1 = x0 + size(rng), z1 = z0 + size(rng);
            std::vector<uint32_t> seen;
            g.Query(x0, z0, x1, z1, [&](uint32_t n) { seen.push_back(n); });
            std::set<uint32_t> once(seen.begin(), seen.end());
            EXPECT_EQ(once.size(), seen.size());
            for (uint32_t n = 0; n < tris.size(); ++n)
                if (Meets(tris[n], x0, z0, x1, z1)) EXPECT_TRUE(once.count(n)) << step << " triangle " << n;
            if (x0 > lo.x && x1 < hi.x && z0 > lo.y && z1 < hi.y) {
                ++insideOpen;
                EXPECT_TRUE(seen.empty());
            }
        }
        EXPECT_GT(insideOpen, 100);
    }
}

// With a triangle in the middle cell there is no open block, and queries still find everything.
TEST(TriangleGrid, NoOpenBlockWhenTheMiddleIsTaken) {
    std::vector<TriangleGrid::Triangle> tris = Ribbon(0.1f);
    TriangleGrid::Triangle mid;
    mid.a = glm::dvec3(-0.01, 0.0, 0.0);
    mid.b = glm::dvec3(0.01, 0.0, 0.0);
    mid.c = glm::dvec3(0.0, 0.05, 0.0);
    mid.lo = glm::vec3(-0.01f, 0.0f, 0.0f);
    mid.hi = glm::vec3(0.01f, 0.05f, 0.0f);
    tris.push_back(mid);
    TriangleGrid g;
    g.Build(tris);
    EXPECT_GT(g.openBlockLo().x, g.openBlockHi().x);
    bool found = false;
    g.Query(-0.05f, -0.05f, 0.05f, 0.05f, [&](uint32_t n) { found = found || n == tris.size() - 1; });
    EXPECT_TRUE(found);
}

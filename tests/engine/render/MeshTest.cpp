// The mesh makers' edge distances, which smooth outlines without multisampling: a disc's fan is
// one radius deep at its centre and zero on its outline, and its fringe ring lies outside.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"

TEST(Mesh, DiscSmoothsItsOutlineOverAFringe) {
    const auto disc = Mesh::Disc(48, 0.1f);
    ASSERT_EQ(disc->edges.size(), disc->vertices.size());
    ASSERT_EQ(disc->vertices.size(), size_t(1 + 2 * 49));
    EXPECT_FLOAT_EQ(disc->edges[0].x, 1.0f);
    for (size_t i = 1; i < disc->vertices.size(); ++i) {
        const float r = std::hypot(disc->vertices[i].x, disc->vertices[i].z);
        const bool rim = i <= 49;
        EXPECT_NEAR(r, rim ? 1.0f : 1.1f, 1e-5f) << i;
        EXPECT_FLOAT_EQ(disc->edges[i].x, rim ? 0.0f : -0.1f) << i;
        EXPECT_FLOAT_EQ(disc->edges[i].y, Mesh::noEdge) << i;
        // The picture still spans the disc's own square.
        EXPECT_NEAR(std::hypot(disc->uv[i].x - 0.5f, disc->uv[i].y - 0.5f), 0.5f * r, 1e-5f) << i;
    }
    // The fan and a ring of two triangles a segment.
    EXPECT_EQ(disc->indices.size(), size_t(48 * 3 * 3));
    for (uint32_t i : disc->indices) EXPECT_LT(i, disc->vertices.size());

    const auto hard = Mesh::Disc(16, 0.0f);
    EXPECT_TRUE(hard->edges.empty());
    EXPECT_EQ(hard->vertices.size(), size_t(1 + 17));
    EXPECT_EQ(hard->indices.size(), size_t(16 * 3));
}

// Triangles from vertex arrays (positions, normals, texture coordinates, colours, edge distances,
// indices), kept on the CPU and uploaded when first drawn or after Apply. The table's cloth and
// cushions are built from the same arrays its colliders use; spheres, quads and discs come from
// the makers. A mesh with edge distances smooths its outline without multisampling: it reaches a
// fringe beyond the outline, and each pixel keeps the share of it the outline covers.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Color.h"

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<glm::vec3> vertices;
    /// Optional arrays: missing normals read (0, 1, 0), uvs (0, 0), colours white.
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    /// Optional: per vertex, two signed distances to the shape's outlines (any unit, positive
    /// inside, zero on the outline, linear across each triangle; a side with one outline leaves the
    /// other large, such as `noEdge`). A mesh with them draws blended, after what lies under it:
    /// a pixel keeps the share the outlines cover, found from how fast the distances change across
    /// the screen, and the part of the fringe past half a pixel outside is dropped.
    std::vector<glm::vec2> edges;
    std::vector<uint32_t> indices;
    static constexpr float noEdge = 1.0e4f;

    /// Marks the arrays changed; the next draw re-uploads them.
    void Apply() { ++version; }
    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    /// Smallest and largest corner of the vertices.
    std::pair<glm::vec3, glm::vec3> Bounds() const;

    /// A unit-radius sphere, its poles on ±y, u around the equator, v from pole to pole.
    static std::shared_ptr<Mesh> Sphere(int segments = 48, int rings = 32);
    /// A unit quad in the x-y plane centred on the origin, facing -z (towards a camera behind it).
    static std::shared_ptr<Mesh> Quad();
    /// A unit-radius disc in the x-z plane facing +y, uv mapped over its square, with a smoothed
    /// outline: its fringe reaches `fringe` radii beyond it (a pixel or more as drawn: the default
    /// suits discs 20 or more pixels across). A fringe of 0 leaves the outline hard.
    static std::shared_ptr<Mesh> Disc(int segments = 48, float fringe = 0.1f);

    /// Binds and draws; only with a live GL context and a program bound.
    void Draw();

private:
    uint32_t vao = 0, vbo = 0, ibo = 0;
    uint32_t uploadedContext = 0;
    uint64_t version = 1, uploadedVersion = 0;
    size_t uploadedIndices = 0;
};

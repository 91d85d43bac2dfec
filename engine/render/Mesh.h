// Triangles from vertex arrays (positions, normals, texture coordinates, colours, indices), kept
// on the CPU and uploaded when first drawn or after Apply. The table's cloth and cushions are
// built from the same arrays its colliders use; spheres, quads and discs come from the makers.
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
    std::vector<uint32_t> indices;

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
    /// A unit-radius disc in the x-z plane facing +y, uv mapped over its square.
    static std::shared_ptr<Mesh> Disc(int segments = 48);

    /// Binds and draws; only with a live GL context and a program bound.
    void Draw();

private:
    uint32_t vao = 0, vbo = 0, ibo = 0;
    uint32_t uploadedContext = 0;
    uint64_t version = 1, uploadedVersion = 0;
    size_t uploadedIndices = 0;
};

// Plain mesh data built from a table's cushion line: vertex positions in world units and
// triangle indices, three per triangle. The renderer draws it and the physics world collides
// with it, so both read the same arrays.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

struct TableMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> triangles;

    bool empty() const { return vertices.empty(); }
    void Clear() {
        vertices.clear();
        triangles.clear();
    }
};

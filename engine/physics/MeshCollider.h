// A static triangle mesh: the upright cushion ribbon and the playing surface. Triangles count
// from both sides. The mesh stays where its object is; moving the object moves it with the next
// step or query, but the world never sweeps that motion.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class TriangleGrid;

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    Shape shape() const override { return Shape::Mesh; }

    /// Local-space vertices (metres) and triangle indices, three per triangle. Indices out of
    /// range and incomplete triangles are dropped with a warning.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    const std::vector<glm::vec3>& vertices() const { return localVertices; }
    const std::vector<int>& indices() const { return localIndices; }
    int triangleCount() const { return static_cast<int>(localIndices.size() / 3); }

    glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;

    /// World-space triangles with a lookup grid, rebuilt when the mesh or the object's pose changed.
    const TriangleGrid& Grid() const;

private:
    std::vector<glm::vec3> localVertices;
    std::vector<int> localIndices;
    mutable std::unique_ptr<TriangleGrid> grid;
    mutable glm::mat4 gridPose{0.0f};
    mutable uint64_t gridStamp = 0;
    mutable bool gridValid = false;
};

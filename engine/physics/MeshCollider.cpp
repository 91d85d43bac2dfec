/*
 * Holds a triangle mesh in local space and serves it as world-space triangles in a lookup grid.
 * SetMesh only filters and stores the data and marks the grid invalid; the next Grid() call does
 * the transforming and building. ClosestPoint goes through Grid() too, so it sees the object's
 * present pose.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Sweep.h"
#include "engine/physics/TriangleGrid.h"

MeshCollider::MeshCollider() : grid(std::make_unique<TriangleGrid>()) {}
// Defined here because unique_ptr needs the complete TriangleGrid to delete it.
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    localVertices = std::move(vertices);
    localIndices.clear();
    size_t dropped = 0;
    int n = static_cast<int>(localVertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        localIndices.insert(localIndices.end(), {a, b, c});
    }
    // One or two leftover indices count as one bad triangle: 7 indices give two triangles and one
    // dropped.
    if (indices.size() % 3 != 0) ++dropped;
    if (dropped) Log::Warning("MeshCollider {}: dropped {} bad triangles", name(), dropped);
    gridValid = false;
    ShapeChanged();
}

const TriangleGrid& MeshCollider::Grid() const {
    uint64_t stamp = transform().poseStamp();
    if (gridValid && stamp == gridStamp) return *grid;
    glm::mat4 pose = transform().localToWorldMatrix();
    gridStamp = stamp;
    // The stamp can change while the matrix ends up equal. The new stamp is already stored, so the
    // next call returns at the cheaper test above.
    if (gridValid && pose == gridPose) return *grid;
    std::vector<TriangleGrid::Triangle> tris;
    tris.reserve(localIndices.size() / 3);
    // Neighbouring triangles share edges and corners; the first triangle that has one tests it.
    std::set<std::pair<int, int>> edges;
    std::set<int> corners;
    for (size_t i = 0; i + 2 < localIndices.size(); i += 3) {
        TriangleGrid::Triangle t;
        int ia = localIndices[i], ib = localIndices[i + 1], ic = localIndices[i + 2];
        // Ordering the ends makes 2-1 and 1-2 the same key. After triangle (0,1,2), triangle
        // (2,1,3) finds edge 1-2 and corners 2 and 1 taken and keeps only RimBC, RimCA and RimC.
        auto edge = [](int x, int y) { return std::make_pair(std::min(x, y), std::max(x, y)); };
        t.rim = 0;
        if (edges.insert(edge(ia, ib)).second) t.rim |= Sweep::RimAB;
        if (edges.insert(edge(ib, ic)).second) t.rim |= Sweep::RimBC;
        if (edges.insert(edge(ic, ia)).second) t.rim |= Sweep::RimCA;
        if (corners.insert(ia).second) t.rim |= Sweep::RimA;
        if (corners.insert(ib).second) t.rim |= Sweep::RimB;
        if (corners.insert(ic).second) t.rim |= Sweep::RimC;
        glm::vec3 a = glm::vec3(pose * glm::vec4(localVertices[static_cast<size_t>(localIndices[i])], 1.0f));
        glm::vec3 b =
            glm::vec3(pose * glm::vec4(localVertices[static_cast<size_t>(localIndices[i + 1])], 1.0f));
        glm::vec3 c =
            glm::vec3(pose * glm::vec4(localVertices[static_cast<size_t>(localIndices[i + 2])], 1.0f));
        t.a = a;
        t.b = b;
        t.c = c;
        glm::dvec3 n = glm::cross(t.b - t.a, t.c - t.a);
        double len = glm::length(n);
        // A triangle without area gets a zero normal rather than NaN from dividing by zero.
        t.normal = len > 0.0 ? n / len : glm::dvec3(0.0);
        t.lo = glm::min(a, glm::min(b, c));
        t.hi = glm::max(a, glm::max(b, c));
        tris.push_back(t);
    }
    grid->Build(std::move(tris));
    gridPose = pose;
    gridValid = true;
    return *grid;
}

glm::vec3 MeshCollider::ClosestPoint(const glm::vec3& worldPoint) const {
    const TriangleGrid& g = Grid();
    glm::dvec3 p(worldPoint);
    // With no triangles the query point itself is returned.
    glm::dvec3 best = p;
    double bestD = std::numeric_limits<double>::infinity();
    for (const auto& t : g.triangles()) {
        glm::dvec3 q = Sweep::ClosestPointOnTriangle(p, t.a, t.b, t.c);
        double d = glm::dot(q - p, q - p);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return glm::vec3(best);
}

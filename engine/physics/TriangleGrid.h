// World-space triangles of a mesh collider bucketed in a uniform grid over the table plane
// (x, z), so a sweep or a query looks only at the triangles near its path. Height is kept in each
// triangle's bounds and filtered by the caller.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class TriangleGrid {
public:
    struct Triangle {
        glm::dvec3 a, b, c;
        glm::dvec3 normal;  // unit; zero for a degenerate triangle
        glm::vec3 lo, hi;   // bounds
        unsigned rim = 63;  // edges and corners this triangle owns in its mesh (Sweep::Rim)
    };

    /// Buckets `triangles`; cells are sized so that a cell holds a few cushion segments.
    void Build(std::vector<Triangle> triangles);
    /// The open block: the largest block of empty cells grown from the middle cell (the open
    /// cloth inside a cushion ribbon), shrunk by a thousandth of a cell so that a box inside it
    /// surely maps to its cells. A query box inside it meets no triangle and is answered at once.
    glm::vec2 openBlockLo() const { return openLo; }
    glm::vec2 openBlockHi() const { return openHi; }

    const std::vector<Triangle>& triangles() const { return tris; }
    glm::vec3 lo() const { return boundsLo; }
    glm::vec3 hi() const { return boundsHi; }

    /// Calls `visit(index)` once for every triangle whose cell range meets the box
    /// [x0, x1] x [z0, z1].
    template <typename F>
    void Query(float x0, float z0, float x1, float z1, F&& visit) const {
        BeginVisits();
        VisitMore(x0, z0, x1, z1, visit);
    }

    /// Starts a run of VisitMore calls in which each triangle is visited at most once.
    void BeginVisits() const {
        if (++stampNow == 0) {
            std::fill(stamps.begin(), stamps.end(), 0u);
            stampNow = 1;
        }
    }
    template <typename F>
    void VisitMore(float x0, float z0, float x1, float z1, F&& visit) const {
        if (tris.empty() || x1 < boundsLo.x || x0 > boundsHi.x || z1 < boundsLo.z || z0 > boundsHi.z) return;
        // Inside the open block every cell is empty: nothing to visit.
        if (x0 > openLo.x && x1 < openHi.x && z0 > openLo.y && z1 < openHi.y) return;
        int i0 = CellX(x0), i1 = CellX(x1), k0 = CellZ(z0), k1 = CellZ(z1);
        for (int k = k0; k <= k1; ++k)
            for (int i = i0; i <= i1; ++i) {
                size_t cell = static_cast<size_t>(k) * static_cast<size_t>(nx) + static_cast<size_t>(i);
                for (uint32_t n = cellStart[cell]; n < cellStart[cell + 1]; ++n) {
                    uint32_t t = items[n];
                    if (stamps[t] == stampNow) continue;
                    stamps[t] = stampNow;
                    visit(t);
                }
            }
    }
    /// Side of one cell, metres.
    float cellSize() const { return cell; }

private:
    void FindOpenBlock();
    // In the header: every sweep and contact query asks for four cells.
    int CellX(float x) const {
        return std::clamp(static_cast<int>(std::floor((x - boundsLo.x) / cell)), 0, nx - 1);
    }
    int CellZ(float z) const {
        return std::clamp(static_cast<int>(std::floor((z - boundsLo.z) / cell)), 0, nz - 1);
    }

    std::vector<Triangle> tris;
    glm::vec3 boundsLo{0.0f}, boundsHi{0.0f};
    float cell = 1.0f;
    int nx = 1, nz = 1;
    std::vector<uint32_t> cellStart;  // nx * nz + 1 offsets into items
    // A block of empty cells (x, z), shrunk a little; lo > hi when there is none.
    glm::vec2 openLo{1.0f}, openHi{-1.0f};
    std::vector<uint32_t> items;
    mutable std::vector<uint32_t> stamps;
    mutable uint32_t stampNow = 0;
};

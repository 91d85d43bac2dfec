/*
 * Sorts triangles into a flat grid over x and z, stored as one index array plus a start offset per
 * cell. Build sets the bounds and cell size first, since CellX and CellZ depend on them, then
 * fills the cells and finally looks for the empty block in the middle. A triangle is listed in
 * each cell its bounds touch, so queries use stamps to skip repeats.
 */
#include "engine/physics/TriangleGrid.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kCellsAcross = 48;  // along the longer side: a cell holds a few cushion segments
}

void TriangleGrid::Build(std::vector<Triangle> triangles) {
    tris = std::move(triangles);
    items.clear();
    boundsLo = glm::vec3(0.0f);
    boundsHi = glm::vec3(0.0f);
    if (tris.empty()) {
        nx = nz = 1;
        // One empty cell still needs two offsets, its start and its end.
        cellStart.assign(2, 0);
        stamps.clear();
        openLo = glm::vec2(1.0f);
        openHi = glm::vec2(-1.0f);
        return;
    }
    boundsLo = tris[0].lo;
    boundsHi = tris[0].hi;
    for (const Triangle& t : tris) {
        boundsLo = glm::min(boundsLo, t.lo);
        boundsHi = glm::max(boundsHi, t.hi);
    }
    float extent = std::max(boundsHi.x - boundsLo.x, boundsHi.z - boundsLo.z);
    // The minimum keeps the later divisions away from zero when the mesh has no extent in x or z.
    // An extent of 3 gives cells of 0.0625, and a shorter side of 1.5 then takes 24 of them.
    cell = std::max(extent / kCellsAcross, 1e-4f);
    nx = std::clamp(static_cast<int>(std::ceil((boundsHi.x - boundsLo.x) / cell)), 1, 4 * kCellsAcross);
    nz = std::clamp(static_cast<int>(std::ceil((boundsHi.z - boundsLo.z) / cell)), 1, 4 * kCellsAcross);

    // Counting sort into cells keeps each cell's triangles in mesh order.
    size_t cells = static_cast<size_t>(nx) * static_cast<size_t>(nz);
    std::vector<uint32_t> counts(cells + 1, 0);
    auto forCells = [&](const Triangle& t, auto&& f) {
        for (int k = CellZ(t.lo.z); k <= CellZ(t.hi.z); ++k)
            for (int i = CellX(t.lo.x); i <= CellX(t.hi.x); ++i)
                f(static_cast<size_t>(k) * static_cast<size_t>(nx) + static_cast<size_t>(i));
    };
    // Counts go one slot late so that the running sum turns them into start offsets: 2, 0 and 3
    // triangles become 0, 2, 2, 5.
    for (const Triangle& t : tris) forCells(t, [&](size_t c) { ++counts[c + 1]; });
    for (size_t c = 0; c < cells; ++c) counts[c + 1] += counts[c];
    cellStart = counts;
    items.assign(counts[cells], 0);
    // A separate write position per cell, so the offsets in cellStart stay intact.
    std::vector<uint32_t> fill(counts.begin(), counts.end() - 1);
    for (uint32_t n = 0; n < tris.size(); ++n) forCells(tris[n], [&](size_t c) { items[fill[c]++] = n; });
    stamps.assign(tris.size(), 0);
    // BeginVisits raises this before use, so the zeroed stamps match no query.
    stampNow = 0;
    FindOpenBlock();
}

void TriangleGrid::FindOpenBlock() {
    openLo = glm::vec2(1.0f);
    openHi = glm::vec2(-1.0f);
    auto empty = [&](int i, int k) {
        size_t c = static_cast<size_t>(k) * static_cast<size_t>(nx) + static_cast<size_t>(i);
        return cellStart[c] == cellStart[c + 1];
    };
    int i0 = nx / 2, i1 = i0, k0 = nz / 2, k1 = k0;
    // With the middle cell occupied, no block is kept and lo stays above hi.
    if (!empty(i0, k0)) return;
    auto column = [&](int i) {
        for (int k = k0; k <= k1; ++k)
            if (!empty(i, k)) return false;
        return true;
    };
    auto row = [&](int k) {
        for (int i = i0; i <= i1; ++i)
            if (!empty(i, k)) return false;
        return true;
    };
    // Each pass tries to add one line of cells per side. Only the new line needs checking, as the
    // block itself is already known to be empty; a pass that adds nothing ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        if (i0 > 0 && column(i0 - 1)) grew = (--i0, true);
        if (i1 < nx - 1 && column(i1 + 1)) grew = (++i1, true);
        if (k0 > 0 && row(k0 - 1)) grew = (--k0, true);
        if (k1 < nz - 1 && row(k1 + 1)) grew = (++k1, true);
    }
    float margin = cell * 1e-3f;
    openLo = glm::vec2(boundsLo.x + static_cast<float>(i0) * cell + margin,
                       boundsLo.z + static_cast<float>(k0) * cell + margin);
    openHi = glm::vec2(boundsLo.x + static_cast<float>(i1 + 1) * cell - margin,
                       boundsLo.z + static_cast<float>(k1 + 1) * cell - margin);
}

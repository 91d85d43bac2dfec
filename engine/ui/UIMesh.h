// Triangles a graphic hands to the draw system, in the graphic's own space, grouped in parts
// that share a texture (a label switches atlases between bold and regular runs).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/DrawList2D.h"

class Texture;

using UIVertex = Vertex2D;

struct UIMesh {
    struct Part {
        Texture* texture = nullptr;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Part> parts;

    void Clear() {
        vertices.clear();
        indices.clear();
        parts.clear();
    }
    /// Later triangles sample `texture` (null: plain white).
    void UseTexture(Texture* texture) {
        if (!parts.empty() && parts.back().texture == texture) return;
        if (!parts.empty() && parts.back().indexCount == 0) {
            parts.back().texture = texture;
            return;
        }
        parts.push_back({texture, uint32_t(indices.size()), 0});
    }
    /// An axis-aligned quad from `lo` to `hi` with texture rectangle u0 v0 u1 v1.
    void AddQuad(glm::vec2 lo, glm::vec2 hi, glm::vec4 uv, Color color) {
        AddQuad({glm::vec2(lo.x, lo.y), glm::vec2(lo.x, hi.y), glm::vec2(hi.x, hi.y), glm::vec2(hi.x, lo.y)},
                {glm::vec2(uv.x, uv.y), glm::vec2(uv.x, uv.w), glm::vec2(uv.z, uv.w), glm::vec2(uv.z, uv.y)},
                color);
    }
    /// Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], Color color) {
        if (parts.empty()) UseTexture(nullptr);
        auto base = uint32_t(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({p[i], uv[i], color});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        parts.back().indexCount += 6;
    }
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
        if (parts.empty()) UseTexture(nullptr);
        auto base = uint32_t(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
        parts.back().indexCount += 3;
    }
};

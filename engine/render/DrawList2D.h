// Screen-space triangles in batches that share a texture, a material and a clip rectangle: what
// the interface hands to the renderer each frame, built on the CPU (also headless).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Color.h"

class Texture;
class Material;

struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
};

struct DrawList2D {
    struct Batch {
        Texture* texture = nullptr;
        const Material* material = nullptr;
        bool clipped = false;
        /// Scissor in screen pixels: x, y (bottom left), width, height.
        glm::ivec4 clip{0};
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    /// The list begins with an opaque picture over the whole screen: nothing drawn before it shows.
    bool coversScreen = false;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        coversScreen = false;
    }
    /// Later indices go to a batch with these settings (a new one when they differ).
    Batch& Use(Texture* texture, const Material* material, bool clipped, glm::ivec4 clip) {
        if (batches.empty() || batches.back().texture != texture || batches.back().material != material ||
            batches.back().clipped != clipped || (clipped && batches.back().clip != clip)) {
            if (!batches.empty() && batches.back().indexCount == 0) batches.pop_back();
            batches.push_back({texture, material, clipped, clip, uint32_t(indices.size()), 0});
        }
        return batches.back();
    }
};

#include "engine/ui/CanvasBatcher.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIMesh.h"

namespace CanvasBatcher {
void Build(DrawList2D& out) {
    UIMesh mesh;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        float scale = canvas->scaleFactor();
        canvas->Walk([&](Graphic& g, const UIWalkState& st) {
            Color c = g.color * g.tint;
            c.a *= st.alpha;
            if (c.a <= 0.001f) return;
            if (st.clipped && (st.clip.width <= 0 || st.clip.height <= 0)) return;
            mesh.Clear();
            g.Populate(mesh, c);
            if (mesh.indices.empty()) return;
            glm::ivec4 clip{0};
            if (st.clipped)
                clip = {int(std::floor(st.clip.x * scale)), int(std::floor(st.clip.y * scale)),
                        int(std::ceil(st.clip.width * scale)), int(std::ceil(st.clip.height * scale))};
            auto base = uint32_t(out.vertices.size());
            glm::mat4 m = st.matrix;
            for (const UIVertex& v : mesh.vertices) {
                glm::vec2 p = glm::vec2(m * glm::vec4(v.position, 0, 1)) * scale;
                out.vertices.push_back({p, v.uv, v.color});
            }
            for (const UIMesh::Part& part : mesh.parts) {
                if (!part.indexCount) continue;
                DrawList2D::Batch& b = out.Use(part.texture, g.material.get(), st.clipped, clip);
                for (uint32_t i = 0; i < part.indexCount; ++i)
                    out.indices.push_back(base + mesh.indices[part.firstIndex + i]);
                b.indexCount += part.indexCount;
            }
        });
    }
}
}  // namespace CanvasBatcher

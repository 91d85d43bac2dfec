#include "engine/ui/CanvasBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIMesh.h"

namespace {
// One untextured, fully opaque, unclipped quad whose screen corners reach past every edge of the
// screen: whatever lies under it cannot show.
bool coversScreen(const UIMesh& mesh, const DrawList2D& out, uint32_t base, const Graphic& g, bool clipped) {
    if (clipped || g.material || mesh.vertices.size() != 4 || mesh.parts.size() != 1 ||
        mesh.parts[0].texture != nullptr)
        return false;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (uint32_t i = base; i < base + 4; ++i) {
        if (out.vertices[i].color.a < 1.0f) return false;
        lo = glm::min(lo, out.vertices[i].position);
        hi = glm::max(hi, out.vertices[i].position);
    }
    // Axis-aligned: every corner lies on the box's edges in both directions.
    for (uint32_t i = base; i < base + 4; ++i) {
        const glm::vec2 p = out.vertices[i].position;
        if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;
    }
    // Half a pixel of rounding in the canvas scale still covers every pixel centre.
    return lo.x <= 0.5f && lo.y <= 0.5f && hi.x >= float(Screen::width()) - 0.5f &&
           hi.y >= float(Screen::height()) - 0.5f;
}
}  // namespace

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
            // A full-screen opaque backdrop (a loading screen, an opaque page) hides all drawn
            // so far and the scene: the list starts again with it.
            if (coversScreen(mesh, out, base, g, st.clipped)) {
                std::vector<Vertex2D> quad(out.vertices.begin() + base, out.vertices.end());
                out.Clear();
                out.vertices = std::move(quad);
                out.coversScreen = true;
                base = 0;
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

/*
 * Builds the mesh of a dim layer with one rounded hole in it. SetCircle and SetRect only store the
 * hole and its corner radius in canvas units; Populate reads them when it builds the mesh. It
 * traces the hole as a closed outline, lays a fading band and a wide opaque band outward from it,
 * then adds the ring on top.
 */
#include "game/ui/TutorialMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"

void TutorialMask::Awake() {
    Graphic::Awake();
    raycastTarget = false;
}

void TutorialMask::SetCircle(glm::vec2 centre, float radius) {
    // The box side is twice the radius, so the four corner centres in Populate fall together and
    // the arcs join into a circle.
    hole = {centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius};
    cornerRadius = radius;
}

void TutorialMask::SetRect(const Rect& rect, float margin, float radius) {
    // Margin counts on both sides: a width of 100 with margin 10 becomes 120, starting 10 further
    // left.
    hole = {rect.x - margin, rect.y - margin, rect.width + 2.0f * margin, rect.height + 2.0f * margin};
    cornerRadius = radius;
}

void TutorialMask::Populate(UIMesh& mesh, const Color& drawColor) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The hole is kept in canvas units; the mesh is in the element's own space.
    const glm::mat4 toLocal = glm::inverse(rt->localToCanvas());
    auto local = [&](glm::vec2 canvas) { return glm::vec2(toLocal * glm::vec4(canvas, 0.0f, 1.0f)); };

    const float w = std::max(hole.width, 1.0f), h = std::max(hole.height, 1.0f);
    // Capping at half the shorter side keeps lo from passing hi: a 100 by 40 hole with radius 40
    // gets 20, a capsule.
    const float r = std::clamp(cornerRadius, 0.0f, 0.5f * std::min(w, h));
    const glm::vec2 lo{hole.x + r, hole.y + r}, hi{hole.x + w - r, hole.y + h - r};
    // The outline walks the corners counter-clockwise from the bottom-right one; each point keeps
    // its outward normal, along which the soft edge and the far edge of the dim are laid.
    struct Point {
        glm::vec2 at, normal;
    };
    std::vector<Point> outline;
    const glm::vec2 centres[4] = {{hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}, {lo.x, lo.y}};
    constexpr float quarter = 1.5707963f;
    for (int c = 0; c < 4; ++c) {
        const float start = -quarter + quarter * float(c);
        // Both arc ends are included, so neighbouring corners share a normal across each straight
        // side and its bands stay rectangular.
        for (int s = 0; s <= cornerSegments; ++s) {
            const float a = start + quarter * float(s) / float(cornerSegments);
            const glm::vec2 n{std::cos(a), std::sin(a)};
            outline.push_back({centres[c] + n * r, n});
        }
    }
    Color clear = drawColor;
    // Only alpha differs from the dim colour, so the soft edge fades without changing hue.
    clear.a = 0.0f;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& a = outline[i];
        // The wrap joins the last point to the first and closes the outline.
        const Point& b = outline[(i + 1) % n];
        const glm::vec2 a0 = local(a.at), b0 = local(b.at);
        const glm::vec2 a1 = local(a.at + a.normal * feather), b1 = local(b.at + b.normal * feather);
        const glm::vec2 a2 = local(a.at + a.normal * reach), b2 = local(b.at + b.normal * reach);
        const glm::vec2 uv{0.5f, 0.5f};
        mesh.AddTriangle({a0, uv, clear}, {b0, uv, clear}, {b1, uv, drawColor});
        mesh.AddTriangle({a0, uv, clear}, {b1, uv, drawColor}, {a1, uv, drawColor});
        mesh.AddTriangle({a1, uv, drawColor}, {b1, uv, drawColor}, {b2, uv, drawColor});
        mesh.AddTriangle({a1, uv, drawColor}, {b2, uv, drawColor}, {a2, uv, drawColor});
    }
    if (ringColor.a <= 0.0f || ringWidth <= 0.0f) return;
    // The line comes last so that it lies over the soft edge.
    Color ring = ringColor;
    // The ring keeps its own alpha at partial dim and vanishes only when the dim's alpha reaches
    // zero.
    ring.a *= drawColor.a > 0.0f ? 1.0f : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % n];
        const glm::vec2 a0 = local(a.at), b0 = local(b.at);
        const glm::vec2 a1 = local(a.at + a.normal * ringWidth), b1 = local(b.at + b.normal * ringWidth);
        const glm::vec2 uv{0.5f, 0.5f};
        mesh.AddTriangle({a0, uv, ring}, {b0, uv, ring}, {b1, uv, ring});
        mesh.AddTriangle({a0, uv, ring}, {b1, uv, ring}, {a1, uv, ring});
    }
}

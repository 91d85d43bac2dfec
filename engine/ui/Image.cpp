/*
 * Turns a sprite, or a plain colour, into quads and triangles in the element's own space. Populate
 * chooses the texture first, then one of three paths: a single quad, a grid of up to nine quads
 * for a sliced border, or a partial quad or fan for a fill. Each path reads the rectangle anew, so
 * a resized element needs no notice here.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace {
constexpr float referencePixelsPerUnit = 100.0f;

// Centres the largest rectangle of the sprite's proportions in r. A square sprite in 200 by 100
// becomes 100 by 100, moved 50 right. Empty sizes return r unchanged, which keeps the divisions
// below from zero.
Rect fitAspect(Rect r, glm::vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = spriteSize.x / spriteSize.y;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}
}  // namespace

void Image::SetNativeSize() {
    if (!sprite || !rectTransform()) return;
    // A sprite 200 pixels wide at 50 pixels per unit gives 400. This is the final size only where
    // the anchors coincide; otherwise the anchors' span adds to it.
    rectTransform()->sizeDelta = sprite->size() * (referencePixelsPerUnit / sprite->pixelsPerUnit);
}

void Image::Populate(UIMesh& mesh, const Color& c) {
    mesh.UseTexture(sprite ? sprite->texture.get() : nullptr);
    // Slicing needs a sprite's border, so without a sprite this type falls through to the plain
    // quad. Filled works with a bare colour.
    if (type == Type::Sliced && sprite) return populateSliced(mesh, c);
    if (type == Type::Filled) return populateFilled(mesh, c);
    Rect r = rectTransform()->rect();
    if (preserveAspect && sprite) r = fitAspect(r, sprite->size());
    mesh.AddQuad(r.min(), r.max(), sprite ? sprite->uv() : glm::vec4(0, 0, 1, 1), c);
}

void Image::populateSliced(UIMesh& mesh, const Color& c) {
    Rect r = rectTransform()->rect();
    const Sprite& s = *sprite;
    // Canvas units per sprite pixel; the floor keeps a zero multiplier from dividing by zero.
    float unit = referencePixelsPerUnit / s.pixelsPerUnit / std::max(0.0001f, pixelsPerUnitMultiplier);
    glm::vec4 b = s.border * unit;  // left, bottom, right, top in canvas units
    // A rectangle smaller than its borders shrinks them in proportion.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
        // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving the middle column
        // no width.
        float k = r.width / (b.x + b.z);
        b.x *= k, b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
        float k = r.height / (b.y + b.w);
        b.y *= k, b.w *= k;
    }
    float tw = float(s.texture->width()), th = float(s.texture->height());
    float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // Texture cuts use the border in sprite pixels, not the scaled b, so a shrunken corner still
    // shows its whole artwork.
    float us[4] = {s.rect.x / tw, (s.rect.x + s.border.x) / tw, (s.rect.x + s.rect.z - s.border.z) / tw,
                   (s.rect.x + s.rect.z) / tw};
    float vs[4] = {s.rect.y / th, (s.rect.y + s.border.y) / th, (s.rect.y + s.rect.w - s.border.w) / th,
                   (s.rect.y + s.rect.w) / th};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // A missing border or a squeezed-out middle gives an empty cell, which adds no quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y], us[x + 1], vs[y + 1]}, c);
        }
}

void Image::populateFilled(UIMesh& mesh, const Color& c) {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    Rect r = rectTransform()->rect();
    if (preserveAspect && sprite) r = fitAspect(r, sprite->size());
    glm::vec4 uv = sprite ? sprite->uv() : glm::vec4(0, 0, 1, 1);
    // Maps a point of r to the same relative place in the sprite's texture area, so a partial fill
    // uncovers the picture instead of squeezing it.
    auto uvAt = [&](glm::vec2 p) {
        glm::vec2 t = (p - r.min()) / glm::max(r.size(), glm::vec2(1e-6f));
        return glm::vec2(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y);
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        glm::vec2 lo = r.min(), hi = r.max();
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        float span = hi[axis] - lo[axis];
        // Origin 0 holds the low edge and any other value the high one. At width 200 and fill
        // 0.25, origin 1 keeps the rightmost 50 units.
        if (fillOrigin == 0)
            hi[axis] = lo[axis] + span * f;
        else
            lo[axis] = hi[axis] - span * f;
        glm::vec2 a = uvAt(lo), b = uvAt(hi);
        mesh.AddQuad(lo, hi, {a.x, a.y, b.x, b.y}, c);
        return;
    }
    // Radial: a fan from the centre along the rectangle's edge, with the corners as exact points.
    constexpr float pi = 3.14159265f;
    glm::vec2 centre = r.center(), half = r.size() * 0.5f;
    float start = fillOrigin == 0 ? -pi / 2 : fillOrigin == 1 ? 0.0f : fillOrigin == 2 ? pi / 2 : pi;
    // Angles grow counter-clockwise with y up, so clockwise is negative: a quarter from the bottom
    // ends at the left. The early return for an empty fill keeps sweep from being zero, as it is a
    // divisor below.
    float sweep = 2 * pi * f * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> ts;
    const int steps = std::max(4, int(std::ceil(f * 64)));
    for (int i = 0; i <= steps; ++i) ts.push_back(float(i) / steps);
    for (int k = 0; k < 4; ++k) {
        float corner =
            std::atan2((k < 2 ? 1.0f : -1.0f) * half.y, (k == 0 || k == 3 ? 1.0f : -1.0f) * half.x);
        // atan2 gives one angle per corner, while the sweep may run past that range, so whole
        // turns are tried. For a full clockwise sweep of a square from the bottom, the upper right
        // corner gives t = -0.375 unturned and 0.625 one turn back, which is kept.
        for (float turn = -4 * pi; turn <= 4 * pi; turn += 2 * pi) {
            float t = (corner + turn - start) / sweep;
            if (t > 0 && t < 1) ts.push_back(t);
        }
    }
    // Corners were appended after the even steps; the fan needs them in sweep order.
    std::sort(ts.begin(), ts.end());
    auto edge = [&](float t) {
        float a = start + sweep * t;
        glm::vec2 d{std::cos(a), std::sin(a)};
        // Distances along d to the vertical and horizontal sides; the nearer one is where the ray
        // leaves the rectangle. The huge value drops a side the ray runs parallel to.
        float sx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        float sy = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(sx, sy);
    };
    UIVertex mid{centre, uvAt(centre), c};
    for (size_t i = 1; i < ts.size(); ++i) {
        glm::vec2 p0 = edge(ts[i - 1]), p1 = edge(ts[i]);
        mesh.AddTriangle(mid, {p0, uvAt(p0), c}, {p1, uvAt(p1), c});
    }
}

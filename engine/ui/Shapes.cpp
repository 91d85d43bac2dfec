/*
 * Paints white sprites whose alpha follows a signed distance, or copies a glyph's alpha out of a
 * font atlas. Sizes are brought into range before they serve as cache keys, so an out-of-range
 * request shares the entry of the size it ends up as. The caches are static and hold shared
 * pointers, so sprites stay alive between uses and callers with equal arguments get the same one.
 */
#include "engine/ui/Shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Font.h"

namespace {
// Coverage of a pixel by a shape given as a signed distance (negative inside), one pixel soft.
float cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Signed distance to a rounded rectangle of half size `half` and corner `r`, centred at 0.
float roundedBox(glm::vec2 p, glm::vec2 half, float r) {
    // Measures from the box shrunk by r, whose corners are the centres of the arcs. With half 9
    // and r 8, the point (9, 0) gives q (8, -1) and distance 0, and the centre gives -9.
    glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

template <typename Distance>
std::shared_ptr<Texture> paint(int w, int h, Distance d, const char* name) {
    auto tex = Texture::Create(w, h, {1, 1, 1, 0});
    tex->name = name;
    tex->filter = Texture::Filter::Bilinear;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            glm::vec2 p{x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f};
            tex->SetPixel(x, y, {1, 1, 1, cover(d(p))});
        }
    return tex;
}
}  // namespace

namespace Shapes {
std::shared_ptr<Sprite> RoundedRect(int radius) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    radius = std::max(1, radius);
    auto& s = cache[radius];
    if (!s) {
        int size = radius * 2 + 4;
        // For radius 8 the texture is 20 wide and the box 18, which leaves a clear pixel on each
        // side. The border of 9 is that pixel plus the corner, and the 2 pixels between the
        // borders stretch.
        glm::vec2 half(size * 0.5f - 1.0f);
        auto tex = paint(
            size, size, [&](glm::vec2 p) { return roundedBox(p, half, float(radius)); }, "rounded_rect");
        s = Sprite::FromTexture(tex, 100.0f, glm::vec4(float(radius + 1)));
    }
    return s;
}

std::shared_ptr<Sprite> RoundedRectOutline(int radius, int thickness) {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    radius = std::max(1, radius);
    // The radius is raised to 1 first because std::clamp needs a low bound that is not above the
    // high one.
    thickness = std::clamp(thickness, 1, radius);
    auto& s = cache[{radius, thickness}];
    if (!s) {
        int size = radius * 2 + 4;
        glm::vec2 half(size * 0.5f - 1.0f);
        float t = float(thickness);
        auto tex = paint(
            size, size,
            [&](glm::vec2 p) {
                float outer = roundedBox(p, half, float(radius));
                // Keeps points inside the shape but less than t deep: with t 2, a depth of 1 gives
                // -1, and a depth of 3 gives 1, which is empty.
                return std::max(outer, -(outer + t));
            },
            "rounded_outline");
        s = Sprite::FromTexture(tex, 100.0f, glm::vec4(float(radius + 1)));
    }
    return s;
}

std::shared_ptr<Sprite> Circle(int diameter) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    diameter = std::max(2, diameter);
    auto& s = cache[diameter];
    if (!s) {
        int size = diameter + 2;
        float r = diameter * 0.5f;
        s = Sprite::FromTexture(paint(
            size, size, [&](glm::vec2 p) { return glm::length(p) - r; }, "circle"));
    }
    return s;
}

std::shared_ptr<Sprite> Ring(int diameter, int thickness) {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    diameter = std::max(2, diameter);
    thickness = std::clamp(thickness, 1, diameter / 2);
    auto& s = cache[{diameter, thickness}];
    if (!s) {
        int size = diameter + 2;
        float r = diameter * 0.5f, t = float(thickness);
        s = Sprite::FromTexture(paint(
            size, size,
            [&](glm::vec2 p) {
                float d = glm::length(p);
                // Positive outside the disc and in the hole: diameter 10 with thickness 3 leaves a
                // band from 2 to 5 units off the centre.
                return std::max(d - r, (r - t) - d);
            },
            "ring"));
    }
    return s;
}

std::shared_ptr<Sprite> Icon(char32_t codepoint) {
    static std::map<char32_t, std::shared_ptr<Sprite>> cache;
    // Null is a cached result too, so find is needed to tell it from a codepoint not yet tried.
    if (auto it = cache.find(codepoint); it != cache.end()) return it->second;
    Font* font = Font::Bold();
    Font* regular = Font::Regular();
    if (font && !font->HasGlyph(codepoint) && regular && regular->HasGlyph(codepoint)) font = regular;
    if (!font || !font->HasGlyph(codepoint)) return cache[codepoint] = nullptr;
    const Font::Glyph& g = font->GetGlyph(codepoint);
    // An empty atlas rectangle has no ink to copy, so the glyph counts as missing.
    if (g.atlasRect.z <= 0 || g.atlasRect.w <= 0) return cache[codepoint] = nullptr;
    // A square picture with the ink centred and a pixel of margin.
    int side = std::max(g.atlasRect.z, g.atlasRect.w) + 4;
    auto tex = Texture::Create(side, side, {1, 1, 1, 0});
    tex->name = "icon";
    const Texture& atlas = *font->atlas();
    int ox = (side - g.atlasRect.z) / 2, oy = (side - g.atlasRect.w) / 2;
    for (int y = 0; y < g.atlasRect.w; ++y)
        for (int x = 0; x < g.atlasRect.z; ++x)
            tex->SetPixel(ox + x, oy + y, {1, 1, 1, atlas.GetPixel(g.atlasRect.x + x, g.atlasRect.y + y).a});
    return cache[codepoint] = Sprite::FromTexture(tex);
}
}  // namespace Shapes

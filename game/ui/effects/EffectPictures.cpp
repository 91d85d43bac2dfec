/*
 * Draws small pictures in code and hands them out as sprites. Shapes are distance functions in
 * pixels, negative inside, which Paint turns into anti-aliased coverage and blends over what is
 * already there, so the order of calls in each picture is its stacking order, back to front. Text
 * takes another path: glyphs are copied from the font atlas into a mask, the mask is grown for
 * outline and shadow, and both are painted through the same blending. The public methods wrap this
 * in a keyed cache, so a picture is painted on first request and the same sprite is returned
 * afterwards.
 */
#include "game/ui/effects/EffectPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace {

constexpr float kPi = 3.14159265f;

// Clamps t, so gradients can pass a raw ratio such as (q.y - 22) / 88 and get the end colours
// outside the range. Alpha is mixed along with the colour.
Color mix(const Color& a, const Color& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// Scales the colour only; alpha stays, so a darkened colour is as opaque as before.
Color shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color withAlpha(const Color& c, float a) { return {c.r, c.g, c.b, a}; }

// Smoothstep: 0 up to e0, 1 from e1, with flat slopes at both ends; smooth(0, 18, 9) is 0.5. e0
// and e1 must differ, as their difference is the divisor.
float smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Projects p onto the line, clamps to the ends and measures to that point, so subtracting a radius
// gives a stroke with round caps. The floor of 1e-6 keeps a zero-length segment from dividing by
// zero; it then acts as a point.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Signed distance to a closed polygon: negative inside (even-odd).
float polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // The distance is the nearest edge's; the sign comes from counting the edges crossed by a ray
    // running towards +x, where an odd count means inside. With no points the loop is skipped and
    // the result is 1e9, far outside.
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, segmentDistance(p, v[j], v[i]));
        // An edge counts only if its ends lie on different sides of p.y. That also rules out
        // horizontal edges, so the division below never has a zero divisor.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// `half` reaches to the outer edge, rounding included, so a radius equal to half.y makes a pill.
// Example: half (10, 5), radius 2, a point 10 right of the centre: q is (2, -3), the length is 2,
// the inner term 0, and 2 - 2 = 0 puts it on the edge.
float roundRectDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A pixel rectangle, [x0, x1) x [y0, y1): where a shape can have ink.
struct Box {
    // The default upper bound only means "no limit": Paint::shape clips a box to the picture.
    int x0 = 0, y0 = 0, x1 = 1 << 20, y1 = 1 << 20;
};

// The extra 2 pixels on each side leave room for the soft edge, which reaches half a pixel past
// the shape. A shape grown by an outline needs that growth added to r by the caller, or its rim is
// cut off.
Box around(glm::vec2 c, float r) {
    return {int(std::floor(c.x - r)) - 2, int(std::floor(c.y - r)) - 2, int(std::ceil(c.x + r)) + 2,
            int(std::ceil(c.y + r)) + 2};
}

Box around(glm::vec2 c, glm::vec2 half) {
    return {int(std::floor(c.x - half.x)) - 2, int(std::floor(c.y - half.y)) - 2,
            int(std::ceil(c.x + half.x)) + 2, int(std::ceil(c.y + half.y)) + 2};
}

// `pad` is the amount the polygon is grown by when painted. No points gives an inverted box, for
// which shape() paints nothing.
Box around(const std::vector<glm::vec2>& points, float pad) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& q : points) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return {int(std::floor(lo.x - pad)) - 2, int(std::floor(lo.y - pad)) - 2, int(std::ceil(hi.x + pad)) + 2,
            int(std::ceil(hi.y + pad)) + 2};
}

// A picture being painted: straight-alpha colours composited "over", y up from the bottom row.
class Paint {
public:
    Paint(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height), Colors::clear) {}

    int width() const { return w; }
    int height() const { return h; }

    // There is no bounds check: x and y must lie inside the picture, which the loops of shape(),
    // field() and mask() ensure.
    void blend(int x, int y, const Color& c, float cover) {
        float a = c.a * cover;
        if (a <= 0.0f) return;
        Color& d = px[size_t(y) * size_t(w) + size_t(x)];
        float out = a + d.a * (1.0f - a);
        if (out <= 0.0f) return;
        // Colours are weighted by their alpha and divided by the total, since pixels are stored
        // unmultiplied. Half-opaque white over opaque black gives out = 1 and rgb = 0.5; over a
        // clear pixel the new colour is kept exactly, so soft edges pick up no dark fringe from
        // the background.
        glm::vec3 rgb = (glm::vec3(c) * a + glm::vec3(d) * d.a * (1.0f - a)) / out;
        d = Color(rgb, out);
    }

    // Fills where `dist` (pixels, negative inside) is below zero, anti-aliased over a pixel.
    template <typename Dist, typename Col>
    void shape(Dist dist, Col col, Box b = {}) {
        for (int y = std::max(0, b.y0); y < std::min(h, b.y1); ++y)
            for (int x = std::max(0, b.x0); x < std::min(w, b.x1); ++x) {
                // Samples at the pixel's centre, hence the half. Shape coordinates are therefore
                // pixel edges: 64 is the exact middle of a 128-pixel picture.
                glm::vec2 p(x + 0.5f, y + 0.5f);
                // Half covered on the outline itself, full from 0.5 pixels inside and nothing from
                // 0.5 outside. This needs `dist` to be in true pixels; a scaled distance would
                // blur or harden the edge.
                float cover = std::clamp(0.5f - dist(p), 0.0f, 1.0f);
                if (cover > 0.0f) blend(x, y, col(p), cover);
            }
    }
    // Plain colour version. It is picked over the general one when a Color is passed, being the
    // more specialised template, and wraps the colour in a function of position.
    template <typename Dist>
    void shape(Dist dist, const Color& c, Box b = {}) {
        shape(
            dist, [&c](glm::vec2) { return c; }, b);
    }

    // Paints `alpha(p)` of colour `col(p)` everywhere (glows, gradients).
    template <typename Alpha, typename Col>
    void field(Alpha alpha, Col col) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                glm::vec2 p(x + 0.5f, y + 0.5f);
                float a = alpha(p);
                // Alpha is capped here, so callers may add terms that go past 1, as the flash ring
                // does just inside its band.
                if (a > 0.0f) blend(x, y, col(p), std::min(a, 1.0f));
            }
    }

    // Coverage of a mask (one float per pixel) painted in `col(p)`.
    template <typename Col>
    void mask(const std::vector<float>& m, Col col, glm::ivec2 offset = {0, 0}) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sx = x - offset.x, sy = y - offset.y;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                float a = m[size_t(sy) * size_t(w) + size_t(sx)];
                if (a > 0.0f) blend(x, y, col(glm::vec2(x + 0.5f, y + 0.5f)), a);
            }
    }

    // Copies the pixels into a new texture and leaves the Paint unchanged. The scale passed on is
    // pixels per unit: a 512-pixel-wide picture with unitsAcross 1 gives 512, so it is 1 unit wide
    // and 192 / 512 = 0.375 tall. Apply() has to follow the last SetPixel.
    std::shared_ptr<Sprite> sprite(const std::string& name, float unitsAcross = 1.0f) const {
        auto tex = Texture::Create(w, h);
        tex->name = name;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) tex->SetPixel(x, y, px[size_t(y) * size_t(w) + size_t(x)]);
        tex->Apply();
        auto s = Sprite::FromTexture(tex, float(w) / unitsAcross);
        s->name = name;
        return s;
    }

private:
    int w, h;
    std::vector<Color> px;
};

// One bilinear read of a glyph's bitmap, (u, v) in its pixels from its top-left corner.
float glyphSample(const Texture& atlas, const Font::Glyph& g, float u, float v) {
    // Texel centres sit at half coordinates, so the shift by 0.5 makes u = 0.5 read exactly column
    // 0.
    float fx = u - 0.5f, fy = v - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - float(x0), ty = fy - float(y0);
    auto at = [&](int i, int j) {
        // Reads outside the glyph count as empty. This fades its border smoothly and keeps
        // neighbouring glyphs in the atlas from leaking in.
        if (i < 0 || j < 0 || i >= g.atlasRect.z || j >= g.atlasRect.w) return 0.0f;
        // j counts rows down from the glyph's top while the atlas rows run upwards, so the row is
        // flipped within the rectangle.
        return atlas.GetPixel(g.atlasRect.x + i, g.atlasRect.y + g.atlasRect.w - 1 - j).a;
    };
    float top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    float bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

// Ink of `text` in the bold font, `pixels` high per em, its ink box centred on `centre`.
std::vector<float> textMask(int w, int h, const std::u32string& text, glm::vec2 centre, float pixels) {
    std::vector<float> m(size_t(w) * size_t(h), 0.0f);
    Font* font = Font::Bold();
    if (!font || text.empty()) return m;
    const float scale = pixels / float(Font::basePixels);
    // The ink box in pen space (baseline at 0).
    float pen = 0.0f, left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
    // Holds pointers to the glyphs for the second pass, so the references returned by GetGlyph
    // must stay valid while the later characters are fetched.
    std::vector<std::pair<const Font::Glyph*, float>> placed;
    for (size_t i = 0; i < text.size(); ++i) {
        const Font::Glyph& g = font->GetGlyph(text[i]);
        if (i > 0) pen += font->Kerning(text[i - 1], text[i]) * scale;
        // Glyphs without a bitmap, such as a space, still advance the pen but do not widen the ink
        // box.
        if (g.size.x > 0 && g.size.y > 0) {
            float x0 = pen + g.bearing.x * scale;
            left = std::min(left, x0);
            right = std::max(right, x0 + g.size.x * scale);
            top = std::max(top, g.bearing.y * scale);
            bottom = std::min(bottom, (g.bearing.y - g.size.y) * scale);
        }
        placed.push_back({&g, pen});
        pen += g.advance * scale;
    }
    if (left > right) return m;
    // Example: ink from 4 to 104 centred on 64 gives an origin of 64 - 54 = 10, so it covers 14 to
    // 114.
    const glm::vec2 origin(centre.x - (left + right) * 0.5f, centre.y - (top + bottom) * 0.5f);
    // The atlas is fetched after the first pass has asked for all the glyphs, so their bitmaps are
    // looked up in it only then.
    const Texture& atlas = *font->atlas();
    for (auto [g, penX] : placed) {
        if (g->size.x <= 0 || g->size.y <= 0) continue;
        // gx is the glyph's left edge and gy its top edge in the picture; y runs up, so the glyph
        // extends down from gy.
        const float gx = origin.x + penX + g->bearing.x * scale, gy = origin.y + g->bearing.y * scale;
        int xa = std::max(0, int(gx) - 1), xb = std::min(w, int(gx + g->size.x * scale) + 2);
        int ya = std::max(0, int(gy - g->size.y * scale) - 1), yb = std::min(h, int(gy) + 2);
        for (int y = ya; y < yb; ++y)
            for (int x = xa; x < xb; ++x) {
                // Maps the pixel's centre back into the glyph's own pixels; v is measured
                // downwards from the top, as glyphSample expects.
                float u = (x + 0.5f - gx) / scale, v = (gy - (y + 0.5f)) / scale;
                float a = glyphSample(atlas, *g, u, v);
                float& cell = m[size_t(y) * size_t(w) + size_t(x)];
                // Keeps the larger value where glyph boxes overlap, so an empty corner of one
                // glyph cannot erase its neighbour and coverage never adds up past full.
                cell = std::max(cell, a);
            }
    }
    return m;
}

// The largest em size up to `pixels` at which `text` fits in `width` pixels.
float fitPixels(const std::u32string& text, float pixels, float width) {
    Font* font = Font::Bold();
    if (!font) return pixels;
    float measured = font->MeasureWidth(text, pixels);
    return measured > width ? pixels * width / measured : pixels;
}

// The mask grown by `radius` pixels (an outline round the ink): the most of copies shifted round
// two circles, which keeps the ink's own soft edge.
std::vector<float> dilate(const std::vector<float>& m, int w, int h, float radius) {
    std::vector<float> out(m.size(), 0.0f);
    std::vector<glm::ivec2> shifts = {{0, 0}};
    // The outer circle sets the outline's reach and the half-radius one fills the gap between it
    // and the ink. At radius 7, the 28 outer copies lie about 1.6 pixels apart; a much larger
    // radius would need more of them to avoid a scalloped edge.
    for (auto [r, n] : {std::pair{radius, 28}, std::pair{radius * 0.5f, 14}})
        for (int i = 0; i < n; ++i) {
            const float a = 2.0f * kPi * float(i) / float(n);
            glm::ivec2 d(int(std::lround(std::cos(a) * r)), int(std::lround(std::sin(a) * r)));
            // Rounding to whole pixels makes some shifts coincide at small radii; dropping repeats
            // saves passes and cannot alter a maximum.
            if (std::find(shifts.begin(), shifts.end(), d) == shifts.end()) shifts.push_back(d);
        }
    // Only round the ink.
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m[size_t(y) * size_t(w) + size_t(x)] > 0.0f) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1),
                y1 = std::max(y1, y + 1);
            }
    // No ink at all: the bounds never moved, and the empty mask is the answer.
    if (x0 >= x1) return out;
    const float* src = m.data();
    float* dst = out.data();
    for (const glm::ivec2& d : shifts) {
        // Clips the shifted ink box to the picture. Inside these ranges both the source and the
        // target index are valid, so the inner loop needs no checks.
        const int ya = std::max(0, y0 + d.y), yb = std::min(h, y1 + d.y);
        const int xa = std::max(0, x0 + d.x), xb = std::min(w, x1 + d.x);
        for (int y = ya; y < yb; ++y) {
            const float* from = src + size_t(y - d.y) * size_t(w);
            float* to = dst + size_t(y) * size_t(w);
            for (int x = xa; x < xb; ++x)
                if (from[x - d.x] > to[x]) to[x] = from[x - d.x];
        }
    }
    return out;
}

// Text with a drop shadow and an outline, its fill running from `top` to `bottom` over its box.
void outlinedText(Paint& p, const std::u32string& text, glm::vec2 centre, float pixels, Color top,
                  Color bottom, Color outline, float outlineWidth) {
    // `ink` is the bare glyphs and `edge` the same grown by the outline. Since `edge` includes the
    // ink, the three layers must go down as shadow, outline, fill; any other order would cover the
    // letters.
    std::vector<float> ink = textMask(p.width(), p.height(), text, centre, pixels);
    std::vector<float> edge = dilate(ink, p.width(), p.height(), outlineWidth);
    // The gradient covers three quarters of an em round the centre, roughly the height of a
    // capital. At 80 pixels that is 60: 30 below the centre is fully `bottom`, 30 above fully
    // `top`, and mix() clamps beyond.
    const float span = pixels * 0.75f;
    p.mask(edge, [](glm::vec2) { return withAlpha(EffectPictures::ink, 0.45f); },
           {0, -int(outlineWidth * 0.8f) - 2});
    p.mask(edge, [&](glm::vec2) { return outline; });
    p.mask(ink, [&](glm::vec2 q) { return mix(bottom, top, (q.y - (centre.y - span * 0.5f)) / span); });
}

// A four-pointed star of outer radius `r`.
std::vector<glm::vec2> star(glm::vec2 c, float r, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < 8; ++i) {
        float a = kPi * 0.5f + float(i) * kPi / 4.0f;
        float len = i % 2 == 0 ? r : inner;
        v.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * len);
    }
    return v;
}

void sparkleAt(Paint& p, glm::vec2 c, float r, Color color) {
    auto s = star(c, r, r * 0.3f);
    // The dark copy is the star grown by 2.5 pixels, so the box is made for r + 3 and serves both
    // layers.
    const Box box = around(c, r + 3.0f);
    p.shape([&](glm::vec2 q) { return polygonDistance(q, s) - 2.5f; }, withAlpha(EffectPictures::ink, 0.5f),
            box);
    p.shape([&](glm::vec2 q) { return polygonDistance(q, s); }, color, box);
}

// The map is a static of the template, and each calling lambda has its own type, so each call site
// has its own map; keys need to differ only within one method. The map keeps its sprites alive
// until exit, and callers share them, so changing a returned sprite changes it for all its users.
template <typename Make>
std::shared_ptr<Sprite> cached(const std::string& key, Make make) {
    static std::map<std::string, std::shared_ptr<Sprite>> made;
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    std::shared_ptr<Sprite> s = make();
    made[key] = s;
    return s;
}

}  // namespace

std::shared_ptr<Sprite> EffectPictures::Sparkle() {
    return cached("sparkle", [] {
        Paint p(64, 64);
        const glm::vec2 c(32.0f, 32.0f);
        p.field([&](glm::vec2 q) { return 0.55f * (1.0f - smooth(0.0f, 18.0f, glm::length(q - c))); },
                [](glm::vec2) { return Colors::white; });
        auto s = star(c, 30.0f, 6.0f);
        p.shape([&](glm::vec2 q) { return polygonDistance(q, s); }, Colors::white);
        return p.sprite("fx_sparkle");
    });
}

std::shared_ptr<Sprite> EffectPictures::FlashRing() {
    return cached("flash", [] {
        Paint p(128, 128);
        const glm::vec2 c(64.0f, 64.0f);
        p.field(
            [&](glm::vec2 q) {
                float d = glm::length(q - c);
                // A bell curve peaking at radius 54 and down to about 0.37 at 5.5 pixels to either
                // side. The base is negative inside the ring, which pow() accepts only because the
                // exponent is a whole number.
                float band = std::exp(-std::pow((d - 54.0f) / 5.5f, 2.0f));
                // Rises from nothing at the centre to 0.3 at the ring and stops there, leaving the
                // outside to the band alone.
                float fill = 0.3f * std::pow(smooth(0.0f, 54.0f, d), 2.0f) * (d < 54.0f ? 1.0f : 0.0f);
                return band + fill;
            },
            [](glm::vec2) { return Colors::white; });
        return p.sprite("fx_flash");
    });
}

std::shared_ptr<Sprite> EffectPictures::Glow() {
    return cached("glow", [] {
        Paint p(128, 128);
        const glm::vec2 c(64.0f, 64.0f);
        // Reaches zero at radius 63, one pixel short of the border, so the glow shows no square
        // edge. The power pulls the light in towards the centre.
        p.field([&](glm::vec2 q) { return std::pow(1.0f - smooth(0.0f, 63.0f, glm::length(q - c)), 1.6f); },
                [](glm::vec2) { return Colors::white; });
        return p.sprite("fx_glow");
    });
}

std::shared_ptr<Sprite> EffectPictures::TapRing() {
    return cached("tap", [] {
        Paint p(128, 128);
        const glm::vec2 c(64.0f, 64.0f);
        // The faint disc ends at 52 and the ring covers 51 to 61, so they overlap by a pixel and
        // no gap shows between them.
        p.shape([&](glm::vec2 q) { return glm::length(q - c) - 52.0f; }, Color(1, 1, 1, 0.2f));
        p.shape([&](glm::vec2 q) { return std::fabs(glm::length(q - c) - 56.0f) - 5.0f; }, Colors::white);
        return p.sprite("fx_tap");
    });
}

std::shared_ptr<Sprite> EffectPictures::TargetMark() {
    return cached("target", [] {
        Paint p(256, 256);
        const glm::vec2 c(128.0f, 128.0f);
        // A warm glow round the ball, a ring, and four chevrons pointing in.
        p.field([&](glm::vec2 q) { return 0.4f * (1.0f - smooth(50.0f, 92.0f, glm::length(q - c))); },
                [](glm::vec2) { return EffectPictures::gold; });
        // A band 5 pixels to each side of radius 84, so 79 to 89; the dark copy under it is 3
        // wider each way. The gradient runs over y 40 to 216, about the ring's full height.
        auto ring = [&](glm::vec2 q) { return std::fabs(glm::length(q - c) - 84.0f) - 5.0f; };
        p.shape([&](glm::vec2 q) { return ring(q) - 3.0f; }, withAlpha(ink, 0.45f));
        p.shape(ring, [&](glm::vec2 q) { return mix(amber, Colors::Hex(0xFFF1A6), (q.y - 40.0f) / 176.0f); });
        for (int i = 0; i < 4; ++i) {
            float a = float(i) * kPi * 0.5f;
            // `dir` points right, up, left and down in turn and `side` is square to it. The tip
            // lies at 94 and the base at 123, so each triangle points inwards. Grown by 3.5 the
            // base reaches 126.5, still within the 128 to the border.
            glm::vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
            std::vector<glm::vec2> tri = {c + dir * 94.0f, c + dir * 123.0f + side * 21.0f,
                                          c + dir * 123.0f - side * 21.0f};
            const Box box = around(tri, 5.0f);
            p.shape([&](glm::vec2 q) { return polygonDistance(q, tri) - 3.5f; }, withAlpha(ink, 0.5f), box);
            p.shape([&](glm::vec2 q) { return polygonDistance(q, tri); }, gold, box);
        }
        return p.sprite("fx_target");
    });
}

std::shared_ptr<Sprite> EffectPictures::PocketFan() {
    return cached("fan", [] {
        Paint p(256, 256);
        const glm::vec2 c(128.0f, 128.0f);
        p.field(
            [&](glm::vec2 q) {
                float d = glm::length(q - c);
                // The outer limit also keeps 1 - t from going negative, which would make the
                // fractional power below NaN.
                if (d < 24.0f || d > 127.0f) return 0.0f;
                float t = (d - 24.0f) / 103.0f;
                // Three ripples across the fan, swinging between 1.0 and 0.6: t = 0 is a crest, t
                // = 1/6 the first trough.
                float wave = 0.8f + 0.2f * std::cos(t * 3.0f * 2.0f * kPi);
                return 0.85f * std::pow(1.0f - t, 1.1f) * wave * smooth(24.0f, 30.0f, d);
            },
            [&](glm::vec2 q) { return mix(Colors::Hex(0xFFFBE6), gold, glm::length(q - c) / 140.0f); });
        return p.sprite("fx_pocket_fan");
    });
}

std::shared_ptr<Sprite> EffectPictures::PocketArc() {
    return cached("arc", [] {
        Paint p(256, 256);
        const glm::vec2 c(128.0f, 128.0f);
        // The gold band spans radii 29.5 to 38.5, with its dark edge 2.5 further each way. It and
        // the thin pale ring at 110 are painted as whole circles.
        auto band = [&](glm::vec2 q) { return std::fabs(glm::length(q - c) - 34.0f) - 4.5f; };
        p.shape([&](glm::vec2 q) { return band(q) - 2.5f; }, withAlpha(ink, 0.5f));
        p.shape(band, gold);
        p.shape([&](glm::vec2 q) { return std::fabs(glm::length(q - c) - 110.0f) - 2.0f; },
                Color(1, 1, 1, 0.55f));
        return p.sprite("fx_pocket_arc");
    });
}

std::shared_ptr<Sprite> EffectPictures::PocketArrow() {
    return cached("arrow", [] {
        Paint p(128, 128);
        // Two chevrons, the upper one brighter: they point up the picture.
        const float lift[2] = {30.0f, 78.0f};
        for (int i = 0; i < 2; ++i) {
            glm::vec2 a(26.0f, lift[i]), tip(64.0f, lift[i] + 30.0f), b(102.0f, lift[i]);
            auto stroke = [&](glm::vec2 q) {
                // The nearer of two segments sharing `tip` gives one bent stroke, 8 pixels to each
                // side, with a round joint. Outlining the joined stroke, not its halves, keeps the
                // dark edge from crossing the bend.
                return std::min(segmentDistance(q, a, tip), segmentDistance(q, tip, b)) - 8.0f;
            };
            p.shape([&](glm::vec2 q) { return stroke(q) - 3.0f; }, withAlpha(ink, 0.45f));
            p.shape(stroke, i == 1 ? gold : withAlpha(gold, 0.7f));
        }
        return p.sprite("fx_pocket_arrow");
    });
}

std::shared_ptr<Sprite> EffectPictures::CueLoss() {
    return cached("cue_loss", [] {
        Paint p(256, 128);
        const glm::vec2 c(128.0f, 66.0f), half(116.0f, 44.0f);
        // Three stacked pills: a shadow 4 pixels lower, a white one 4 larger that shows as the
        // rim, then the red one. Each radius equals the half height, so a change to `half` needs
        // the radii changed too. The red gradient spans 66 - 44 = 22 to 110, the pill's height.
        p.shape([&](glm::vec2 q) { return roundRectDistance(q, c + glm::vec2(0, -4), half + 3.0f, 47.0f); },
                withAlpha(ink, 0.45f));
        p.shape([&](glm::vec2 q) { return roundRectDistance(q, c, half + 4.0f, 48.0f); }, Colors::white);
        p.shape([&](glm::vec2 q) { return roundRectDistance(q, c, half, 44.0f); },
                [&](glm::vec2 q) {
                    return mix(Colors::Hex(0xB91C1C), Colors::Hex(0xF87171), (q.y - 22.0f) / 88.0f);
                });
        p.shape(
            [&](glm::vec2 q) {
                return roundRectDistance(q, c + glm::vec2(0, 22), {96.0f, 14.0f}, 14.0f);
            },
            Color(1, 1, 1, 0.18f));
        // A cue: dark butt, pale shaft, blue tip.
        const glm::vec2 butt(30.0f, 36.0f), tip(98.0f, 98.0f);
        // Point at fraction t of the cue, 0 at the butt and 1 at the tip.
        auto along = [&](float t) { return butt + (tip - butt) * t; };
        p.shape([&](glm::vec2 q) { return segmentDistance(q, butt, tip) - 10.0f; }, withAlpha(ink, 0.4f));
        // The pale shaft goes down first, almost full length. The wider butt then hides its lower
        // 38% and the tip starts at 0.93, before the shaft's end at 0.97, so the round caps leave
        // no gap.
        p.shape([&](glm::vec2 q) { return segmentDistance(q, along(0.0f), along(0.97f)) - 6.5f; },
                Colors::Hex(0xF5DEB3));
        p.shape([&](glm::vec2 q) { return segmentDistance(q, along(0.0f), along(0.38f)) - 7.5f; },
                Colors::Hex(0x7C2D12));
        p.shape([&](glm::vec2 q) { return segmentDistance(q, along(0.93f), along(1.0f)) - 6.5f; },
                Colors::Hex(0x60A5FA));
        outlinedText(p, U"-1", {172.0f, 64.0f}, 80.0f, Colors::white, Colors::Hex(0xFFE4E6),
                     Colors::Hex(0x7F1D1D), 5.0f);
        return p.sprite("fx_cue_loss");
    });
}

std::shared_ptr<Sprite> EffectPictures::Banner(const std::string& text, Color top, Color bottom, bool badge) {
    return cached("banner " + text + (badge ? " badge" : ""), [&] {
        Paint p(512, 192);
        // Here the larger picture makes a bounding box worthwhile: each layer passes one slightly
        // bigger than its shape. Grow a shape and its box together, or the edge is clipped.
        const glm::vec2 c(256.0f, 96.0f), half(226.0f, 50.0f);
        p.shape([&](glm::vec2 q) { return roundRectDistance(q, c + glm::vec2(0, -6), half + 5.0f, 55.0f); },
                withAlpha(ink, 0.4f), around(c + glm::vec2(0, -6), half + 6.0f));
        p.shape([&](glm::vec2 q) { return roundRectDistance(q, c, half + 6.0f, 56.0f); }, Colors::white,
                around(c, half + 7.0f));
        p.shape([&](glm::vec2 q) { return roundRectDistance(q, c, half, 50.0f); },
                [&](glm::vec2 q) { return mix(bottom, top, (q.y - 46.0f) / 100.0f); },
                around(c, half + 1.0f));
        // A gloss over the ribbon's upper half.
        p.shape(
            [&](glm::vec2 q) {
                return roundRectDistance(q, c + glm::vec2(0, 26), {200.0f, 16.0f}, 16.0f);
            },
            Color(1, 1, 1, 0.22f), around(c + glm::vec2(0, 26), glm::vec2(201.0f, 17.0f)));
        sparkleAt(p, {40.0f, 146.0f}, 30.0f, gold);
        sparkleAt(p, {476.0f, 50.0f}, 24.0f, gold);
        sparkleAt(p, {498.0f, 152.0f}, 13.0f, Colors::white);
        // Left limit of the text; the right one is 460. Without a badge that leaves 408 pixels
        // centred on 256, the ribbon's middle.
        float textLeft = 52.0f;
        if (badge) {
            const glm::vec2 b(84.0f, 96.0f);
            // The badge is stacked discs: shadow, white rim of 70, gold of 63 and a dark centre of
            // 50, which is left blank here. The gold gradient spans 96 - 63 = 33 to 159.
            p.shape([&](glm::vec2 q) { return glm::length(q - b - glm::vec2(0, -5)) - 70.0f; },
                    withAlpha(ink, 0.4f), around(b + glm::vec2(0, -5), 71.0f));
            p.shape([&](glm::vec2 q) { return glm::length(q - b) - 70.0f; }, Colors::white, around(b, 71.0f));
            p.shape([&](glm::vec2 q) { return glm::length(q - b) - 63.0f; },
                    [&](glm::vec2 q) { return mix(amber, Colors::Hex(0xFDE68A), (q.y - 33.0f) / 126.0f); },
                    around(b, 64.0f));
            p.shape([&](glm::vec2 q) { return glm::length(q - b) - 50.0f; }, shade(bottom, 0.7f),
                    around(b, 51.0f));
            // The disc ends at 84 + 70 = 154, so the text starts 8 pixels after it, in 298 pixels
            // centred on 311.
            textLeft = 162.0f;
        }
        const std::u32string words = Utf8::Decode(text);
        const float width = 460.0f - textLeft;
        const float pixels = fitPixels(words, 84.0f, width);
        outlinedText(p, words, {(textLeft + 460.0f) * 0.5f, 98.0f}, pixels, Colors::white,
                     Colors::Hex(0xFFF1C2), shade(bottom, 0.5f), 7.0f);
        return p.sprite("fx_banner");
    });
}

std::shared_ptr<Sprite> EffectPictures::Digit(int32_t n) {
    // Checked ahead of the cache, so a null is never stored under a key.
    if (n < 0 || n > 9) return nullptr;
    return cached("digit " + std::to_string(n), [n] {
        Paint p(128, 128);
        outlinedText(p, Utf8::Decode(std::to_string(n)), {64.0f, 66.0f}, 104.0f, Colors::white,
                     Colors::Hex(0xFDE68A), ink, 6.0f);
        return p.sprite("fx_digit");
    });
}

std::shared_ptr<Sprite> EffectPictures::BuffIcon(int32_t buffId) {
    // This check lets the last branch of each choice below stand for 101 with no test of its own.
    if (buffId < 99 || buffId > 101) return nullptr;
    return cached("buff " + std::to_string(buffId), [buffId] {
        Paint p(192, 192);
        const glm::vec2 c(96.0f, 96.0f);
        // The same colours as the matching prop buttons; the extra cue in violet.
        const Color theme = buffId == 99    ? Colors::Hex(0x8B5CF6)
                            : buffId == 100 ? Colors::Hex(0x22C55E)
                                            : Colors::Hex(0x3B82F6);
        p.shape([&](glm::vec2 q) { return glm::length(q - c - glm::vec2(0, -4)) - 92.0f; },
                withAlpha(ink, 0.45f));
        p.shape([&](glm::vec2 q) { return glm::length(q - c) - 90.0f; },
                [&](glm::vec2 q) { return mix(amber, Colors::Hex(0xFEF3C7), (q.y - 6.0f) / 180.0f); });
        p.shape([&](glm::vec2 q) { return glm::length(q - c) - 74.0f; },
                [&](glm::vec2 q) {
                    return mix(shade(theme, 0.7f), mix(theme, Colors::white, 0.3f), (q.y - 22.0f) / 148.0f);
                });
        p.shape(
            [&](glm::vec2 q) {
                return roundRectDistance(q, c + glm::vec2(0, 40), {44.0f, 18.0f}, 18.0f);
            },
            Color(1, 1, 1, 0.25f));
        std::u32string mark = buffId == 99 ? U"+1" : buffId == 100 ? U"\u261D" : U"\u27F7";
        Font* font = Font::Bold();
        // Falls back to a more common symbol of similar meaning when the font lacks the first
        // choice. The "+1" of 99 is plain characters and skips the test.
        if (font && buffId != 99 && !font->HasGlyph(mark[0])) mark = buffId == 100 ? U"\u270B" : U"\u2194";
        const float pixels = buffId == 99 ? 110.0f : 116.0f;
        // The mark is held to 124 pixels, inside the 148-pixel-wide coloured disc.
        outlinedText(p, mark, {96.0f, 94.0f}, fitPixels(mark, pixels, 124.0f), Colors::white,
                     Colors::Hex(0xE0E7FF), shade(theme, 0.45f), 5.0f);
        return p.sprite("fx_buff");
    });
}

std::shared_ptr<Sprite> EffectPictures::Rays() {
    return cached("rays", [] {
        Paint p(256, 256);
        const glm::vec2 c(128.0f, 128.0f);
        p.field(
            [&](glm::vec2 q) {
                glm::vec2 d = q - c;
                float r = glm::length(d);
                float a = std::atan2(d.y, d.x);
                // cos(6a) peaks six times a turn, so there are six rays 60 degrees apart, the
                // first pointing right. Negative halves are cut to zero, since an even power would
                // turn them into six more rays; the power itself narrows the beams.
                float ray = std::pow(std::max(0.0f, std::cos(a * 6.0f)), 6.0f);
                // A quarter of the light remains between the rays, and everything fades to zero at
                // radius 127.
                return (0.25f + 0.75f * ray) * std::pow(1.0f - smooth(20.0f, 127.0f, r), 1.3f);
            },
            [](glm::vec2) { return Colors::Hex(0xFFE58A); });
        return p.sprite("fx_rays");
    });
}

std::shared_ptr<Sprite> EffectPictures::Hand() {
    return cached("hand", [] {
        Paint p(192, 192);
        // One silhouette: the pointing finger, the palm, three folded fingers and the thumb.
        const glm::vec2 tip(80.0f, 170.0f), knuckle(80.0f, 104.0f);
        // The smallest of the part distances is their union, so growing the result outlines the
        // whole silhouette with no lines where parts meet.
        auto glove = [&](glm::vec2 q) {
            float d = segmentDistance(q, tip, knuckle) - 16.0f;
            d = std::min(d, roundRectDistance(q, {104.0f, 74.0f}, {44.0f, 40.0f}, 22.0f));
            d = std::min(d, segmentDistance(q, {110.0f, 104.0f}, {112.0f, 112.0f}) - 14.0f);
            d = std::min(d, segmentDistance(q, {136.0f, 98.0f}, {138.0f, 104.0f}) - 13.0f);
            d = std::min(d, segmentDistance(q, {158.0f, 86.0f}, {159.0f, 90.0f}) - 11.0f);
            d = std::min(d, segmentDistance(q, {68.0f, 70.0f}, {44.0f, 100.0f}) - 13.0f);
            return d;
        };
        auto cuff = [&](glm::vec2 q) { return roundRectDistance(q, {104.0f, 26.0f}, {40.0f, 16.0f}, 9.0f); };
        auto all = [&](glm::vec2 q) { return std::min(glove(q), cuff(q)); };
        // Adding (-5, 6) to the sample point moves the shadow the opposite way: 5 right and 6
        // down.
        p.shape([&](glm::vec2 q) { return all(q + glm::vec2(-5.0f, 6.0f)) - 4.0f; }, withAlpha(ink, 0.35f));
        p.shape([&](glm::vec2 q) { return all(q) - 5.0f; }, ink);
        p.shape(glove, [](glm::vec2 q) {
            return mix(Colors::Hex(0xD9DEE7), Colors::white, (q.y - 40.0f) / 120.0f);
        });
        // Painted after the glove because the two overlap between y 34 and 42, and the cuff must
        // lie on top.
        p.shape(cuff, [](glm::vec2 q) {
            return mix(Colors::Hex(0x2563EB), Colors::Hex(0x60A5FA), (q.y - 10.0f) / 32.0f);
        });
        // Creases between the folded fingers and along the finger's base.
        for (auto crease : {std::pair{glm::vec2(123.0f, 112.0f), glm::vec2(123.0f, 92.0f)},
                            std::pair{glm::vec2(149.0f, 102.0f), glm::vec2(149.0f, 84.0f)},
                            std::pair{glm::vec2(96.0f, 118.0f), glm::vec2(96.0f, 96.0f)}})
            p.shape([&](glm::vec2 q) { return segmentDistance(q, crease.first, crease.second) - 1.8f; },
                    withAlpha(ink, 0.55f));
        p.shape(
            [&](glm::vec2 q) {
                return roundRectDistance(q, {74.0f, 150.0f}, {4.0f, 10.0f}, 4.0f);
            },
            Color(1, 1, 1, 0.8f));
        auto s = p.sprite("fx_hand");
        // The fingertip (80, 186) lands a ball radius's worth below the origin.
        s->pivot = glm::vec2(80.0f / 192.0f, 186.0f / 192.0f + 0.2f);
        return s;
    });
}

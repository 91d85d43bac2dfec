// The browser's glyph rasteriser: stb_truetype, compiled into the module (no FreeType there).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <cmath>

#include "engine/render/GlyphRaster.h"

namespace {

// Serves glyph metrics and coverage at one pixel size, fixed at construction; Has and Render both
// take glyph index 0 as "not in this font".
class StbGlyphs final : public GlyphRaster {
public:
    StbGlyphs(const stbtt_fontinfo& f, int pixels) : font(f) {
        // Font units times scale give pixels: with 2048 units to the em and 64 pixels, scale is
        // 0.03125 and an advance of 1024 becomes 32.
        scale = stbtt_ScaleForMappingEmToPixels(&font, float(pixels));
        int a = 0, d = 0, gap = 0;
        stbtt_GetFontVMetrics(&font, &a, &d, &gap);
        ascent = std::round(float(a) * scale);
        descent = std::round(float(d) * scale);
        // stb gives the descent as a negative number below the baseline, so subtracting it adds
        // its depth: (1900 + 500 + 0) * 0.03125 = 75.
        lineHeight = std::round(float(a - d + gap) * scale);
    }

    bool Has(char32_t codepoint) const override { return stbtt_FindGlyphIndex(&font, int(codepoint)) != 0; }

    bool Render(char32_t codepoint, Bitmap& out) const override {
        const int index = stbtt_FindGlyphIndex(&font, int(codepoint));
        if (!index) return false;
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
        stbtt_GetGlyphBitmapBox(&font, index, scale, scale, &x0, &y0, &x1, &y1);
        out.width = x1 - x0;
        out.rows = y1 - y0;
        out.left = float(x0);
        // The box's y axis points down from the baseline, so y0 = -20 means a top 20 pixels above
        // it.
        out.top = float(-y0);
        out.advance = std::round(float(advance) * scale);
        out.coverage.assign(size_t(out.width) * size_t(out.rows), 0);
        // A blank such as a space has an empty box: coverage stays empty, but the advance is set
        // and the answer is still true.
        if (out.width > 0 && out.rows > 0)
            stbtt_MakeGlyphBitmap(&font, out.coverage.data(), out.width, out.rows, out.width, scale, scale,
                                  index);
        return true;
    }

    float Kerning(char32_t left, char32_t right) const override {
        return float(stbtt_GetCodepointKernAdvance(&font, int(left), int(right))) * scale;
    }

private:
    // The struct points into the font file's bytes without copying them, so the vector given to
    // Open must outlive this object.
    stbtt_fontinfo font;
    float scale = 1.0f;
};

}  // namespace

std::unique_ptr<GlyphRaster> GlyphRaster::Open(const std::vector<uint8_t>& bytes, int pixels) {
    stbtt_fontinfo font;
    if (bytes.empty() || !stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
        return nullptr;
    return std::make_unique<StbGlyphs>(font, pixels);
}

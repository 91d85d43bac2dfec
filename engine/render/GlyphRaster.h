// The rasteriser under Font: opens a TrueType file and renders one glyph's coverage at a fixed
// pixel size. One back end per build (FreeType on the desktop, stb_truetype in the browser, where
// FreeType is not at hand); Font packs what it renders into its atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GlyphRaster {
public:
    struct Bitmap {
        int width = 0, rows = 0;
        /// Coverage, `rows` rows of `width` bytes, the top row first.
        std::vector<uint8_t> coverage;
        /// Offset of the top-left corner from the pen, pixels (x right, y up), and the pen advance.
        float left = 0.0f, top = 0.0f, advance = 0.0f;
    };

    virtual ~GlyphRaster() = default;
    /// Opens the font in `bytes` (kept alive by the caller) at `pixels` per em; null when unreadable.
    static std::unique_ptr<GlyphRaster> Open(const std::vector<uint8_t>& bytes, int pixels);

    /// Ascender, descender (negative) and line height, pixels.
    float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
    virtual bool Has(char32_t codepoint) const = 0;
    /// False when the font has no such glyph.
    virtual bool Render(char32_t codepoint, Bitmap& out) const = 0;
    /// Kerning between two glyphs, pixels.
    virtual float Kerning(char32_t left, char32_t right) const = 0;
};

// A TrueType font rasterised (GlyphRaster) into a glyph atlas on demand. Text labels lay out with
// its metrics (also headless: nothing here needs a GPU) and draw from its atlas texture; the
// ball skins copy numbers out of it. Glyphs are rasterised once at basePixels and scaled.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

class Font {
public:
    struct Glyph {
        /// Bitmap size, offset of its top-left corner from the pen (x right, y up) and the pen
        /// advance, all in pixels at basePixels.
        glm::vec2 size{0.0f};
        glm::vec2 bearing{0.0f};
        float advance = 0.0f;
        /// Atlas rectangle in pixels: x, y (bottom left), width, height.
        glm::ivec4 atlasRect{0};
        bool found = false;
    };

    /// Loads a font asset ("Fonts/DejaVuSans"); null with an error line when it cannot.
    static std::unique_ptr<Font> Load(const std::string& assetPath);
    /// Shared fonts, loaded on first use: DejaVu Sans and DejaVu Sans Bold.
    static Font* Regular();
    static Font* Bold();
    ~Font();

    /// Pixel size glyphs are rasterised at.
    static constexpr int basePixels = 64;
    /// Ascender, descender (negative) and line height at basePixels.
    float ascender() const { return ascent; }
    float descender() const { return descent; }
    float lineHeight() const { return lineGap; }

    const Glyph& GetGlyph(char32_t codepoint);
    /// Kerning between two glyphs in pixels at basePixels.
    float Kerning(char32_t left, char32_t right) const;
    /// Width of a single line at `pixelSize`.
    float MeasureWidth(std::u32string_view text, float pixelSize);
    const std::shared_ptr<Texture>& atlas() const { return atlasTexture; }
    bool HasGlyph(char32_t codepoint) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::vector<uint8_t> fileBytes;
    std::shared_ptr<Texture> atlasTexture;
    std::unordered_map<char32_t, Glyph> glyphs;
    float ascent = 0, descent = 0, lineGap = 0;
    int penX = 0, penY = 0, rowHeight = 0;
};

namespace Utf8 {
/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
}  // namespace Utf8

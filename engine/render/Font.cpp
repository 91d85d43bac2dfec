/*
 * Loads fonts, fills the glyph atlas as characters are first asked for, and converts text between
 * UTF-8 and code points. GetGlyph answers from the glyphs map; on a miss it renders the bitmap,
 * packs it at the pen position and stores the metrics. MeasureWidth goes through GetGlyph, so
 * measuring text also fills the atlas. Glyphs are packed left to right in rows that stack upwards.
 */
#include "engine/render/Font.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlyphRaster.h"
#include "engine/storage/Resources.h"

namespace {
constexpr int atlasWidth = 1024;
constexpr int padding = 4;  // keeps mip levels from bleeding between glyphs
}  // namespace

struct Font::Impl {
    std::unique_ptr<GlyphRaster> raster;
};

// Defined here because unique_ptr needs the complete Impl type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& assetPath) {
    auto bytes = Resources::LoadBytes(assetPath);
    if (!bytes) {
        Log::Error("Font not found: {}", assetPath);
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // The bytes move into the font before the rasteriser opens them, because it keeps reading from
    // that buffer and does not own it.
    font->fileBytes = std::move(*bytes);
    font->impl = std::make_unique<Impl>();
    font->impl->raster = GlyphRaster::Open(font->fileBytes, basePixels);
    if (!font->impl->raster) {
        Log::Error("Font cannot be read: {}", assetPath);
        return nullptr;
    }
    const GlyphRaster& raster = *font->impl->raster;
    font->ascent = raster.ascent;
    font->descent = raster.descent;
    font->lineGap = raster.lineHeight;
    font->atlasTexture = Texture::Create(atlasWidth, 512, {1, 1, 1, 0});
    font->atlasTexture->name = assetPath;
    font->penX = padding;
    font->penY = padding;
    return font;
}

Font* Font::Regular() {
    // The load is tried once; if it fails, the null is kept and later calls return it too.
    static std::unique_ptr<Font> font = Load("Fonts/DejaVuSans");
    return font.get();
}

Font* Font::Bold() {
    static std::unique_ptr<Font> font = Load("Fonts/DejaVuSans-Bold");
    return font ? font.get() : Regular();
}

bool Font::HasGlyph(char32_t codepoint) const { return impl && impl->raster->Has(codepoint); }

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    // Characters the font lacks are stored as well, with found false and zero advance, so they are
    // not rendered again. The returned reference survives later insertions, since unordered_map
    // does not move its elements.
    if (auto it = glyphs.find(codepoint); it != glyphs.end()) return it->second;
    Glyph g;
    GlyphRaster::Bitmap bmp;
    if (impl && impl->raster->Render(codepoint, bmp)) {
        const int bw = bmp.width, bh = bmp.rows;
        g.found = true;
        g.advance = bmp.advance;
        g.size = {float(bw), float(bh)};
        g.bearing = {bmp.left, bmp.top};
        // A glyph without pixels, such as a space, keeps its advance but takes no atlas room.
        if (bw > 0 && bh > 0) {
            // Starts a new row above the tallest glyph of this one. With penX = 980 and a width of
            // 50, 980 + 50 + 4 = 1034 exceeds 1024, so the row wraps.
            if (penX + bw + padding > atlasWidth) {
                penX = padding;
                penY += rowHeight + padding;
                rowHeight = 0;
            }
            // Growing comes before px is taken, as resizing may move the pixel storage.
            if (penY + bh + padding > atlasTexture->height())
                atlasTexture->Resize(atlasWidth, atlasTexture->height() * 2);
            // Atlas rows run bottom-up; the bitmap's first row is its top.
            auto& px = atlasTexture->pixels();
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x) {
                    uint8_t cov = bmp.coverage[size_t(y) * bw + x];
                    // Flips the rows: with penY = 4 and bh = 10, bitmap row 0 lands in atlas row
                    // 13 and row 9 in row 4.
                    size_t at = (size_t(penY + bh - 1 - y) * atlasWidth + penX + x) * 4;
                    px[at] = px[at + 1] = px[at + 2] = 255;
                    px[at + 3] = cov;
                }
            g.atlasRect = {penX, penY, bw, bh};
            penX += bw + padding;
            rowHeight = std::max(rowHeight, bh);
            atlasTexture->Apply();
        }
    }
    return glyphs.emplace(codepoint, g).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    return impl ? impl->raster->Kerning(left, right) : 0.0f;
}

float Font::MeasureWidth(std::u32string_view text, float pixelSize) {
    float w = 0.0f;
    char32_t prev = 0;
    for (char32_t c : text) {
        // Zero marks the start of the line, where there is no pair to kern.
        if (prev) w += Kerning(prev, c);
        w += GetGlyph(c).advance;
        prev = c;
    }
    // Advances are summed at basePixels, so a pixelSize of 32 halves the total.
    return w * pixelSize / basePixels;
}

namespace Utf8 {
std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = uint8_t(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The lead byte's high bits give the number of continuation bytes: 110 means one, 1110
        // two, 11110 three. A stray continuation byte gives -1.
        int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // The last continuation byte must lie inside the text, so the loop below cannot read past
        // a truncated sequence.
        bool ok = extra > 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cb = uint8_t(s[i + k]);
            if ((cb >> 6) != 2)
                ok = false;
            else
                c = (c << 6) | (cb & 0x3F);
        }
        // Only one byte is skipped, so decoding resumes at the very next one: a final E2 82 with
        // its third byte missing yields two U+FFFD.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80)
            out += char(c);
        else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Six bits go in each trailing byte: U+20AC becomes E2 82 AC.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}
}  // namespace Utf8

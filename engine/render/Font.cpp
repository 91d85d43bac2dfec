#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace {
constexpr int atlasWidth = 1024;
constexpr int padding = 4;  // keeps mip levels from bleeding between glyphs

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType failed to start");
        return l;
    }();
    return lib;
}
}  // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& assetPath) {
    auto bytes = Resources::LoadBytes(assetPath);
    if (!bytes || !Library()) {
        Log::Error("Font not found: {}", assetPath);
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->fileBytes = std::move(*bytes);
    font->impl = std::make_unique<Impl>();
    if (FT_New_Memory_Face(Library(), font->fileBytes.data(), FT_Long(font->fileBytes.size()), 0,
                           &font->impl->face) != 0) {
        Log::Error("Font cannot be read: {}", assetPath);
        return nullptr;
    }
    FT_Face face = font->impl->face;
    FT_Set_Pixel_Sizes(face, 0, basePixels);
    font->ascent = float(face->size->metrics.ascender) / 64.0f;
    font->descent = float(face->size->metrics.descender) / 64.0f;
    font->lineGap = float(face->size->metrics.height) / 64.0f;
    font->atlasTexture = Texture::Create(atlasWidth, 512, {1, 1, 1, 0});
    font->atlasTexture->name = assetPath;
    font->penX = padding;
    font->penY = padding;
    return font;
}

Font* Font::Regular() {
    static std::unique_ptr<Font> font = Load("Fonts/DejaVuSans");
    return font.get();
}

Font* Font::Bold() {
    static std::unique_ptr<Font> font = Load("Fonts/DejaVuSans-Bold");
    return font ? font.get() : Regular();
}

bool Font::HasGlyph(char32_t codepoint) const {
    return impl && FT_Get_Char_Index(impl->face, codepoint) != 0;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    if (auto it = glyphs.find(codepoint); it != glyphs.end()) return it->second;
    Glyph g;
    FT_Face face = impl ? impl->face : nullptr;
    FT_UInt index = face ? FT_Get_Char_Index(face, codepoint) : 0;
    if (face && index && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bmp = slot->bitmap;
        int bw = int(bmp.width), bh = int(bmp.rows);
        g.found = true;
        g.advance = float(slot->advance.x) / 64.0f;
        g.size = {float(bw), float(bh)};
        g.bearing = {float(slot->bitmap_left), float(slot->bitmap_top)};
        if (bw > 0 && bh > 0) {
            if (penX + bw + padding > atlasWidth) {
                penX = padding;
                penY += rowHeight + padding;
                rowHeight = 0;
            }
            if (penY + bh + padding > atlasTexture->height())
                atlasTexture->Resize(atlasWidth, atlasTexture->height() * 2);
            // Atlas rows run bottom-up; the bitmap's first row is its top.
            auto& px = atlasTexture->pixels();
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x) {
                    uint8_t cov = bmp.buffer[y * bmp.pitch + x];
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
    if (!impl || !FT_HAS_KERNING(impl->face)) return 0.0f;
    FT_Vector k{};
    FT_Get_Kerning(impl->face, FT_Get_Char_Index(impl->face, left), FT_Get_Char_Index(impl->face, right),
                   FT_KERNING_DEFAULT, &k);
    return float(k.x) / 64.0f;
}

float Font::MeasureWidth(std::u32string_view text, float pixelSize) {
    float w = 0.0f;
    char32_t prev = 0;
    for (char32_t c : text) {
        if (prev) w += Kerning(prev, c);
        w += GetGlyph(c).advance;
        prev = c;
    }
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
        int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra > 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cb = uint8_t(s[i + k]);
            if ((cb >> 6) != 2)
                ok = false;
            else
                c = (c << 6) | (cb & 0x3F);
        }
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

// The desktop's glyph rasteriser: FreeType, with its hinting and kerning.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/render/GlyphRaster.h"

namespace {

FT_Library Library() {
    // Started once on first use and shared by every face. A failed start leaves null, which Open
    // checks.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType failed to start");
        return l;
    }();
    return lib;
}

class FreeTypeGlyphs final : public GlyphRaster {
public:
    explicit FreeTypeGlyphs(FT_Face f) : face(f) {
        // FreeType gives these in 1/64 pixel, so 3840 means 60 pixels. They are scaled metrics, so
        // the pixel size must be set before construction.
        ascent = float(face->size->metrics.ascender) / 64.0f;
        descent = float(face->size->metrics.descender) / 64.0f;
        lineHeight = float(face->size->metrics.height) / 64.0f;
    }
    // The object owns the face it was given.
    ~FreeTypeGlyphs() override { FT_Done_Face(face); }

    bool Has(char32_t codepoint) const override { return FT_Get_Char_Index(face, codepoint) != 0; }

    bool Render(char32_t codepoint, Bitmap& out) const override {
        const FT_UInt index = FT_Get_Char_Index(face, codepoint);
        // Index 0 is the font's missing-glyph entry; it is refused here so that its placeholder
        // shape is not rendered.
        if (!index || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
        // The slot belongs to the face and is overwritten by the next load, so everything needed
        // is copied out.
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bmp = slot->bitmap;
        out.width = int(bmp.width);
        out.rows = int(bmp.rows);
        out.left = float(slot->bitmap_left);
        out.top = float(slot->bitmap_top);
        out.advance = float(slot->advance.x) / 64.0f;
        out.coverage.resize(size_t(out.width) * size_t(out.rows));
        // Rows in the source are pitch bytes apart, which may differ from the width; copying packs
        // them tightly.
        for (int y = 0; y < out.rows; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[size_t(y) * out.width + x] = bmp.buffer[y * bmp.pitch + x];
        return true;
    }

    float Kerning(char32_t left, char32_t right) const override {
        // Without a kerning table each pair gets 0.
        if (!FT_HAS_KERNING(face)) return 0.0f;
        FT_Vector k{};
        FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &k);
        return float(k.x) / 64.0f;
    }

private:
    FT_Face face;
};

}  // namespace

std::unique_ptr<GlyphRaster> GlyphRaster::Open(const std::vector<uint8_t>& bytes, int pixels) {
    if (!Library()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library(), bytes.data(), FT_Long(bytes.size()), 0, &face) != 0) return nullptr;
    // A width of 0 means the same as the height. This must precede the constructor, which reads
    // the scaled metrics.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
    return std::make_unique<FreeTypeGlyphs>(face);
}

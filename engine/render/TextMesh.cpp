/*
 * Builds a quad for each visible glyph of a line of text and draws them as one mesh textured with
 * the font's atlas. Draw rebuilds the mesh every time, so changes to text, size, colour or weight
 * need no notice.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

TextMesh::TextMesh() : mesh(std::make_shared<Mesh>()) {
    // Each text gets its own material, so changing one does not affect other texts.
    material = Material::Create("Unlit");
    material->renderQueue = 3000;
}

Font* TextMesh::BuildMesh(Mesh& out) const {
    out.vertices.clear();
    out.uv.clear();
    out.colors.clear();
    out.indices.clear();
    Font* font = bold ? Font::Bold() : Font::Regular();
    if (!font || text.empty()) {
        // An empty text still applies the cleared mesh, so glyphs from an earlier build do not
        // linger.
        out.Apply();
        return font;
    }
    std::u32string chars = Utf8::Decode(text);
    for (char32_t c : chars) font->GetGlyph(c);  // the atlas stops growing before uvs are read
    const float s = size / Font::basePixels;
    float width = font->MeasureWidth(chars, size);
    // Centred on the digits' middle height.
    float x = -width * 0.5f, baseline = -font->ascender() * s * 0.36f;
    // Read only after the glyph loop above, since a grown atlas would make these divisors stale.
    float aw = float(font->atlas()->width()), ah = float(font->atlas()->height());
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i) x += font->Kerning(chars[i - 1], chars[i]) * s;
        const Font::Glyph& g = font->GetGlyph(chars[i]);
        // Glyphs without a picture, such as spaces, add no quad but still move x by their advance.
        if (g.atlasRect.z > 0 && g.atlasRect.w > 0) {
            // bearing.y is the top edge above the baseline: 20 with a height of 26 puts the bottom
            // 6 pixels below it, before scaling.
            glm::vec2 lo{x + g.bearing.x * s, baseline + (g.bearing.y - g.size.y) * s};
            glm::vec2 hi = lo + g.size * s;
            glm::vec4 uv{g.atlasRect.x / aw, g.atlasRect.y / ah, (g.atlasRect.x + g.atlasRect.z) / aw,
                         (g.atlasRect.y + g.atlasRect.w) / ah};
            auto base = uint32_t(out.vertices.size());
            out.vertices.insert(out.vertices.end(),
                                {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}});
            out.uv.insert(out.uv.end(), {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}});
            out.colors.insert(out.colors.end(), 4, color);
            // Two triangles share the diagonal; the second quad has base 4 and gives 4, 5, 6 and
            // 4, 6, 7.
            out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        x += g.advance * s;
    }
    out.normals.assign(out.vertices.size(), {0, 0, -1});
    out.Apply();
    return font;
}

void TextMesh::Draw(RenderContext& ctx) {
    if (!material || text.empty() || color.a <= 0) return;
    Font* font = BuildMesh(*mesh);
    if (!font || mesh->indices.empty()) return;
    ctx.renderer->DrawMesh(ctx, *mesh, *material, transform().localToWorldMatrix(), font->atlas().get());
}

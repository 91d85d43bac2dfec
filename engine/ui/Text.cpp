#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace {
struct Char {
    char32_t c;
    int run;
};
struct Line {
    size_t begin = 0, end = 0;  // chars [begin, end)
    float width = 0.0f;
    float size = 0.0f;  // largest em in the line
};
}  // namespace

Font* Text::fontFor(bool boldRun) const {
    if (font) return font;
    return boldRun ? Font::Bold() : Font::Regular();
}

Text::Layout Text::LayoutIn(const Rect& area) const {
    Layout out;
    std::vector<TextRun> runs;
    if (richText)
        runs = RichText::Parse(text);
    else
        runs.push_back(TextRun{text});
    if (!fontFor(false)) return out;

    std::vector<Char> chars;
    std::vector<float> sizes;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (bold) runs[i].bold = true;
        sizes.push_back(std::max(0.0f, runs[i].size.value_or(fontSize) + runs[i].sizeOffset));
        for (char32_t c : Utf8::Decode(runs[i].text)) chars.push_back({c, int(i)});
    }
    auto advance = [&](size_t k) {
        const Char& ch = chars[k];
        Font* f = fontFor(runs[ch.run].bold);
        float s = sizes[ch.run] / Font::basePixels;
        float a = f->GetGlyph(ch.c).advance * s;
        if (k > 0 && chars[k - 1].run == ch.run && chars[k - 1].c != U'\n')
            a += f->Kerning(chars[k - 1].c, ch.c) * s;
        return a;
    };

    // Greedy wrapping at spaces; a word longer than the line breaks where it must.
    std::vector<Line> lines;
    float maxWidth = wrap ? area.width : 0.0f;
    Line cur;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.0f;
    for (size_t k = 0; k < chars.size(); ++k) {
        if (chars[k].c == U'\n') {
            cur.end = k;
            lines.push_back(cur);
            cur = Line{k + 1, k + 1};
            lastSpace = SIZE_MAX;
            continue;
        }
        float a = advance(k);
        if (maxWidth > 0 && cur.width + a > maxWidth + 0.01f && k > cur.begin && chars[k].c != U' ') {
            if (lastSpace != SIZE_MAX && lastSpace > cur.begin) {
                Line done = cur;
                done.end = lastSpace;
                done.width = widthAtSpace;
                lines.push_back(done);
                cur = Line{lastSpace + 1, lastSpace + 1};
                cur.width = 0;
                for (size_t j = cur.begin; j < k; ++j) cur.width += advance(j);
            } else {
                cur.end = k;
                lines.push_back(cur);
                cur = Line{k, k};
            }
            lastSpace = SIZE_MAX;
        }
        if (chars[k].c == U' ') {
            lastSpace = k;
            widthAtSpace = cur.width;
        }
        cur.width += a;
    }
    cur.end = chars.size();
    lines.push_back(cur);

    Font* base = fontFor(false);
    float ascentRatio = base->ascender() / Font::basePixels;
    float heightRatio = base->lineHeight() / Font::basePixels;
    float total = 0.0f;
    for (Line& l : lines) {
        l.size = fontSize;
        bool any = false;
        for (size_t k = l.begin; k < l.end; ++k) {
            l.size = any ? std::max(l.size, sizes[chars[k].run]) : sizes[chars[k].run];
            any = true;
        }
        total += l.size * heightRatio * lineSpacing;
        out.size.x = std::max(out.size.x, l.width);
    }
    out.size.y = total;
    out.lines = int(lines.size());

    int h = int(alignment) % 3, v = int(alignment) / 3;
    float top = v == 0   ? area.y + area.height
                : v == 1 ? area.y + (area.height + total) * 0.5f
                         : area.y + total;
    for (const Line& l : lines) {
        float x = h == 0   ? area.x
                  : h == 1 ? area.x + (area.width - l.width) * 0.5f
                           : area.x + area.width - l.width;
        float baseline = top - l.size * ascentRatio;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Char& ch = chars[k];
            const TextRun& run = runs[ch.run];
            Font* f = fontFor(run.bold);
            float s = sizes[ch.run] / Font::basePixels;
            if (k > l.begin && chars[k - 1].run == ch.run) x += f->Kerning(chars[k - 1].c, ch.c) * s;
            const Font::Glyph& g = f->GetGlyph(ch.c);
            if (g.atlasRect.z > 0 && g.atlasRect.w > 0) {
                float raise = run.voffsetEm * sizes[ch.run] + run.voffsetUnits;
                glm::vec2 lo{x + g.bearing.x * s, baseline + raise + (g.bearing.y - g.size.y) * s};
                glm::vec2 hi = lo + g.size * s;
                float aw = float(f->atlas()->width()), ah = float(f->atlas()->height());
                glm::vec4 uv{g.atlasRect.x / aw, g.atlasRect.y / ah, (g.atlasRect.x + g.atlasRect.z) / aw,
                             (g.atlasRect.y + g.atlasRect.w) / ah};
                out.glyphs.push_back(
                    {lo, hi, uv, run.color.value_or(color), f->atlas().get(), run.color.has_value()});
            }
            x += g.advance * s;
        }
        top -= l.size * heightRatio * lineSpacing;
    }
    return out;
}

float Text::preferredWidth() const {
    Text copy;
    copy.text = text, copy.fontSize = fontSize, copy.bold = bold, copy.richText = richText, copy.font = font;
    copy.wrap = false;
    return copy.LayoutIn({0, 0, 0, 0}).size.x;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    return LayoutIn(rt ? rt->rect() : Rect{}).size.y;
}

void Text::Populate(UIMesh& mesh, const Color& drawColor) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Layout layout = LayoutIn(rt->rect());
    if (shadowColor.a > 0.0f) {
        // The shadow fades with the label (its alpha, tint and groups).
        float fade = color.a > 0.0f ? drawColor.a / color.a : 0.0f;
        Color shade{glm::vec3(shadowColor), shadowColor.a * fade};
        for (const PlacedGlyph& g : layout.glyphs) {
            mesh.UseTexture(g.texture);
            mesh.AddQuad(g.lo + shadowOffset, g.hi + shadowOffset, g.uv, shade);
        }
    }
    for (const PlacedGlyph& g : layout.glyphs) {
        mesh.UseTexture(g.texture);
        // A run's own colour replaces the label's; the label's alpha, tint and fades still apply.
        Color out =
            g.runColor ? Color(glm::vec3(g.color) * glm::vec3(tint), g.color.a * drawColor.a) : drawColor;
        mesh.AddQuad(g.lo, g.hi, g.uv, out);
    }
}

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

// The text as characters, each with the run it belongs to, and each run's size in pixels.
struct Shaped {
    std::vector<TextRun> runs;
    std::vector<Char> chars;
    std::vector<float> sizes;
    /// The label's own font, or null for the shared ones (looked up only when a run needs them).
    Font* font = nullptr;

    Font* fontOf(const Char& ch) const {
        if (font) return font;
        return runs[ch.run].bold ? Font::Bold() : Font::Regular();
    }
    // How far character k moves the pen, kerned against the one before it in the same run.
    float Advance(size_t k) const {
        const Char& ch = chars[k];
        Font* f = fontOf(ch);
        float s = sizes[ch.run] / Font::basePixels;
        float a = f->GetGlyph(ch.c).advance * s;
        if (k > 0 && chars[k - 1].run == ch.run && chars[k - 1].c != U'\n')
            a += f->Kerning(chars[k - 1].c, ch.c) * s;
        return a;
    }
};

// Greedy wrapping at spaces; a word longer than the line breaks where it must. `maxWidth` 0 wraps
// only at line breaks.
std::vector<Line> WrapLines(const Shaped& t, float maxWidth) {
    const std::vector<Char>& chars = t.chars;
    std::vector<Line> lines;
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
        float a = t.Advance(k);
        if (maxWidth > 0 && cur.width + a > maxWidth + 0.01f && k > cur.begin && chars[k].c != U' ') {
            if (lastSpace != SIZE_MAX && lastSpace > cur.begin) {
                Line done = cur;
                done.end = lastSpace;
                done.width = widthAtSpace;
                lines.push_back(done);
                cur = Line{lastSpace + 1, lastSpace + 1};
                cur.width = 0;
                for (size_t j = cur.begin; j < k; ++j) cur.width += t.Advance(j);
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
    return lines;
}

// The glyphs of one line from `x` along `baseline`.
void PlaceLine(const Shaped& t, const Line& l, float x, float baseline, const Color& color,
               std::vector<Text::PlacedGlyph>& out) {
    for (size_t k = l.begin; k < l.end; ++k) {
        const Char& ch = t.chars[k];
        const TextRun& run = t.runs[ch.run];
        Font* f = t.fontOf(ch);
        float s = t.sizes[ch.run] / Font::basePixels;
        if (k > l.begin && t.chars[k - 1].run == ch.run) x += f->Kerning(t.chars[k - 1].c, ch.c) * s;
        const Font::Glyph& g = f->GetGlyph(ch.c);
        if (g.atlasRect.z > 0 && g.atlasRect.w > 0) {
            float raise = run.voffsetEm * t.sizes[ch.run] + run.voffsetUnits;
            glm::vec2 lo{x + g.bearing.x * s, baseline + raise + (g.bearing.y - g.size.y) * s};
            glm::vec2 hi = lo + g.size * s;
            float aw = float(f->atlas()->width()), ah = float(f->atlas()->height());
            glm::vec4 uv{g.atlasRect.x / aw, g.atlasRect.y / ah, (g.atlasRect.x + g.atlasRect.z) / aw,
                         (g.atlasRect.y + g.atlasRect.w) / ah};
            out.push_back({lo, hi, uv, run.color.value_or(color), f->atlas().get(), run.color.has_value()});
        }
        x += g.advance * s;
    }
}
}  // namespace

Font* Text::fontFor(bool boldRun) const {
    if (font) return font;
    return boldRun ? Font::Bold() : Font::Regular();
}

Text::Layout Text::LayoutIn(const Rect& area) const {
    const float wanted = interfaceScale;
    if (!(wanted > 1.0f)) return layoutAt(area, 1.0f);
    // Half a unit of slack: a label sized to its text must not count as overflowing.
    auto fits = [&](const Layout& l) {
        return l.size.x <= area.width + 0.5f && l.size.y <= area.height + 0.5f;
    };
    Layout big = layoutAt(area, wanted);
    if (fits(big)) return big;
    Layout base = layoutAt(area, 1.0f);
    if (!fits(base)) return base;
    // The largest scale that still fits, to a hundredth.
    float lo = 1.0f, hi = wanted;
    while (hi - lo > 0.01f) {
        const float mid = 0.5f * (lo + hi);
        Layout l = layoutAt(area, mid);
        if (fits(l)) {
            lo = mid;
            base = std::move(l);
        } else {
            hi = mid;
        }
    }
    return base;
}

Text::Layout Text::layoutAt(const Rect& area, float scale) const {
    Layout out;
    Shaped t;
    if (richText)
        t.runs = RichText::Parse(text);
    else
        t.runs.push_back(TextRun{text});
    if (!fontFor(false)) return out;
    t.font = font;
    for (size_t i = 0; i < t.runs.size(); ++i) {
        if (bold) t.runs[i].bold = true;
        t.sizes.push_back(std::max(0.0f, t.runs[i].size.value_or(fontSize) + t.runs[i].sizeOffset) * scale);
        for (char32_t c : Utf8::Decode(t.runs[i].text)) t.chars.push_back({c, int(i)});
    }
    std::vector<Line> lines = WrapLines(t, wrap ? area.width : 0.0f);

    // Each line is as tall as its largest run.
    Font* base = fontFor(false);
    float ascentRatio = base->ascender() / Font::basePixels;
    float heightRatio = base->lineHeight() / Font::basePixels;
    float total = 0.0f;
    for (Line& l : lines) {
        l.size = fontSize * scale;
        bool any = false;
        for (size_t k = l.begin; k < l.end; ++k) {
            l.size = any ? std::max(l.size, t.sizes[t.chars[k].run]) : t.sizes[t.chars[k].run];
            any = true;
        }
        total += l.size * heightRatio * lineSpacing;
        out.size.x = std::max(out.size.x, l.width);
    }
    out.size.y = total;
    out.lines = int(lines.size());
    for (const Char& ch : t.chars)
        if (ch.c != U' ' && ch.c != U'\n') {
            const float em = t.sizes[size_t(ch.run)];
            if (em <= 0.0f) continue;
            out.smallestSize = out.smallestSize > 0.0f ? std::min(out.smallestSize, em) : em;
        }

    int h = int(alignment) % 3, v = int(alignment) / 3;
    float top = v == 0   ? area.y + area.height
                : v == 1 ? area.y + (area.height + total) * 0.5f
                         : area.y + total;
    for (const Line& l : lines) {
        float x = h == 0   ? area.x
                  : h == 1 ? area.x + (area.width - l.width) * 0.5f
                           : area.x + area.width - l.width;
        PlaceLine(t, l, x, top - l.size * ascentRatio, color, out.glyphs);
        top -= l.size * heightRatio * lineSpacing;
    }
    return out;
}

float Text::preferredWidth() const {
    Text copy;
    copy.text = text, copy.fontSize = fontSize, copy.bold = bold, copy.richText = richText, copy.font = font;
    copy.wrap = false;
    return copy.layoutAt({0, 0, 0, 0}, std::max(1.0f, interfaceScale)).size.x;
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

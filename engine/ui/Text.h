// A text label: DejaVu glyphs laid out in the element's rectangle, wrapped at spaces, aligned by
// one of nine anchors, with rich-text runs (colour, bold, size, baseline offset) unless richText
// is off. Sizes are canvas units (the height of an em).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

class Font;
class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    struct PlacedGlyph {
        glm::vec2 lo, hi;
        glm::vec4 uv;
        Color color;
        Texture* texture;
        /// The colour comes from a <color> tag rather than the label.
        bool runColor;
    };
    struct Layout {
        std::vector<PlacedGlyph> glyphs;
        /// Extent of the laid-out text and its number of lines.
        glm::vec2 size{0.0f};
        int lines = 0;
        /// The em of the smallest run that draws a glyph, canvas units (0: nothing drawn).
        float smallestSize = 0.0f;
    };

    /// Every label's size is multiplied by this (the larger-text setting: 1.25), as far as the
    /// label still fits its rectangle; a label that fits at 1 is never laid out past it.
    static inline float interfaceScale = 1.0f;

    std::string text;
    float fontSize = 40.0f;
    /// The whole label in bold (runs may add bold with <b>).
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    /// Wraps at the rectangle's width; off, lines run past it.
    bool wrap = true;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
    /// A drop shadow under the glyphs (alpha 0: none), offset in canvas units.
    Color shadowColor = Colors::clear;
    glm::vec2 shadowOffset{2.0f, -3.0f};
    /// Null: DejaVu Sans (bold runs use DejaVu Sans Bold).
    Font* font = nullptr;

    void SetText(std::string t) { text = std::move(t); }
    /// Lays the text out in `area` (element space); wraps at its width when `wrap` is on.
    Layout LayoutIn(const Rect& area) const;
    /// Width and height the text needs without wrapping.
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(UIMesh& mesh, const Color& drawColor) override;

private:
    Font* fontFor(bool boldRun) const;
    Layout layoutAt(const Rect& area, float scale) const;
};

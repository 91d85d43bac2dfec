// Rich-text markup of labels, read into runs of one style each. Tags: <color=#RRGGBB> and the
// short <#RRGGBB> (also with alpha, #RRGGBBAA), <b>, <size=N> / <size=+N> / <size=-N> (canvas
// units), <voffset=Nem> (or N, N px: canvas units), and the closing tags </color>, </b>,
// </size>, </voffset>. A tag that is not one of these is kept as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

struct TextRun {
    std::string text;
    /// Unset: the label's colour.
    std::optional<Color> color;
    bool bold = false;
    /// Unset: the label's size; `sizeOffset` adds to whichever applies.
    std::optional<float> size;
    float sizeOffset = 0.0f;
    /// Raise of the baseline: em (times the run's size) plus canvas units.
    float voffsetEm = 0.0f;
    float voffsetUnits = 0.0f;

    bool SameStyle(const TextRun& o) const {
        return color == o.color && bold == o.bold && size == o.size && sizeOffset == o.sizeOffset &&
               voffsetEm == o.voffsetEm && voffsetUnits == o.voffsetUnits;
    }
};

namespace RichText {
/// Splits marked-up text into styled runs; neighbouring runs of one style are merged.
std::vector<TextRun> Parse(std::string_view markup);
/// The text without its tags.
std::string Strip(std::string_view markup);
}  // namespace RichText

// How a prop is drawn wherever it appears (the in-level prop bar, the purchase popup, the shop
// bundles): a glyph of the bundled font on a face of the prop's colour.
#pragma once

#include <cstdint>

#include "engine/render/Color.h"

class PropLook {
public:
    /// The glyph of prop `id` (100 hand, 101 long aim, 102 step back); a question mark otherwise.
    static char32_t Glyph(int32_t id);
    /// The face colour of prop `id`; grey otherwise.
    static Color Tint(int32_t id);
};

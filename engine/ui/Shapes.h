// Interface pictures generated at start-up instead of drawn by artists: white, anti-aliased
// shapes that images tint with their colour. Rounded rectangles and rings come nine-sliced or
// whole; icons are font glyphs (DejaVu has ★ ♥ ⚙ ∞ and many more). Results are cached.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace Shapes {
/// A rounded rectangle with corners of `radius` pixels, bordered for nine-slicing: an Image of
/// type Sliced draws any size with these corners (pixelsPerUnitMultiplier scales them).
std::shared_ptr<Sprite> RoundedRect(int radius);
/// The outline of a rounded rectangle, `thickness` pixels wide, bordered likewise.
std::shared_ptr<Sprite> RoundedRectOutline(int radius, int thickness);
/// A filled disc `diameter` pixels across.
std::shared_ptr<Sprite> Circle(int diameter);
/// A ring `diameter` pixels across with a band `thickness` pixels wide.
std::shared_ptr<Sprite> Ring(int diameter, int thickness);
/// A glyph of the bold font as a picture, centred on its ink; null when the font lacks it.
std::shared_ptr<Sprite> Icon(char32_t codepoint);
}  // namespace Shapes

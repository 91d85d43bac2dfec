// Colours are RGBA floats in [0, 1] (glm::vec4), the type materials, sprites, images and tweens
// share. Helpers read the "#RRGGBB" / "#RRGGBBAA" notation of rich text and data files.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

using Color = glm::vec4;

namespace Colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};

/// 0xRRGGBB with the given alpha.
constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            alpha};
}
/// Reads "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false and `out` untouched otherwise.
bool ParseHtml(std::string_view text, Color& out);
/// Packs to 8-bit RGBA, clamped.
uint32_t ToRGBA8(const Color& c);
}  // namespace Colors

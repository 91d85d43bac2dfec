/*
 * Converts colours between float channels and 8-bit ones, reading hex text and packing to an
 * integer.
 */
#include "engine/render/Color.h"

#include <algorithm>

namespace Colors {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ParseHtml(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    float channel[4] = {1, 1, 1, 1};
    // Each pair of digits is one channel: "80" gives 8 * 16 + 0 = 128, about 0.502. Six digits
    // leave alpha at 1.
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channel[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
}

uint32_t ToRGBA8(const Color& c) {
    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. Red ends up in the lowest byte.
    auto b = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}
}  // namespace Colors

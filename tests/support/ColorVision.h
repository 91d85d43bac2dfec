// How colours look with the three full colour-vision deficiencies (protanopia, deuteranopia,
// tritanopia), by the colour matrices of Machado, Oliveira and Fernandes (2009) at severity 1
// applied in linear RGB, and the CIE76 colour distance between two colours in CIELAB (D65).
// Used by the tests and picture tests of the colour marks; header only.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace ColorVision {

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Deficiency, 3> deficiencies{Deficiency::Protanopia, Deficiency::Deuteranopia,
                                                        Deficiency::Tritanopia};

inline const char* Name(Deficiency d) {
    switch (d) {
        case Deficiency::Protanopia:
            return "protanopia";
        case Deficiency::Deuteranopia:
            return "deuteranopia";
        default:
            return "tritanopia";
    }
}

inline float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
inline float ToSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

/// An sRGB colour (0..1) as seen with `d`, in sRGB.
inline glm::vec3 Simulate(glm::vec3 srgb, Deficiency d) {
    // Rows of the matrices as printed (output channel per row).
    static const float protan[9] = {0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                                    0.099216f, -0.003882f, -0.048116f, 1.051998f};
    static const float deutan[9] = {0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                                    0.047413f, -0.011820f, 0.042940f,  0.968881f};
    static const float tritan[9] = {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                                    0.147602f, 0.004733f,  0.691367f,  0.303900f};
    const float* m = d == Deficiency::Protanopia ? protan : d == Deficiency::Deuteranopia ? deutan : tritan;
    const glm::vec3 l{ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
    return {ToSrgb(m[0] * l.r + m[1] * l.g + m[2] * l.b), ToSrgb(m[3] * l.r + m[4] * l.g + m[5] * l.b),
            ToSrgb(m[6] * l.r + m[7] * l.g + m[8] * l.b)};
}

/// CIELAB (D65) of an sRGB colour.
inline glm::vec3 Lab(glm::vec3 srgb) {
    const glm::vec3 l{ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
    const float x = (0.4124f * l.r + 0.3576f * l.g + 0.1805f * l.b) / 0.95047f;
    const float y = 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b;
    const float z = (0.0193f * l.r + 0.1192f * l.g + 0.9505f * l.b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

/// CIE76 distance: about 2.3 is just noticeable side by side.
inline float DeltaE(glm::vec3 a, glm::vec3 b) { return glm::length(Lab(a) - Lab(b)); }

/// Rewrites RGBA rows (8 bits a channel) as seen with `d`.
inline void SimulateImage(std::vector<uint8_t>& rgba, Deficiency d) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const glm::vec3 s = Simulate({rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f}, d);
        for (int k = 0; k < 3; ++k) rgba[i + size_t(k)] = uint8_t(std::lround(s[k] * 255.0f));
    }
}

}  // namespace ColorVision

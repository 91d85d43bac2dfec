// The size of the drawing surface in pixels, and the safe area inside it (notches, rounded
// corners). Set by the platform back end; read by cameras and the interface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>

struct SafeInsets {
    int top = 0, bottom = 0, left = 0, right = 0;
};

class Screen {
public:
    static int width() { return w; }
    static int height() { return h; }
    static void SetSize(int width, int height) {
        w = width;
        h = height;
    }
    /// Pixels kept clear at each edge.
    static SafeInsets safeInsets() { return insets; }
    static void SetSafeInsets(SafeInsets s) { insets = s; }
    /// The safe area as x, y (from the bottom left), width, height in pixels. Insets wider than
    /// the screen leave an empty area, not a negative one; the sums are taken in 64 bits, so
    /// insets of any int size cannot overflow them.
    static glm::vec4 safeArea() {
        const int64_t width = std::max<int64_t>(0, int64_t{w} - insets.left - insets.right);
        const int64_t height = std::max<int64_t>(0, int64_t{h} - insets.top - insets.bottom);
        return {float(insets.left), float(insets.bottom), float(width), float(height)};
    }

private:
    static inline int w = 405;
    static inline int h = 720;
    static inline SafeInsets insets{};
};

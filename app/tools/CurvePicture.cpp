/*
 * Paints a list of level results into an in-memory RGBA picture and writes it out as a PNG. Draw
 * maps level index to x and win rate to y, then paints in layers on a Canvas: guide lines, then
 * intervals and joining lines, then the markers. Later paint replaces earlier paint, so the order
 * of the calls decides what stays visible. The Canvas shapes all end in Plot, which does the
 * clipping.
 */
#include "app/tools/CurvePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/PngWriter.h"

namespace CurvePicture {

namespace {

struct Rgb {
    uint8_t r, g, b;
};

class Canvas {
public:
    Canvas(int w, int h) : w(w), h(h), rgba(size_t(w) * h * 4, 255) {}
    void Plot(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        // Four bytes a pixel, row by row: on a canvas 420 wide, pixel (2, 1) starts at (420 + 2) *
        // 4 = 1688.
        uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Plot(x, y, c);
    }
    void Line(float ax, float ay, float bx, float by, Rgb c, int dash = 0) {
        // One step per pixel of length, at least one so that t never divides by zero: (0,0) to
        // (3,4) gives 5 steps and 6 points.
        const int steps = std::max(1, int(std::ceil(std::hypot(bx - ax, by - ay))));
        for (int i = 0; i <= steps; ++i) {
            // With dash 3, points 0 to 2 are drawn, 3 to 5 skipped, and so on.
            if (dash > 0 && (i / dash) % 2) continue;
            const float t = float(i) / float(steps);
            Plot(int(std::lround(ax + (bx - ax) * t)), int(std::lround(ay + (by - ay) * t)), c);
        }
    }
    void Disc(int cx, int cy, int r, Rgb c) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r) Plot(cx + x, cy + y, c);
    }
    bool Save(const std::string& path) const { return PngWriter::Write(path, rgba, w, h); }

    const int w, h;

private:
    std::vector<uint8_t> rgba;
};

}  // namespace

bool Draw(const std::string& path, const std::vector<PackCurve::Level>& levels, double median) {
    constexpr int W = 420, H = 180, left = 10, right = 10, top = 10, bottom = 10;
    Canvas c(W, H);
    const int n = std::max<int>(1, static_cast<int>(levels.size()));
    // 20 levels share 400 pixels, so a slot is 20 wide and the first centre lies at x = 20. The
    // floor of 1 on n covers an empty list.
    const float slot = float(W - left - right) / float(n);
    auto x = [&](size_t i) { return float(left) + slot * (float(i) + 0.5f); };
    // Pixel rows grow downwards, hence 1 - rate: rate 1 lands on row 10, 0.05 on 162 and 0 on 170.
    auto y = [&](double rate) { return float(top) + float(H - top - bottom) * float(1.0 - rate); };
    for (double g : {0.0, 0.25, 0.5, 0.75, 1.0}) c.Line(left, y(g), W - right, y(g), {215, 215, 215});
    c.Line(left, y(0.05), W - right, y(0.05), {220, 60, 60}, 3);
    c.Line(left, y(median), W - right, y(median), {90, 90, 90}, 5);
    const Rgb normal{40, 100, 200}, hard{235, 140, 20}, veryHard{200, 30, 30};
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& l = levels[i];
        if (!l.measured) continue;
        // The high end comes first because it has the smaller y; Fill paints nothing when y0
        // exceeds y1.
        c.Fill(int(x(i)) - 1, int(y(l.high)), int(x(i)) + 1, int(y(l.low)), {190, 205, 230});
        if (i > 0 && levels[i - 1].measured)
            c.Line(x(i - 1), y(levels[i - 1].rate), x(i), y(l.rate), {120, 140, 170});
    }
    // A second pass, so that no bar or joining line covers a marker.
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& l = levels[i];
        if (!l.measured) continue;
        const Rgb col = l.type == LevelType::VeryHard ? veryHard : l.type == LevelType::Hard ? hard : normal;
        const int cx = int(x(i)), cy = int(y(l.rate));
        if (l.potsAndCutsWin)
            c.Disc(cx, cy, 4, col);
        else
            c.Fill(cx - 4, cy - 4, cx + 4, cy + 4, col);
    }
    return c.Save(path);
}

}  // namespace CurvePicture

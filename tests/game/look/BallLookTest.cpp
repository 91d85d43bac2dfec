#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Texture.h"
#include "game/balls/BillardLook.h"

namespace {
constexpr float pi = 3.14159265f;
// The texel of a ball texture that lands on the sphere's point at latitude `lat` (0 at the
// equator, +pi/2 at the +y pole) and longitude `lon` (0 at +x).
Color at(const Texture& t, float lat, float lon) {
    float u = lon / (2 * pi);
    if (u < 0) u += 1;
    float v = 1.0f - (pi / 2 - lat) / pi;
    return t.GetPixel(int(u * t.width()) % t.width(), std::min(t.height() - 1, int(v * t.height())));
}
bool close(Color a, Color b, float tol = 0.04f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}
}  // namespace

TEST(BallLook, TexturesFollowTheNumber) {
    const Texture& cue = *BillardLook::BallTexture(0);
    for (float lat : {-1.2f, 0.0f, 1.2f})
        for (float lon : {0.0f, 1.0f, 3.0f}) EXPECT_TRUE(close(at(cue, lat, lon), Colors::white));

    struct Case {
        int number;
        bool striped;
    } cases[] = {{1, false}, {3, false}, {8, false}, {9, true}, {11, true}, {15, true}};
    for (const Case& c : cases) {
        const Texture& t = *BillardLook::BallTexture(c.number);
        Color colour = BillardLook::BallColor(c.number);
        // Away from the number discs (at longitude 0 and pi): the pole and the equator.
        Color pole = at(t, 1.3f, pi / 2), equator = at(t, 0.0f, pi / 2);
        EXPECT_TRUE(close(equator, colour)) << c.number;
        EXPECT_TRUE(close(pole, c.striped ? Color(0.97f, 0.97f, 0.95f, 1) : colour)) << c.number;
        // Each disc is white round its rim and carries dark ink near its centre.
        for (float lon : {0.0f, pi}) {
            EXPECT_GT(at(t, 0.33f, lon).r, 0.9f) << c.number;
            int dark = 0;
            for (float dl = -0.2f; dl <= 0.2f; dl += 0.02f)
                for (float dn = -0.2f; dn <= 0.2f; dn += 0.02f) dark += at(t, dl, lon + dn).r < 0.3f;
            EXPECT_GT(dark, 5) << c.number;
        }
    }
    EXPECT_EQ(BillardLook::BallColor(11), BillardLook::BallColor(3));
    EXPECT_EQ(BillardLook::BallTexture(5), BillardLook::BallTexture(5));
}

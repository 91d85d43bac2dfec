// The safe area of any insets is a rectangle inside the screen: insets past its size leave an
// empty area, and no sum of them overflows.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Screen.h"

namespace {

TEST(Screen, SafeAreaOfAnyInsetsStaysInsideTheScreen) {
    struct Case {
        SafeInsets insets;
        glm::vec4 area;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 405, 720}},
        {{40, 20, 10, 5}, {10, 20, 390, 660}},
        {{0, 0, INT_MAX, INT_MAX}, {float(INT_MAX), 0, 0, 720}},
        {{INT_MAX, INT_MAX, 0, 0}, {0, float(INT_MAX), 405, 0}},
        {{500, 500, 300, 300}, {300, 500, 0, 0}},
    };
    Screen::SetSize(405, 720);
    for (const Case& c : cases) {
        Screen::SetSafeInsets(c.insets);
        EXPECT_EQ(Screen::safeArea(), c.area);
    }
    Screen::SetSafeInsets({});
}

}  // namespace

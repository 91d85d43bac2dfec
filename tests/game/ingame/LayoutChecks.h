// Layout checks shared by the headless and the windowed in-game tests: where the display's
// controls and the table's pockets and cushions lie on the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/InGame.h"

namespace LayoutChecks {

/// The safe panel the display sits in, canvas units.
inline Rect SafeRect(InGame& inGame) {
    return inGame.transform().parent()->gameObject().GetComponent<RectTransform>()->canvasRect();
}

/// `inner` lies inside `outer` (half a unit of slack for rounding).
inline bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

/// The two rectangles share more than a sliver.
inline bool Overlap(const Rect& a, const Rect& b) {
    constexpr float e = 0.5f;
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}

/// Every button of the display lies inside the safe panel.
inline void ExpectButtonsInsideSafeArea(InGame& inGame, const std::string& where) {
    const Rect area = SafeRect(inGame);
    for (Button* b : inGame.gameObject().GetComponentsInChildren<Button>())
        EXPECT_TRUE(Inside(b->GetComponent<RectTransform>()->canvasRect(), area))
            << where << ": " << b->gameObject().name();
}

}  // namespace LayoutChecks

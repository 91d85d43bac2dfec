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
#include "tests/fixtures/RectChecks.h"

namespace LayoutChecks {

/// The safe panel the display sits in, canvas units.
inline Rect SafeRect(InGame& inGame) {
    return inGame.transform().parent()->gameObject().GetComponent<RectTransform>()->canvasRect();
}

using RectChecks::Inside;
using RectChecks::Overlap;

/// Every button of the display lies inside the safe panel.
inline void ExpectButtonsInsideSafeArea(InGame& inGame, const std::string& where) {
    const Rect area = SafeRect(inGame);
    for (Button* b : inGame.gameObject().GetComponentsInChildren<Button>())
        EXPECT_TRUE(Inside(b->GetComponent<RectTransform>()->canvasRect(), area))
            << where << ": " << b->gameObject().name();
}

}  // namespace LayoutChecks

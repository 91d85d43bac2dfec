// Builds the tutorial overlay on a canvas of its own above the screens (below the reward flights
// and the loading screen) and hands UIManager its entry points. BuildGame calls it once, after the
// in-level display, whose bars, slider and prop buttons the overlay's masks follow.
#pragma once

class InGame;
class Scene;
class Tutorial;
class UIManager;

class TutorialTemplate {
public:
    /// Drawing order of the overlay's canvas: above the screens' canvas (0), below the reward
    /// flights (100) and the loading screen (1000).
    static constexpr int sortingOrder = 50;
    /// The texts of the tutorial-2 entries, one per level of the progress store's list.
    static constexpr int tutorial2Entries = 5;

    static Tutorial* Build(Scene& scene, UIManager& manager, InGame* inGame);
};

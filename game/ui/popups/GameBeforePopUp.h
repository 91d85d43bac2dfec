// The pre-level popup: the level's goal and its play button. Opened by the home panel's level
// button; play starts the attempt when a life can be spent (the life itself goes at the first
// shot), close returns to the home panel.
#pragma once

#include "game/ui/popups/GoalPopUp.h"

class GameBeforePopUp : public GoalPopUp {
public:
    void OnGameStartBtnClick();
    void OnBackBtnClick();

    /// Builds the popup under `canvas`.
    static GameBeforePopUp* Build(Scene& scene, Transform& canvas);
};

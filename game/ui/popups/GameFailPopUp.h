// The fail popup: the level's goal again, retry (a new attempt without reopening the in-game
// display) and close (home). GameManager opens it when an attempt is lost.
#pragma once

#include "game/ui/popups/GoalPopUp.h"

class GameFailPopUp : public GoalPopUp {
public:
    void OnEnter() override;
    void OnGameStartBtnClick();
    void OnBackBtnClick();

    static GameFailPopUp* Build(Scene& scene, Transform& canvas);
};

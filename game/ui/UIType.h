// The catalogue of screens: each value is bound to exactly one screen object in the scene.
#pragma once

#include <cstdint>

enum class UIType : int32_t {
    MainMenu = 0,
    InGame = 1,
    LevelComplete = 2,
    LevelFail = 3,
    Setting = 4,
    Revive = 5,
    GameBeforePopUp = 6,
    InGamePause = 7,
    LifeSupplement = 8,
    QuitConfirm = 9,
    PropSupplement = 10,
    StarEventStart = 11,
    StarEventDesc = 12,
    ShopPopUp = 13,
};

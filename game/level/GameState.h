// What the game is doing; every shot control, prop button and in-game button acts only in Player.
#pragma once

#include <cstdint>

enum class GameState : int32_t {
    Init = 0,       ///< no attempt in play: menu, end screens
    Player = 1,     ///< the player may aim and shoot
    Moving = 2,     ///< balls are moving, or an end-of-shot popup is open
    Animation = 3,  ///< the strike animation or the step-back replay runs
};

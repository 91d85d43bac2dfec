// Builds the game into a fresh application: the managers, the start-up scene and everything the
// player sees. main() and the headless tools call it.
#pragma once

#include "engine/app/Application.h"

struct GameOptions {
    /// Start straight in this level (0: the normal start).
    int level = 0;
};

/// Sets up the game's objects in `app`; false with an error line when a required asset is missing.
bool BuildGame(Application& app, const GameOptions& options);

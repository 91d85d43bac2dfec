// Builds the game into a fresh application: the managers, the level scene and everything the
// player sees. main(), the tests and the headless tools call it.
#pragma once

#include "engine/app/Application.h"

struct GameOptions {
    /// Start straight in this level (0: the current level of the progress store).
    int level = 0;
    /// Start an attempt once the managers are awake (the home screen does not exist yet).
    bool startAttempt = true;
};

/// Names of the level controller's event channels (EventChannelAssets), for the displays.
struct GameChannels {
    static const char* const inGameItemShow;
    static const char* const cueRestChange;
    static const char* const cueCompleteChange;
};

/// Sets up the game's objects in `app`; false with an error line when a required asset is
/// missing or the level asked for does not load.
bool BuildGame(Application& app, const GameOptions& options);

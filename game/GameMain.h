// Builds the game into a fresh application: the managers, the level scene and everything the
// player sees. main(), the tests and the headless tools call it.
#pragma once

#include <limits>

#include "engine/app/Application.h"

struct GameOptions {
    /// Start straight in this level (0: the current level of the progress store).
    int level = 0;
    /// Without the start-up path: start an attempt once the managers are awake.
    bool startAttempt = true;
    /// Open on the loading screen, then the home screen (or the tutorial level on first launch);
    /// off: build at once and, with startAttempt, go straight into the level.
    bool startup = false;
    /// Build the end screens and popups (tools that only play shots leave them out).
    bool screens = true;
    /// Serve ads through the shipped broker and its test network (the game turns this on unless
    /// the player or --no-ads turned ads off; tools, tests and benchmarks leave it off).
    bool ads = false;
    /// Which level-complete screen the scene registers: 1 the staged LevelComplete, 2 the
    /// animated LevelAnimComplete.
    int levelCompleteVariant = 1;
    /// Real seconds (Time::realtimeSinceStartup) since which the player has seen the loading
    /// screen's picture, when the page showed it before the game began (it may lie before the
    /// clock's start); NaN when the game's first frame is the first sight of it.
    double loadingShownSince = std::numeric_limits<double>::quiet_NaN();
};

/// Sets up the game's objects in `app`; false with an error line when a required asset is
/// missing or the level asked for does not load.
bool BuildGame(Application& app, const GameOptions& options);

// What the game was started with: back end, frame budget, folders, seed and screen settings.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Screen.h"

/// Where sound goes: `Auto` opens the sound device with a window and stays silent headless;
/// `Off` is always silent; `Device` opens the device even headless (a test recording the mix).
enum class SoundOutput { Auto, Off, Device };

struct AppConfig {
    /// No window, no GPU, no sound device: a virtual clock and scripted input.
    bool headless = false;
    /// Frames to run before exiting; negative runs until quit.
    long frames = -1;
    /// Where the preference store and other player files live.
    std::string dataDir;
    /// Packaged assets folder; empty means "assets" beside the binary.
    std::string assetsDir;
    uint64_t seed = 0;
    int width = 405;
    int height = 720;
    SafeInsets safeArea{};
    int targetFrameRate = 60;
    std::string title = "Pocket Puzzle";
    SoundOutput sound = SoundOutput::Auto;
    /// The sound device opens after the first frame rather than before it, when that frame plays
    /// nothing (opening a device can take a good part of a second).
    bool soundAfterFirstFrame = false;
    /// The window may slow down and skip drawing while the game rests (the game program allows
    /// it; tests and tools keep every frame).
    bool idleSaver = false;
    /// Write a PNG of the last frame drawn here before exiting (window back end).
    std::string screenshot;
};

/// $XDG_DATA_HOME/pocketpuzzle, or ~/.local/share/pocketpuzzle.
std::string DefaultDataDir();

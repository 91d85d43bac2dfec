// pocketpuzzle: the game. Opens a portrait window (or runs headless with --headless).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "app/LeakCheck.h"
#include "engine/app/Application.h"
#include "engine/app/InputScript.h"
#include "engine/app/InputScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Resources.h"
#include "game/GameMain.h"

namespace {
// Reads "top,bottom,left,right". Empty text succeeds and leaves out as it was, so a run without
// --safe-area keeps the configured insets; out is written only after the last check, so a refused
// text never leaves it half filled.
bool ParseInsets(const std::string& text, SafeInsets& out) {
    if (text.empty()) return true;
    int t, b, l, r;
    char c1, c2, c3;
    std::istringstream in(text);
    // A failed read ends the chain, and the || then skips the comma tests, so separators that were
    // never read are not compared: "12,34" fails at c2 with c3 still unset. The spaces around
    // numbers and commas are skipped by >>.
    if (!(in >> t >> c1 >> b >> c2 >> l >> c3 >> r) || c1 != ',' || c2 != ',' || c3 != ',') return false;
    // No screen is wider than this; the checks below then hold every sum of insets in an int.
    const int most = 100000;
    for (int v : {t, b, l, r})
        if (v < 0 || v > most) return false;
    out = {t, b, l, r};
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Pocket Puzzle"};
    // The options below bind to these variables by reference and write them during the parse, so
    // each must stay in scope until CLI11_PARSE, and a value set here is what remains when its
    // option is not given.
    AppConfig config;
    // The player's own game may rest its window while nothing moves.
    config.idleSaver = true;
    GameOptions options;
    std::string safeArea;
    std::string inputScript;
    cli.add_flag("--headless", config.headless, "Run without a window, sound or GPU, on a virtual clock");
    cli.add_option("--frames", config.frames, "Frames to run before exiting");
    cli.add_option("--data-dir", config.dataDir,
                   "Folder for the player's progress (default under $XDG_DATA_HOME)");
    cli.add_option("--assets", config.assetsDir, "Packaged assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--seed", config.seed, "Seed of the game's random sources");
    cli.add_option("--width", config.width, "Window width in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--height", config.height, "Window height in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--safe-area", safeArea, "Safe-area insets top,bottom,left,right in pixels");
    cli.add_option("--screenshot", config.screenshot, "Write a PNG of the last frame before exiting");
    bool noAds = false;
    cli.add_flag("--no-ads", noAds, "Serve no ads (no banner, interstitials or rewarded videos)");
    bool noSound = false;
    cli.add_flag("--no-sound", noSound, "Open no sound device: the game plays silently");
    cli.add_option("--level-complete", options.levelCompleteVariant,
                   "Level-complete screen: 1 staged (default), 2 one animation")
        ->check(CLI::Range(1, 2));
    cli.add_option("--level", options.level, "Start straight in this level")->check(CLI::NonNegativeNumber);
    double loadingShownFor = 0.0;
    cli.add_option("--loading-shown", loadingShownFor,
                   "Seconds the loading screen's picture has been up already (the browser's page "
                   "shows it while the game downloads); its shortest time counts from then")
        ->check(CLI::Range(0.0, 60.0));
    cli.add_option(
        "--input", inputScript,
        "Play a script of pointer input, one step a line: 'wait S', 'tap X Y', "
        "'drag X0 Y0 X1 Y1 S', 'shot PATH.png', 'quit' ('#' comments). X and Y are pixels "
        "from the window's top-left corner, as on a screenshot; S are seconds of the game "
        "clock (real time in a window, the virtual clock with --headless). The game goes on after the "
        "last step unless it is 'quit'");
    // Returns from main by itself on a bad option or --help, with CLI11's own exit status, so the
    // range and folder checks have passed for whatever follows.
    CLI11_PARSE(cli, argc, argv);
    // A level asked for on the command line skips the loading and home screens.
    options.startup = options.level == 0;
    // Turns a duration into a moment on the game's real-time clock: with the clock at 0.5 and 3
    // seconds given it stores -2.5, so the moment may lie before the clock's zero. Without the
    // option the field keeps its default.
    if (loadingShownFor > 0.0) options.loadingShownSince = Time::realtimeSinceStartup() - loadingShownFor;
    options.ads = !noAds;
    if (noSound) config.sound = SoundOutput::Off;
    // The loading screen plays nothing: its first picture does not wait for the sound device.
    config.soundAfterFirstFrame = options.startup;

    // From here on, status 2 marks what the caller can put right (arguments, the script, a folder
    // in use, no display) and status 1 the other failures of setup.
    if (!ParseInsets(safeArea, config.safeArea)) {
        std::fprintf(stderr,
                     "--safe-area wants four whole pixel counts from 0 to 100000: top,bottom,left,right\n");
        return 2;
    }
    // The script is loaded before the data folder is made or a window opened, so a mistake in it
    // ends the run with nothing created.
    std::vector<ScriptStep> script;
    if (!inputScript.empty()) {
        std::string error;
        if (!InputScript::Load(inputScript, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    if (config.dataDir.empty()) config.dataDir = DefaultDataDir();
    if (!config.assetsDir.empty()) Resources::SetRoot(config.assetsDir);
    std::error_code ec;
    // A folder that already exists is not an error here. This has to come before the lock, which
    // is taken on that folder.
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) {
        Log::Error("Cannot create the data folder {}: {}", config.dataDir, ec.message());
        return 1;
    }
    // One game per data folder: a second one would overwrite the first one's progress.
    DataFolderLock folderLock;
    std::string lockError;
    // folderLock is declared ahead of app and player, and locals are destroyed in reverse order,
    // so it outlives both when main returns.
    switch (folderLock.Acquire(config.dataDir, &lockError)) {
        case DataFolderLock::Result::Held:
            break;
        case DataFolderLock::Result::InUse:
            std::fprintf(stderr,
                         "The data folder %s is in use by another Pocket Puzzle; close that one first, or "
                         "give this one its own --data-dir\n",
                         config.dataDir.c_str());
            return 2;
        case DataFolderLock::Result::Failed:
            std::fprintf(stderr, "Cannot lock the data folder: %s\n", lockError.c_str());
            return 1;
    }

    // Comes before Open, so a run whose window fails to open also ends without the check.
    if (!config.headless) SkipLeakCheckAtExit();
    // On the heap: in the browser Run hands the frames to the page and never returns, so nothing
    // the frames use may live on this stack.
    auto app = std::make_unique<Application>(config);
    if (!app->Open()) {
        if (!app->platform().NoDisplay()) return 1;
        std::fprintf(stderr,
                     "No display for the game's window. Run it under a virtual display (xvfb-run -a %s) "
                     "or without a window (--headless).\n",
                     argv[0]);
        return 2;
    }
    if (!BuildGame(*app, options)) return 1;
    // The script is moved into the player, so the test below asks inputScript, not the emptied
    // vector. The player is built in any case but takes part in the frames only when a script was
    // given.
    auto player = std::make_unique<InputScriptPlayer>(*app, std::move(script));
    if (!inputScript.empty()) app->AddSystem(player.get());
    const int status = app->Run();
    // player is declared after app and so is destroyed first; taking it out here keeps app from
    // holding a pointer to a dead system while it is torn down. The status is kept in a local so
    // that this can run before the return.
    app->RemoveSystem(player.get());
    return status;
}

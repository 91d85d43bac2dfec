// loading-picture --out FILE.png [--width W --height H]: the still part of the loading screen
// (its background, splash, title, label and empty bar) drawn by the game's renderer, for a page
// that shows it before the game has started. The moving parts, the bar's fill and its percent,
// are left out: the page draws those itself and the game carries them on.

#include <cstdio>
#include <memory>
#include <string>

#include "app/tools/ToolCommand.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/Text.h"
#include "game/ui/PreLoading.h"

namespace {

struct LoadingPictureOptions {
    std::string out;
    int width = 1080;
    int height = 1920;
};

int Draw(const LoadingPictureOptions& o) {
    AppConfig config;
    config.width = o.width;
    config.height = o.height;
    config.sound = SoundOutput::Off;
    Application app(config);
    if (!app.Open()) {
        std::fprintf(stderr, "loading-picture: no window can be opened (is DISPLAY set?)\n");
        return 2;
    }
    Presentation::Install(app);
    PreLoading* loading = PreLoading::Build(app.scene());
    // The screen as it stands, without its loading work.
    loading->SetEnabled(false);
    loading->slider->gameObject().SetActive(false);
    loading->percentText->gameObject().SetActive(false);
    app.RunFrames(2);
    const bool saved = app.SaveScreenshot(o.out);
    Presentation::Uninstall(app);
    if (!saved) {
        std::fprintf(stderr, "loading-picture: cannot write %s\n", o.out.c_str());
        return 2;
    }
    std::printf("loading screen in %s\n", o.out.c_str());
    return 0;
}

ToolCommand loadingPicture{
    "loading-picture", "Draw the loading screen's still part (no bar fill, no percent)",
    [](CLI::App& cmd) -> ToolCommand::Run {
        auto o = std::make_shared<LoadingPictureOptions>();
        cmd.add_option("--out", o->out, "PNG file to write")->required();
        cmd.add_option("--width", o->width, "Picture width in pixels")->check(CLI::Range(64, 4096));
        cmd.add_option("--height", o->height, "Picture height in pixels")->check(CLI::Range(64, 4096));
        return [o] { return Draw(*o); };
    }};

}  // namespace

// Replays an input script (InputScript) into the pointer model, one step after the other, on the
// unscaled game clock: real seconds in a window, the virtual clock headless, so a headless replay
// is the same on every run. main() adds it as a frame system when `--input` is given.
#pragma once

#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/core/FrameSystem.h"

class Application;

class InputScriptPlayer : public FrameSystem {
public:
    InputScriptPlayer(Application& app, std::vector<ScriptStep> steps);

    /// Pushes the events due this frame; a `shot` waits for this frame's drawing.
    void Update(float dt) override;
    /// Writes the shots asked for this frame, after the renderer has drawn it.
    void Draw() override;
    /// After the renderer (1000), so a shot holds the whole frame.
    int Order() const override { return 2000; }

    /// True once every step has been played.
    bool Finished() const { return next >= steps.size(); }
    /// Shots that could not be written (no window, a bad path); each is logged.
    int FailedShots() const { return failedShots; }

private:
    /// Top-left pixels to the pointer model's bottom-left pixels.
    static glm::vec2 toInput(glm::vec2 p);

    Application& app;
    std::vector<ScriptStep> steps;
    size_t next = 0;
    double clock = 0.0;      // unscaled seconds since the script started
    double stepStart = 0.0;  // when the current step began on that clock
    bool dragging = false;
    std::vector<std::string> pendingShots;
    int failedShots = 0;
};

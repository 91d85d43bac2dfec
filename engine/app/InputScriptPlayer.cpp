/*
 * Plays script steps against a running clock and feeds them to Input as pointer events. Update
 * works through as many steps as are due in one frame; waits and drags return early to hold the
 * script until their time is up. Shots are only noted in Update and written by Draw, so Draw has
 * to follow Update within the same frame.
 */
#include "engine/app/InputScriptPlayer.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

InputScriptPlayer::InputScriptPlayer(Application& application, std::vector<ScriptStep> script)
    : app(application), steps(std::move(script)) {}

// Flips y: at a screen height of 1000, a script y of 200 becomes 800.
glm::vec2 InputScriptPlayer::toInput(glm::vec2 p) { return {p.x, float(Screen::height()) - p.y}; }

void InputScriptPlayer::Update(float) {
    clock += Time::unscaledDeltaTime();
    while (next < steps.size()) {
        const ScriptStep& step = steps[next];
        switch (step.verb) {
            case ScriptStep::Verb::Wait:
                if (clock < stepStart + step.seconds) return;
                // Advances by the nominal length, not to the clock, so that waits in a row do not
                // drift: a 0.5 s wait noticed at 0.52 still lets the next one start at 0.5.
                stepStart += step.seconds;
                break;
            case ScriptStep::Verb::Tap:
                // The pointer model holds the release back a frame, so the press is seen.
                Input::Press(toInput(step.from));
                Input::Release(toInput(step.from));
                break;
            case ScriptStep::Verb::Drag: {
                // The first pass only presses and starts the drag's time; moves follow from the
                // next Update on.
                if (!dragging) {
                    dragging = true;
                    stepStart = clock;
                    Input::Press(toInput(step.from));
                    return;
                }
                // Capped at 1 so a long frame cannot overshoot the end: 0.25 s into a 1 s drag
                // from x 100 to 300 gives 150.
                const double share = std::min(1.0, (clock - stepStart) / step.seconds);
                const glm::vec2 at = step.from + (step.to - step.from) * float(share);
                Input::Move(toInput(at));
                if (share < 1.0) return;
                Input::Release(toInput(step.to));
                dragging = false;
                stepStart += step.seconds;
                break;
            }
            case ScriptStep::Verb::Shot:
                if (app.platform().HasWindow()) {
                    pendingShots.push_back(step.path);
                    // The picture is taken in this frame's drawing, which a resting window skips.
                    app.RequestDraw();
                } else {
                    Log::Warning("input script line {}: no window to take '{}' from", step.line, step.path);
                    ++failedShots;
                }
                break;
            case ScriptStep::Verb::Quit:
                Application::Quit();
                // Steps past the quit before returning, so it is not played again and Finished can
                // turn true.
                ++next;
                return;
        }
        ++next;
    }
}

void InputScriptPlayer::Draw() {
    for (const std::string& path : pendingShots)
        if (!app.SaveScreenshot(path)) ++failedShots;
    // Failed shots are dropped as well; they are counted, not retried.
    pendingShots.clear();
}

// The tutorial overlay played with the pointer, as a player plays it: sweeps on the table about
// the cue ball, pulls on the overlay's slider, taps on its buttons. The launch, script and
// tutorial tests share it, with the power that wins level 1 along the tutorial's aim.
#pragma once

class Application;
class RectTransform;
class Tutorial;

namespace TutorialInput {

/// The scene's overlay, or null.
Tutorial* Overlay();
/// Presses ahead of the cue ball and sweeps the pointer `degrees` about it (positive: the way
/// that turns the cue towards the aim), one step a frame, then lets go.
void Sweep(Application& app, float degrees, int steps = 12);
/// Presses at `x`, `y` (screen pixels from the bottom left) and lets go.
void TapAt(Application& app, float x, float y);
/// A tap on the middle of `rect`.
void Tap(Application& app, const RectTransform& rect);
/// Pulls the overlay's slider up from its bottom to `value` and lets go.
void PullSlider(Application& app, float value);
/// A power that wins level 1 with one shot along the tutorial's aim (the middle of the widest
/// winning range), found by replaying the shot; 0 when none wins. Run it with no game open.
float WinningPower();

}  // namespace TutorialInput

// Decides, frame by frame, whether a window frame is drawn and how fast frames come while the
// game rests (nothing moves, no finger down, no tween running, the game's own check agrees).
// After `quietAfter` seconds of rest frames slow to `idleFrameRate` and are drawn only every
// `redrawSeconds`, so a once-a-second label is at most that late; any input, tween or a game
// that stops resting draws the same frame and brings the full rate back. The Application asks
// it once per frame after LateUpdate; it holds no clock of its own.
#pragma once

class IdleGovernor {
public:
    /// Frames a second while idle; input wakes the loop earlier where the back end can.
    int idleFrameRate = 10;
    /// Seconds of rest before the rate drops (animations that just ended finish drawing).
    float quietAfter = 0.5f;
    /// Longest time between two drawn frames while idle, seconds.
    float redrawSeconds = 0.5f;

    void SetEnabled(bool on);
    bool Enabled() const { return enabled; }

    /// One frame: `resting` is the game at rest this frame, `seconds` the frame's length.
    /// Answers whether the frame is drawn.
    bool Decide(bool resting, double seconds);
    /// The rest has lasted long enough: frames come at the idle rate.
    bool Idle() const { return idle; }
    /// Frames drawn and frames decided so far.
    long FramesDrawn() const { return drawn; }
    long Frames() const { return frames; }

private:
    bool enabled = false;
    bool idle = false;
    double restSeconds = 0.0;
    double sinceDraw = 0.0;
    long drawn = 0;
    long frames = 0;
};

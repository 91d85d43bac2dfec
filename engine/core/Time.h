// Frame and game time, read by every component. The frame loop (Application) advances it; tests
// may drive it through Application or set the clocks directly.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Clock.h"

class Time {
public:
    /// Seconds of one fixed physics step (0.02).
    static constexpr float fixedDeltaTime = 0.02f;
    /// Longest frame the game time advances by, in seconds; slower frames are clipped.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    /// Scaled seconds of the current frame; fixedDeltaTime inside FixedUpdate, whatever the scale
    /// (the scale changes how many fixed steps run, not their length).
    static float deltaTime() { return inFixedStep ? fixedDeltaTime : delta; }
    static float unscaledDeltaTime() { return unscaledDelta; }
    /// Scaled game time since start, in seconds.
    static double time() { return gameTime; }
    static double unscaledTime() { return unscaledGameTime; }
    static float timeScale() { return scale; }
    static void SetTimeScale(float s) { scale = s < 0.0f ? 0.0f : s; }
    /// Frames begun since start (the first frame is 1).
    static int64_t frameCount() { return frames; }
    static bool InFixedStep() { return inFixedStep; }

    /// Real seconds since start, from the real clock.
    static double realtimeSinceStartup();
    /// UTC now, in seconds (with fraction) and in whole seconds.
    static double UtcNowSeconds();
    static int64_t UtcNow();

    static void SetRealClock(std::shared_ptr<RealClock> clock);
    static void SetWallClock(std::shared_ptr<WallClock> clock);
    static RealClock& Real();
    static WallClock& Wall();
    /// The real and the wall clock when they are hand-moved ones, else null.
    static ManualClock* ManualReal();
    static ManualClock* ManualWall();

    /// Starts a new frame that lasted `unscaledSeconds`; called by the frame loop.
    static void BeginFrame(float unscaledSeconds);
    static void SetFixedStep(bool inside) { inFixedStep = inside; }
    /// Back to frame 0, time 0, scale 1 (clocks kept).
    static void Reset();

    /// The frame and game clocks as they stand, to be put back later (a snapshot of play).
    struct Clocks {
        float delta = 0.0f, unscaledDelta = 0.0f;
        double gameTime = 0.0, unscaledGameTime = 0.0;
        float scale = 1.0f;
        int64_t frames = 0;
        bool inFixedStep = false;
    };
    static Clocks Save() {
        return {delta, unscaledDelta, gameTime, unscaledGameTime, scale, frames, inFixedStep};
    }
    static void Restore(const Clocks& c) {
        delta = c.delta, unscaledDelta = c.unscaledDelta;
        gameTime = c.gameTime, unscaledGameTime = c.unscaledGameTime;
        scale = c.scale, frames = c.frames, inFixedStep = c.inFixedStep;
    }

private:
    static inline float delta = 0.0f;
    static inline float unscaledDelta = 0.0f;
    static inline double gameTime = 0.0;
    static inline double unscaledGameTime = 0.0;
    static inline float scale = 1.0f;
    static inline int64_t frames = 0;
    static inline bool inFixedStep = false;
};

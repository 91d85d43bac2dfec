/*
 * Keeps two kinds of time apart: the real and wall clocks, replaceable objects read on demand, and
 * the frame times, which BeginFrame advances by the duration it is handed without reading either
 * clock.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace {
// Built on the first call, so code running during static initialisation can already read the
// clock.
std::shared_ptr<RealClock>& RealSlot() {
    static std::shared_ptr<RealClock> clock = std::make_shared<SteadyRealClock>();
    return clock;
}
std::shared_ptr<WallClock>& WallSlot() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
// The clocks as hand-moved ones, found once per clock set: headless frames advance them every
// frame, and a cast per frame costs more than the rest of the frame's time keeping.
ManualClock* manualReal = nullptr;
ManualClock* manualWall = nullptr;
}  // namespace

double Time::realtimeSinceStartup() { return RealSlot()->Seconds(); }
double Time::UtcNowSeconds() { return WallSlot()->UtcSeconds(); }
// floor rounds down below zero too, where a plain cast would turn -0.5 into 0 instead of -1.
int64_t Time::UtcNow() { return static_cast<int64_t>(std::floor(WallSlot()->UtcSeconds())); }

void Time::SetRealClock(std::shared_ptr<RealClock> clock) {
    RealSlot() = clock ? std::move(clock) : std::make_shared<SteadyRealClock>();
    // Has to follow each change of the slot: this raw pointer does not own the clock, and the
    // previous one may just have been freed.
    manualReal = dynamic_cast<ManualClock*>(RealSlot().get());
}
void Time::SetWallClock(std::shared_ptr<WallClock> clock) {
    WallSlot() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
    manualWall = dynamic_cast<ManualClock*>(WallSlot().get());
}
RealClock& Time::Real() { return *RealSlot(); }
WallClock& Time::Wall() { return *WallSlot(); }
ManualClock* Time::ManualReal() { return manualReal; }
ManualClock* Time::ManualWall() { return manualWall; }

void Time::BeginFrame(float unscaledSeconds) {
    if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    // Clipping comes before scaling, so a 0.5 s frame at scale 2 adds 1/3 s of unscaled and 2/3 s
    // of scaled time.
    if (unscaledSeconds > maximumDeltaTime) unscaledSeconds = maximumDeltaTime;
    ++frames;
    unscaledDelta = unscaledSeconds;
    delta = unscaledSeconds * scale;
    gameTime += delta;
    unscaledGameTime += unscaledSeconds;
}

void Time::Reset() {
    delta = unscaledDelta = 0.0f;
    gameTime = unscaledGameTime = 0.0;
    scale = 1.0f;
    frames = 0;
    inFixedStep = false;
}

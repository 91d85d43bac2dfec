// Delayed calls and free-standing routines, run on one runner component that survives scene
// changes (made on first use, again if it was destroyed). A stopped delayed call never runs.
//
//   RoutineHandle h = DelayToInvoke::DelayToInvokeBySecond([&] { ShowWin(); }, 0.2f);
//   DelayToInvoke::StopRoutine(h);   // cancelled: ShowWin never runs, h is cleared
#pragma once

#include <functional>

#include "engine/core/Routine.h"

class Component;

class DelayToInvoke {
public:
    /// The component every routine here runs on.
    static Component* taskBehaviour();

    /// Runs `routine` on the runner; an empty routine answers an empty handle.
    static RoutineHandle StartRoutine(Routine routine);
    /// Stops the routine when the handle is set, and clears the handle.
    static void StopRoutine(RoutineHandle& handle);
    /// Calls `action` once after `seconds` of game time (one frame when 0 or less).
    static RoutineHandle DelayToInvokeBySecond(std::function<void()> action, float seconds);
    /// Calls `action` once after `frames` frames (one frame when 0 or less).
    static RoutineHandle DelayToInvokeByFrame(std::function<void()> action, int frames);
};

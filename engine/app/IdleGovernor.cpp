#include "engine/app/IdleGovernor.h"

void IdleGovernor::SetEnabled(bool on) {
    enabled = on;
    if (!on) {
        idle = false;
        restSeconds = 0.0;
    }
}

bool IdleGovernor::Decide(bool resting, double seconds) {
    ++frames;
    sinceDraw += seconds;
    if (!enabled || !resting) {
        restSeconds = 0.0;
        idle = false;
    } else {
        restSeconds += seconds;
        // The frame that turns idle is still drawn at the full rate: it may hold the last step
        // of an animation.
        if (!idle && restSeconds >= quietAfter) {
            idle = true;
            sinceDraw = 0.0;
            ++drawn;
            return true;
        }
    }
    if (idle && sinceDraw < redrawSeconds) return false;
    sinceDraw = 0.0;
    ++drawn;
    return true;
}

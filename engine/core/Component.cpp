/*
 * Drives a component's lifecycle: RefreshState combines its own flag with the object's active
 * state, fires the matching callback when the result changes, and queues it with the scene until
 * it has started.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

Transform& Component::transform() const { return owner->transform(); }
const std::string& Component::name() const { return owner->name(); }

void Component::NoHook(uint8_t hook) {
    if (!(hooks & hook)) return;
    hooks = static_cast<uint8_t>(hooks & ~hook);
    if (owner) owner->scene().hooksDirty = true;
}

void Component::SetEnabled(bool on) {
    if (enabledFlag == on) return;
    enabledFlag = on;
    RefreshState();
}

void Component::RefreshState() {
    if (IsDestroyed()) return;
    bool active = owner->activeInHierarchy();
    if (active && !awoken) {
        // Set before Awake runs, so a nested refresh cannot call it twice.
        awoken = true;
        Awake();
        if (IsDestroyed()) return;
    }
    bool should = active && enabledFlag;
    if (should == live) return;
    // Recorded before the callbacks, so a refresh from inside them compares against the new state.
    live = should;
    if (live) {
        OnEnable();
        if (!started) owner->scene().pendingStart.push_back(this);
    } else {
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed()) return {};
    return owner->scene().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { owner->scene().routines().StopOwned(this); }

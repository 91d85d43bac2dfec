/*
 * Runs an action after a delay by wrapping it in a routine on one shared runner object. The runner
 * is made on first use and kept across scene changes, so pending delays do not end with the scene
 * that asked for them.
 */
#include "game/common/DelayToInvoke.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace {
class DelayToInvokeRunner : public Component {};

WeakRef<Component>& Runner() {
    static WeakRef<Component> runner;
    return runner;
}

// The action is taken by value: it lives in the routine's frame, not in the caller's.
Routine CallAfterSeconds(std::function<void()> action, float seconds) {
    // Zero or negative delays still wait one frame, so the action does not run inside the call
    // that scheduled it.
    if (seconds <= 0.0f)
        co_await NextFrame();
    else
        co_await Seconds(seconds);
    action();
}

Routine CallAfterFrames(std::function<void()> action, int frames) {
    // At least one frame: 0 and -3 both wait 1.
    co_await Frames(frames > 0 ? frames : 1);
    action();
}
}  // namespace

Component* DelayToInvoke::taskBehaviour() {
    // The weak reference empties if the runner is destroyed, and the next call then builds a new
    // one.
    if (Component* live = Runner().Get()) return live;
    Scene& scene = Scene::Active();
    GameObject* go = scene.CreateObject("DelayToInvoke");
    scene.DontDestroyOnLoad(go);
    Component* made = go->AddComponent<DelayToInvokeRunner>();
    Runner() = made;
    return made;
}

RoutineHandle DelayToInvoke::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    return taskBehaviour()->StartRoutine(std::move(routine));
}

void DelayToInvoke::StopRoutine(RoutineHandle& handle) {
    if (handle) handle.Stop();
    handle.Reset();
}

RoutineHandle DelayToInvoke::DelayToInvokeBySecond(std::function<void()> action, float seconds) {
    // An empty function would throw when called later, so nothing is scheduled and the handle is
    // empty.
    if (!action) return {};
    return StartRoutine(CallAfterSeconds(std::move(action), seconds));
}

RoutineHandle DelayToInvoke::DelayToInvokeByFrame(std::function<void()> action, int frames) {
    if (!action) return {};
    return StartRoutine(CallAfterFrames(std::move(action), frames));
}

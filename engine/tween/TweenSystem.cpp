/*
 * Keeps shared ownership of the top-level tweens in one list and steps them from Update. Killing
 * sets a flag and leaves the tween in the list, skipped, until the sweep that ends Update erases
 * it. Callbacks can therefore kill tweens in the middle of a pass without moving the list. When a
 * scene is given, its destroy listener flags the tweens tied to the lost object.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

TweenSystem::TweenSystem(Scene* scene) : watched(scene) {
    if (watched) listener = watched->AddDestroyListener([this](GameObject& go) { ObjectDestroyed(go); });
}

TweenSystem::~TweenSystem() {
    if (watched) watched->RemoveDestroyListener(listener);
    // A system already replaced as current must leave its successor in place.
    if (current == this) current = nullptr;
}

TweenSystem& TweenSystem::Current() {
    // Without an application tweens still build, but nothing advances them.
    static TweenSystem idle;
    return current ? *current : idle;
}

void TweenSystem::SetCurrent(TweenSystem* system) { current = system; }

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) tweens.push_back(std::move(tween));
}

bool TweenSystem::Detach(const std::shared_ptr<detail::TweenCore>& tween) {
    auto it = std::find(tweens.begin(), tweens.end(), tween);
    if (it == tweens.end()) return false;
    tweens.erase(it);
    return true;
}

void TweenSystem::Update(float dt) {
    const int64_t frame = Time::frameCount();
    // Tweens made during this pass wait for the next frame.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count && i < tweens.size(); ++i) {
        // The shared pointer keeps the tween alive, and indexing survives the list growing, while
        // its callbacks run.
        std::shared_ptr<detail::TweenCore> t = tweens[i];
        if (t->killed || t->completed || t->paused || t->createdFrame == frame) continue;
        t->elapsed += t->unscaled ? Time::unscaledDeltaTime() : dt;
        // A callback inside Goto may kill the tween, and a killed tween must not complete.
        if (t->Goto(t->elapsed) && !t->killed) t->FinishCallbacks();
    }
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                [](const auto& t) { return t->killed || t->completed || t->nested; }),
                 tweens.end());
}

int TweenSystem::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    // Collected first: completing one may start or kill others.
    std::vector<std::shared_ptr<detail::TweenCore>> hit;
    for (auto& t : tweens)
        if (!t->killed && !t->completed && t->Matches(target)) hit.push_back(t);
    for (auto& t : hit) {
        if (t->killed || t->completed) continue;
        // Endless tweens, marked by a negative loop count, have an infinite span and no end to
        // jump to, so they are killed where they stand.
        if (complete && t->loops >= 0) {
            t->elapsed = t->Span();
            t->Goto(t->elapsed);
            if (!t->killed) t->FinishCallbacks();
        }
        t->killed = true;
    }
    // Counts the tweens matched at the start, including one ended by another's callback before its
    // turn.
    return static_cast<int>(hit.size());
}

bool TweenSystem::IsTweening(const void* target) const {
    return std::any_of(tweens.begin(), tweens.end(),
                       [&](const auto& t) { return !t->killed && !t->completed && t->Matches(target); });
}

void TweenSystem::KillAll() {
    for (auto& t : tweens) t->killed = true;
}

std::vector<std::weak_ptr<detail::TweenCore>> TweenSystem::Running() const {
    std::vector<std::weak_ptr<detail::TweenCore>> out;
    for (const auto& t : tweens)
        if (!t->killed && !t->completed) out.push_back(t);
    return out;
}

void TweenSystem::KillStartedSince(const std::vector<std::weak_ptr<detail::TweenCore>>& before) {
    std::vector<const detail::TweenCore*> old;
    for (const auto& w : before)
        if (auto t = w.lock()) old.push_back(t.get());
    for (auto& t : tweens)
        if (std::find(old.begin(), old.end(), t.get()) == old.end()) t->killed = true;
}

size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens.begin(), tweens.end(),
                                             [](const auto& t) { return !t->killed && !t->completed; }));
}

void TweenSystem::ObjectDestroyed(GameObject& object) {
    // A tween may be aimed at the object, its transform or a component, so all these addresses are
    // tested; Touches lets a sequence match through the tweens inside it.
    std::vector<const void*> ids{&object, &object.transform()};
    for (const auto& c : object.Components()) ids.push_back(c.get());
    for (auto& t : tweens)
        if (!t->killed && t->Touches(ids)) t->killed = true;
}

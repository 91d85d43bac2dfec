/*
 * Runs coroutines across frames. A started routine is listed with the scheduler and resumed up to
 * its first wait, which leaves a test in the shared state; Tick resumes it once that test passes.
 * Awaiting a routine links it as a child of the awaiting one, so stopping goes down the chain and
 * finishing goes back up. The state owns the coroutine frame, and code that destroys the frame
 * early clears the handle so that it is not destroyed twice.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace detail {
RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}
}  // namespace detail

namespace {
void StopState(detail::RoutineState& s) {
    s.stopped = true;
    if (s.child) StopState(*s.child);
    // A routine that is executing right now is destroyed when it next suspends.
    if (!s.running && s.handle) {
        s.handle.destroy();
        s.handle = nullptr;
    }
}
}  // namespace

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->done && !s->stopped;
}

void RoutineHandle::Stop() {
    if (auto s = state.lock()) StopState(*s);
    state.reset();
}

Routine Routine::promise_type::get_return_object() {
    auto s = std::make_shared<detail::RoutineState>();
    s->handle = std::coroutine_handle<promise_type>::from_promise(*this);
    state = s.get();
    return Routine(std::move(s));
}

Routine& Routine::operator=(Routine&& other) noexcept {
    state = std::move(other.state);
    return *this;
}

Routine::~Routine() = default;

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(state)}; }

// An empty or already destroyed routine counts as finished, so the parent does not suspend.
bool Routine::Awaiter::await_ready() { return !child || !child->handle; }

// The child inherits the parent's owner, so StopOwned reaches both, and it runs to its first wait
// right here. If it ends in that stretch, returning false lets the parent carry on without losing
// a frame.
bool Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    detail::RoutineState* parentState = parent.promise().state;
    RoutineScheduler::Current().Adopt(child, parentState->owner);
    if (child->done || child->stopped) return false;
    parentState->child = child;
    std::weak_ptr<detail::RoutineState> weak = child;
    // A finishing child resumes its parent from Resume; this test matters when the child alone was
    // stopped, and then the parent goes on at a later Tick.
    parentState->ready = [weak] {
        auto c = weak.lock();
        return !c || c->done || c->stopped;
    };
    return true;
}

WaitUntil NextFrame() { return Frames(1); }

WaitUntil Frames(int n) {
    if (n <= 0) return WaitUntil{[] { return true; }};
    // Called in frame 10 with n = 2, this ends in frame 12.
    int64_t due = Time::frameCount() + n;
    return WaitUntil{[due] { return Time::frameCount() >= due; }};
}

// Frame times are floats summed into a double: a wait that ends on a frame boundary may come out
// a hair short of it, and must not slip a whole frame for that.
constexpr double kTimeSlack = 1e-6;

// Seconds(0.5f) called at time 2.0 in frame 100 is due at 2.499999 and cannot end before frame
// 101. The frame test makes even Seconds(0) wait one frame.
WaitUntil Seconds(float seconds) {
    double due = Time::time() + seconds - kTimeSlack;
    int64_t frame = Time::frameCount();
    return WaitUntil{[due, frame] { return Time::frameCount() > frame && Time::time() >= due; }};
}

WaitUntil RealSeconds(float seconds) {
    double due = Time::realtimeSinceStartup() + seconds - kTimeSlack;
    int64_t frame = Time::frameCount();
    return WaitUntil{
        [due, frame] { return Time::frameCount() > frame && Time::realtimeSinceStartup() >= due; }};
}

WaitUntil Until(std::function<bool()> pred) { return WaitUntil{std::move(pred)}; }

RoutineScheduler::RoutineScheduler() {
    if (!current) current = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (current == this) current = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    // When nothing is current on the first call, its constructor makes it current.
    static RoutineScheduler fallback;
    return current ? *current : fallback;
}

void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) { current = scheduler; }

void RoutineScheduler::Adopt(std::shared_ptr<detail::RoutineState> s, const void* owner) {
    s->owner = owner;
    // Listed before it runs, so a StopOwned or StopAll from its first stretch finds it.
    routines.push_back(s);
    Resume(s);
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    if (!routine.state || !routine.state->handle) return {};
    std::shared_ptr<detail::RoutineState> s = std::move(routine.state);
    std::weak_ptr<detail::RoutineState> weak = s;
    Adopt(std::move(s), owner);
    return RoutineHandle(weak);
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineState>& s) {
    if (s->done || s->stopped || !s->handle) return;
    // Cleared before resuming, since the next wait stores its own test during the call.
    s->ready = nullptr;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->stopped && s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
    // A routine awaiting this one goes on at once, as after a plain call.
    if (s->done) {
        for (size_t i = 0; i < routines.size(); ++i) {
            std::shared_ptr<detail::RoutineState> parent = routines[i];
            if (parent->child != s) continue;
            parent->child.reset();
            if (!parent->done && !parent->stopped && parent->running == false) Resume(parent);
            break;
        }
    }
}

void RoutineScheduler::Tick() {
    // Routines started during this pass wait for the next one.
    size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        // The copy keeps the state alive if the routine calls StopAll, or starts others and the
        // list reallocates.
        auto s = routines[i];
        if (s->done || s->stopped) continue;
        if (s->ready && !s->ready()) continue;
        Resume(s);
    }
    routines.erase(
        std::remove_if(routines.begin(), routines.end(), [](const auto& s) { return s->done || s->stopped; }),
        routines.end());
}

void RoutineScheduler::StopOwned(const void* owner) {
    // Routines started without an owner hold null too and must not be stopped as a group.
    if (!owner) return;
    for (auto& s : routines)
        if (s->owner == owner) StopState(*s);
}

void RoutineScheduler::StopAll() {
    for (auto& s : routines) StopState(*s);
    routines.clear();
}

std::vector<RoutineHandle> RoutineScheduler::Running() const {
    std::vector<RoutineHandle> out;
    for (const auto& s : routines)
        if (!s->done && !s->stopped) out.emplace_back(s);
    return out;
}

void RoutineScheduler::StopStartedSince(const std::vector<RoutineHandle>& before,
                                        const std::function<bool(const void* owner)>& keep) {
    // Matched by state address; handles whose routine is gone are left out.
    std::vector<const detail::RoutineState*> old;
    for (const RoutineHandle& h : before)
        if (auto s = h.state.lock()) old.push_back(s.get());
    for (auto& s : routines) {
        if (s->done || s->stopped || std::find(old.begin(), old.end(), s.get()) != old.end()) continue;
        if (keep && keep(s->owner)) continue;
        StopState(*s);
    }
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(routines.begin(), routines.end(),
                                             [](const auto& s) { return !s->done && !s->stopped; }));
}

// Routines: C++20 coroutines that run across frames on the main thread.
//
//   Routine Blink(Image* img) {
//       for (int i = 0; i < 3; ++i) { img->SetAlpha(0); co_await Seconds(0.1f); img->SetAlpha(1); co_await
//       NextFrame(); }
//   }
//   handle = component->StartRoutine(Blink(img));
//
// A routine runs at once up to its first wait, then resumes in the frame loop after Update once
// its wait is over. Stopping one (by handle, by its owner's destruction) destroys its frame: a
// stopped routine never runs again. A routine may co_await another routine; stopping the outer
// one stops the inner one too.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class Routine;
class RoutineScheduler;

namespace detail {
struct RoutineState {
    std::coroutine_handle<> handle;
    std::function<bool()> ready;  // empty: ready now
    std::shared_ptr<RoutineState> child;
    const void* owner = nullptr;
    bool done = false;
    bool stopped = false;
    bool running = false;
    ~RoutineState();
};
}  // namespace detail

/// Refers to a started routine; empty when none. Copies refer to the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state(std::move(s)) {}
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// Stops the routine (if running) and clears the handle.
    void Stop();
    void Reset() { state.reset(); }

private:
    friend class RoutineScheduler;
    std::weak_ptr<detail::RoutineState> state;
};

class Routine {
public:
    struct promise_type {
        // Owned by the Routine or the scheduler; the frame only points back at it.
        detail::RoutineState* state = nullptr;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : state(std::move(other.state)) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return state != nullptr; }

    /// Awaiting a routine runs it as a nested routine and resumes when it ends.
    struct Awaiter {
        std::shared_ptr<detail::RoutineState> child;
        bool await_ready();
        bool await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() {}
    };
    Awaiter operator co_await() &&;

private:
    friend class RoutineScheduler;
    explicit Routine(std::shared_ptr<detail::RoutineState> s) : state(std::move(s)) {}
    std::shared_ptr<detail::RoutineState> state;
};

/// A wait that ends when `ready()` answers true (checked once per frame, after Update).
struct WaitUntil {
    std::function<bool()> ready;
    bool await_ready() const { return ready && ready(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().state->ready = ready; }
    void await_resume() const {}
};

/// Resumes in the next frame.
WaitUntil NextFrame();
/// Resumes `n` frames later (n <= 0: at once).
WaitUntil Frames(int n);
/// Resumes once `seconds` of scaled game time have passed (at least one frame later).
WaitUntil Seconds(float seconds);
/// Resumes once `seconds` of real time have passed.
WaitUntil RealSeconds(float seconds);
/// Resumes once `pred` answers true (checked at once, then once per frame).
WaitUntil Until(std::function<bool()> pred);

/// Runs the routines of one scene. The frame loop calls Tick once per frame after Update.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine: runs it to its first wait now. `owner` groups routines for StopOwned.
    RoutineHandle Start(Routine routine, const void* owner = nullptr);
    /// Resumes every routine whose wait is over.
    void Tick();
    void StopOwned(const void* owner);
    void StopAll();
    size_t RunningCount() const;
    /// The routines running now, to tell them apart from those started later.
    std::vector<RoutineHandle> Running() const;
    /// Stops every running routine that is not in `before` and whose owner `keep` does not claim.
    void StopStartedSince(const std::vector<RoutineHandle>& before,
                          const std::function<bool(const void* owner)>& keep);

    /// The scheduler routines and waits are started on (the active scene's).
    static RoutineScheduler& Current();
    static void SetCurrent(RoutineScheduler* scheduler);

private:
    friend struct Routine::Awaiter;
    void Resume(const std::shared_ptr<detail::RoutineState>& s);
    void Adopt(std::shared_ptr<detail::RoutineState> s, const void* owner);
    std::vector<std::shared_ptr<detail::RoutineState>> routines;
    static inline RoutineScheduler* current = nullptr;
};

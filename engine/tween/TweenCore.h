// The state behind a Tween handle: timing, loops and ease shared by every kind, with the value
// tweens and sequences built on it. Used by Tween.cpp and TweenSystem; game code uses the handles.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    /// Renders the state `position` seconds after creation (delay included); answers true once
    /// the last loop has ended.
    bool Goto(double position);
    /// Seconds from creation to the end of the last loop (infinite for endless loops).
    double Span() const;
    /// True when `target` is this tween's target or the object it is linked to.
    bool Matches(const void* target) const { return target && (target == tweenTarget || target == link); }
    /// True when this tween, or one inside it, matches any of `ids`.
    virtual bool Touches(const std::vector<const void*>& ids) const;
    /// Runs OnComplete once; the tween counts as done afterwards.
    void FinishCallbacks();

    // Settings.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    std::function<float(float)> curve;
    bool unscaled = false;
    bool relative = false;
    bool speedBased = false;
    const void* tweenTarget = nullptr;
    const GameObject* link = nullptr;
    std::function<void()> onStart, onUpdate, onComplete;

    // State.
    double elapsed = 0.0;
    int64_t createdFrame = 0;
    bool started = false;
    bool killed = false;
    bool completed = false;
    bool paused = false;
    bool nested = false;

protected:
    /// Reads the start value (and works out a speed-based duration).
    virtual void Capture() {}
    /// Sets the value for an eased progress (0 at the start, 1 at the end).
    virtual void Render(float eased) = 0;
    /// Puts everything back to the start before a restarted loop.
    virtual void Rewind() {}

private:
    int lastLoop = -1;
};

template <typename T>
class ValueTween final : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    T endValue{};

protected:
    void Capture() override;
    void Render(float eased) override { set(Mix(from, to, eased)); }

private:
    static T Mix(const T& a, const T& b, float t);
    static float Distance(const T& a, const T& b);
    static T Offset(const T& a, const T& by);
    T from{};
    T to{};
};

/// Straight segments from the start position through the waypoints, travelled at even speed.
class PathTween final : public TweenCore {
public:
    std::function<glm::vec3()> get;
    std::function<void(const glm::vec3&)> set;
    std::vector<glm::vec3> waypoints;

protected:
    void Capture() override;
    void Render(float eased) override;

private:
    std::vector<glm::vec3> points;
    std::vector<float> lengths;  // running length up to each point
};

/// Jolts about the start position, ending where it began.
class ShakeTween final : public TweenCore {
public:
    std::function<glm::vec3()> get;
    std::function<void(const glm::vec3&)> set;
    float strength = 1.0f;
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    uint32_t seed = 0;

protected:
    void Capture() override;
    void Render(float eased) override;

private:
    glm::vec3 origin{0.0f};
    std::vector<glm::vec3> offsets;  // from the origin, the first and last zero
};

class SequenceCore final : public TweenCore {
public:
    struct Entry {
        std::shared_ptr<TweenCore> tween;
        double at = 0.0;
        double span = 0.0;
        double lastLocal = -1.0;
        bool entered = false;
        bool completeFired = false;
    };
    struct Call {
        double at = 0.0;
        std::function<void()> callback;
    };

    SequenceCore() { ease = Ease::Linear; }
    void Add(std::shared_ptr<TweenCore> t, double at);
    bool Touches(const std::vector<const void*>& ids) const override;

    std::vector<Entry> entries;
    std::vector<Call> calls;
    double lastStart = 0.0;

protected:
    void Render(float eased) override;
    void Rewind() override;

private:
    void Play(Entry& e, double p, bool forward);
    double lastPosition = -1.0;
};

}  // namespace detail

/*
 * Turns a position in time into a value for every kind of tween. Goto takes off the delay, starts
 * the tween once, finds the loop and the progress within it, eases that and passes it to Render.
 * Each kind supplies Capture, which reads the start state, and Render, which writes the value. A
 * sequence renders by calling Goto on its children, so sequences can nest. User callbacks run in
 * the middle of this and may kill the tween, hence the repeated checks of `killed`.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>

namespace detail {

// The delay counts once, not per loop: a delay of 0.5 with 3 loops of 2 s gives 6.5.
double TweenCore::Span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(delay) + double(duration) * std::max(loops, 1);
}

bool TweenCore::Touches(const std::vector<const void*>& ids) const {
    return std::any_of(ids.begin(), ids.end(), [&](const void* id) { return Matches(id); });
}

void TweenCore::FinishCallbacks() {
    if (completed) return;
    // Set before the call, so that a Kill or Complete from inside the callback finds the tween
    // finished and cannot run it again.
    completed = true;
    if (onComplete) onComplete();
}

// `position` counts from creation, delay included. Answers true when the last loop is at its end
// and the tween is still alive; running OnComplete is left to the caller.
bool TweenCore::Goto(double position) {
    if (killed) return false;
    double pos = position - delay;
    if (pos < 0.0) {
        if (!started) return false;
        pos = 0.0;  // a sequence playing backwards past the delay
    }
    // Capture has to come before the duration is used below, because a speed-based tween gets its
    // length in seconds only there.
    if (!started) {
        started = true;
        Capture();
        if (onStart) onStart();
        if (killed) return false;
    }
    // Within a loop `t` runs 0..1; the end of the last loop is reached a hair early so that
    // float frame times summing to the duration count as done.
    constexpr double slack = 1e-6;
    int64_t loop = 0;
    double t = 1.0;
    bool end = false;
    int count = std::max(loops, 1);
    // Avoids dividing by zero: t stays 1, a finite tween is done at once, and an endless one keeps
    // showing its end value.
    if (duration <= 0.0f) {
        end = loops >= 0;
        loop = loops >= 0 ? count - 1 : 0;
    } else if (loops >= 0 && pos >= double(duration) * count - slack) {
        end = true;
        // Taking the floor at the very end would give the loop after the last one at t = 0, which
        // is the wrong end of the curve.
        loop = count - 1;
    } else {
        // With a duration of 2 and pos 5, this is loop 2 at t = 0.5.
        loop = static_cast<int64_t>(std::floor(pos / duration));
        t = (pos - double(loop) * duration) / duration;
    }
    auto eased = [&](double at) {
        // Loops count from 0, so the odd ones run backwards. Two Yoyo loops therefore finish on
        // the start value. Mirroring before easing retraces the same curve.
        if (loopType == LoopType::Yoyo && loop % 2 == 1) at = 1.0 - at;
        return curve ? curve(float(at)) : EaseValue(ease, float(at), overshoot);
    };
    if (lastLoop >= 0 && loop > lastLoop) {
        // Close the loop that ended before the next one begins, so its end and its calls are seen.
        int64_t now = loop;
        // `eased` reads `loop` by reference, so the old number is put back for a moment to get the
        // old loop's direction. If a long frame skips several loops, only this one is closed.
        loop = lastLoop;
        Render(eased(1.0));
        loop = now;
        if (killed) return false;
        // Under Yoyo the next loop begins where this one ended, so there is nothing to rewind.
        if (loopType == LoopType::Restart) Rewind();
    }
    lastLoop = loop;
    Render(eased(t));
    if (killed) return false;
    if (onUpdate) onUpdate();
    return end && !killed;
}

template <typename T>
void ValueTween<T>::Capture() {
    from = get();
    to = relative ? Offset(from, endValue) : endValue;
    // Until now `duration` held units per second: 6 units at 3 per second become 2 seconds. A
    // speed of zero or less ends the tween at once.
    if (speedBased) {
        float speed = duration;
        duration = speed > 0.0f ? Distance(from, to) / speed : 0.0f;
    }
}

template <typename T>
T ValueTween<T>::Mix(const T& a, const T& b, float t) {
    // Returns the ends untouched, since a + (b - a) may miss b by rounding. Other values of t may
    // lie outside 0 to 1 and then run past the ends.
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    if constexpr (std::is_same_v<T, glm::quat>) {
        return glm::normalize(glm::slerp(a, b, t));
    } else {
        return a + (b - a) * t;
    }
}

template <typename T>
float ValueTween<T>::Distance(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
        return std::fabs(b - a);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        // q and -q are the same rotation, so the sign is dropped. Rounding can push the dot
        // product above 1, where acos gives NaN. A dot of 0.7071 gives 90 degrees.
        float d = std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
        return glm::degrees(2.0f * std::acos(d));
    } else {
        return glm::length(b - a);
    }
}

template <typename T>
T ValueTween<T>::Offset(const T& a, const T& by) {
    if constexpr (std::is_same_v<T, glm::quat>) {
        // In this order `by` turns about the axes of `a`, not those of the world.
        return glm::normalize(a * by);
    } else {
        return a + by;
    }
}

template class ValueTween<float>;
template class ValueTween<glm::vec2>;
template class ValueTween<glm::vec3>;
template class ValueTween<glm::vec4>;
template class ValueTween<glm::quat>;

// lengths[i] is the distance along the path to points[i]: from the origin through (3, 0, 0) to (3,
// 4, 0) it holds 0, 3, 7.
void PathTween::Capture() {
    points.clear();
    lengths.clear();
    glm::vec3 start = get();
    points.push_back(start);
    // Relative waypoints are all offsets from the start, not from the waypoint before.
    for (const glm::vec3& w : waypoints) points.push_back(relative ? start + w : w);
    float total = 0.0f;
    lengths.push_back(0.0f);
    for (size_t i = 1; i < points.size(); ++i) {
        total += glm::length(points[i] - points[i - 1]);
        lengths.push_back(total);
    }
    if (speedBased) {
        float speed = duration;
        duration = speed > 0.0f ? total / speed : 0.0f;
    }
}

void PathTween::Render(float eased) {
    if (points.size() < 2 || lengths.back() <= 0.0f) {
        set(points.empty() ? get() : points.back());
        return;
    }
    if (eased >= 1.0f) {
        set(points.back());
        return;
    }
    float along = eased * lengths.back();
    // Eases that overshoot run on along the first or last segment.
    size_t seg = 1;
    while (seg + 1 < points.size() && along > lengths[seg]) ++seg;
    // With lengths 0, 3, 7 and eased 0.5, `along` is 3.5, which is 0.125 of the way through the
    // second segment. A repeated waypoint makes a segment of length zero, hence the check before
    // dividing.
    float segLength = lengths[seg] - lengths[seg - 1];
    float f = segLength > 0.0f ? (along - lengths[seg - 1]) / segLength : 1.0f;
    set(points[seg - 1] + (points[seg] - points[seg - 1]) * f);
}

void ShakeTween::Capture() {
    origin = get();
    // 10 jolts per second for 0.5 s make 5 jolts, stored as 7 offsets with a zero at each end.
    int jolts = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // The small push along x keeps an all-zero draw from being normalised, which would give NaN.
    glm::vec3 dir =
        glm::normalize(glm::vec3(unit(random), unit(random), unit(random)) + glm::vec3(1e-3f, 0, 0));
    offsets.assign(1, glm::vec3(0.0f));
    for (int i = 0; i < jolts; ++i) {
        // Four fading jolts have 1, 0.75, 0.5 and 0.25 of the strength.
        float size = fadeOut ? strength * (1.0f - float(i) / jolts) : strength;
        offsets.push_back(dir * size);
        // The next jolt goes back across, turned by up to `randomness` off the straight reversal.
        float turn = glm::radians(180.0f + unit(random) * randomness);
        glm::vec3 axis = glm::cross(dir, glm::vec3(unit(random), unit(random), unit(random)));
        // A random vector nearly parallel to `dir` gives no usable axis, so z is tried, then x for
        // when `dir` itself lies along z.
        if (glm::length(axis) < 1e-4f) axis = glm::cross(dir, glm::vec3(0, 0, 1));
        if (glm::length(axis) < 1e-4f) axis = glm::vec3(1, 0, 0);
        dir = glm::normalize(glm::angleAxis(turn, glm::normalize(axis)) * dir);
    }
    offsets.push_back(glm::vec3(0.0f));
}

void ShakeTween::Render(float eased) {
    if (offsets.size() < 2) return;
    if (eased >= 1.0f) {
        set(origin);
        return;
    }
    float along = std::clamp(eased, 0.0f, 1.0f) * float(offsets.size() - 1);
    // Keeps i + 1 inside the array even if rounding brings `along` up to the last index. With 7
    // offsets, eased 0.25 gives 1.5, halfway between offsets 1 and 2.
    size_t i = std::min(static_cast<size_t>(along), offsets.size() - 2);
    float f = along - float(i);
    set(origin + offsets[i] + (offsets[i + 1] - offsets[i]) * f);
}

void SequenceCore::Add(std::shared_ptr<TweenCore> t, double at) {
    Entry e;
    e.at = std::max(0.0, at);
    // Read before `t` is moved away, and fixed from here on: loops or delay changed later do not
    // alter the child's place in the timeline.
    e.span = t->Span();
    e.tween = std::move(t);
    e.tween->nested = true;
    duration = static_cast<float>(std::max<double>(duration, e.at + e.span));
    entries.push_back(std::move(e));
}

// Looks through the children too, nested sequences included, so an id used by one child matches
// the whole sequence.
bool SequenceCore::Touches(const std::vector<const void*>& ids) const {
    if (TweenCore::Touches(ids)) return true;
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.tween->Touches(ids); });
}

void SequenceCore::Render(float eased) {
    double p = double(eased) * duration;
    bool forward = p >= lastPosition;
    // Backwards, later tweens give way first so that earlier ones set the value last.
    if (forward) {
        for (size_t i = 0; i < entries.size() && !killed; ++i) Play(entries[i], p, true);
        // Calls run after the tweens and only going forward, for times after the last position up
        // to and including this one: a step from 0.3 to 0.5 runs those at 0.4 and 0.5, not 0.3.
        for (size_t i = 0; i < calls.size() && !killed; ++i)
            if (calls[i].at > lastPosition && calls[i].at <= p && calls[i].callback) calls[i].callback();
    } else {
        for (size_t i = entries.size(); i-- > 0 && !killed;) Play(entries[i], p, false);
    }
    lastPosition = p;
}

void SequenceCore::Play(Entry& e, double p, bool forward) {
    double local = p - e.at;
    if (local < 0.0 && !e.entered) return;
    // Times here are sums of float lengths: within a hair of the end counts as the end.
    local = local >= e.span - 1e-6 ? e.span : std::clamp(local, 0.0, e.span);
    // A child whose local time has not changed writes nothing, which leaves the value to a later
    // tween of the same property.
    if (e.entered && local == e.lastLocal) return;
    e.entered = true;
    e.lastLocal = local;
    // Goto never marks the child completed, so it can play again in the next loop; completeFired
    // keeps its OnComplete to one run until Rewind.
    bool end = e.tween->Goto(local);
    if (end && forward && !e.completeFired) {
        e.completeFired = true;
        if (e.tween->onComplete) e.tween->onComplete();
    }
}

// Goes from last to first so that the earliest tween writes last: after moves 0 to 1 and 1 to 2,
// the value returns to 0, not 1.
void SequenceCore::Rewind() {
    for (size_t i = entries.size(); i-- > 0;) {
        Entry& e = entries[i];
        if (!e.entered) continue;
        e.tween->Goto(0.0);
        // Play then skips this child until the position moves past its start again.
        e.lastLocal = 0.0;
        e.completeFired = false;
    }
    // Below zero, so that calls placed at time 0 run again in the next loop.
    lastPosition = -1.0;
}

}  // namespace detail

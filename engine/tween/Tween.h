// Tweens: values that move from where they are to a target over time, eased, on the main thread.
// Screens, effects and the pocket fall drive their animations with them.
//
//   Tween::Move(ball.transform(), {0, -0.1f, 0}, 0.3f).SetEase(Ease::InQuad).OnComplete([&] { ... });
//   Tween::To<float>([&] { return group->alpha(); }, [&](float a) { group->SetAlpha(a); }, 1.0f, 0.2f)
//       .SetTarget(group).SetDelay(0.1f);
//   Sequence s = Sequence::Create();
//   s.Append(Tween::Scale(icon, 1.5f, 0.4f).SetEase(Ease::OutBack))
//    .Join(Tween::LocalMoveZ(icon, -0.02f, 0.2f))
//    .AppendInterval(0.1f)
//    .AppendCallback([&] { ... });
//   s.SetLoops(-1, LoopType::Yoyo);
//   Tween::KillTarget(&icon);                          // stops every tween of that target
//
// Rules:
// - A tween reads its start value when it starts (after its delay), not when it is made.
// - A tween made during a frame first advances in the next frame, so a 0.2 s tween made at time t
//   ends at the first frame at or after t + 0.2 (game time, or real time with SetUnscaled).
// - Transform tweens target the Transform and are linked to its GameObject; any tween may be
//   linked with SetLink. Destroying a linked object kills its tweens (no callbacks run), and
//   kills every sequence that holds one of them.
// - The default ease is OutQuad for tweens and Linear for sequences and shakes.
// - Set a tween up fully before it goes into a sequence: the sequence lays out its timeline then.
// - Callbacks may start, kill or complete tweens, including their own.
// - Tweens run in the TweenSystem of the Application; handles are weak: an empty or finished
//   handle answers false to IsActive and ignores every call.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"

class GameObject;
class Transform;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

enum class LoopType {
    /// Each loop starts again from the start value.
    Restart,
    /// Every other loop runs backwards, so the value swings between start and end.
    Yoyo,
};

/// A handle to a tween or a sequence; copies refer to the same one.
class Tween {
public:
    Tween() = default;

    // Transform tweens; `seconds` is the length of one loop.
    static Tween Move(Transform& t, glm::vec3 to, float seconds);
    static Tween MoveX(Transform& t, float to, float seconds);
    static Tween MoveY(Transform& t, float to, float seconds);
    static Tween MoveZ(Transform& t, float to, float seconds);
    static Tween LocalMove(Transform& t, glm::vec3 to, float seconds);
    static Tween LocalMoveX(Transform& t, float to, float seconds);
    static Tween LocalMoveY(Transform& t, float to, float seconds);
    static Tween LocalMoveZ(Transform& t, float to, float seconds);
    /// Local scale.
    static Tween Scale(Transform& t, glm::vec3 to, float seconds);
    static Tween Scale(Transform& t, float uniform, float seconds);
    static Tween ScaleX(Transform& t, float to, float seconds);
    static Tween ScaleY(Transform& t, float to, float seconds);
    static Tween ScaleZ(Transform& t, float to, float seconds);
    /// World rotation to Euler degrees (Z-X-Y), the short way round.
    static Tween Rotate(Transform& t, glm::vec3 eulerDegrees, float seconds);
    static Tween LocalRotate(Transform& t, glm::vec3 eulerDegrees, float seconds);
    static Tween RotateQuaternion(Transform& t, glm::quat to, float seconds);
    static Tween LocalRotateQuaternion(Transform& t, glm::quat to, float seconds);
    /// Local Euler angles moved angle by angle: from 0 to (0, 720, 0) turns twice.
    static Tween LocalRotateEuler(Transform& t, glm::vec3 eulerDegrees, float seconds);
    /// Along straight segments from the current position through `waypoints`, at even speed.
    static Tween Path(Transform& t, std::vector<glm::vec3> waypoints, float seconds, bool local = false);
    /// Shakes the local position about where it starts and comes back there: `vibrato` jolts per
    /// second of up to `strength` units, each turned from the last by 180° ± up to `randomness`
    /// degrees, shrinking to nothing when `fadeOut`. Repeatable: the jolts come from a fixed seed.
    static Tween ShakePosition(Transform& t, float seconds, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    /// Any value through a getter and a setter: float, glm::vec2, glm::vec3, glm::vec4 (colours),
    /// glm::quat. Set a target to kill it by target.
    template <typename T>
    static Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T to, float seconds);
    /// A plain value from `from` to `to`, handed to `onValue` every frame.
    static Tween Value(float from, float to, float seconds, std::function<void(float)> onValue);

    /// The ease applied to every loop; `overshoot` shapes Back eases (1.70158 by default).
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    /// A custom curve: eased progress for t in [0, 1].
    Tween& SetEase(std::function<float(float)> curve);
    /// Seconds to wait before starting (once, not per loop).
    Tween& SetDelay(float seconds);
    /// Number of loops; -1 loops for ever (never inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Advance on real time, unaffected by the time scale.
    Tween& SetUnscaled(bool on = true);
    /// The id that KillTarget and IsTweening match: any object's address.
    Tween& SetTarget(const void* target);
    /// Killed when this object is destroyed.
    Tween& SetLink(GameObject& object);
    /// The end value is an offset from the start value (a rotation applied after it).
    Tween& SetRelative(bool on = true);
    /// The seconds given at creation are units (metres, degrees) per second instead.
    Tween& SetSpeedBased(bool on = true);
    /// Runs once, when the tween starts after its delay.
    Tween& OnStart(std::function<void()> callback);
    /// Runs after every frame's new value has been set.
    Tween& OnUpdate(std::function<void()> callback);
    /// Runs once when the last loop ends (or on Complete / Kill(true)).
    Tween& OnComplete(std::function<void()> callback);

    /// Stops it where it is; with `complete` it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end and runs OnComplete (infinite loops: only killed).
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    /// Neither finished nor killed.
    bool IsActive() const;
    bool IsPlaying() const;
    /// Seconds of one loop (for speed-based tweens, known once started).
    float Duration() const;
    /// Seconds run since it was made, delay included.
    float Elapsed() const;

    /// Kills every tween (and sequence) whose target or link is `target`; answers how many.
    static int KillTarget(const void* target, bool complete = false);
    /// True while a tween of `target` is active, paused ones included.
    static bool IsTweening(const void* target);

protected:
    explicit Tween(std::weak_ptr<detail::TweenCore> c) : core(std::move(c)) {}
    std::shared_ptr<detail::TweenCore> Lock() const { return core.lock(); }
    std::weak_ptr<detail::TweenCore> core;

private:
    friend class Sequence;
    static Tween Register(std::shared_ptr<detail::TweenCore> c);
};

/// A timeline of tweens and callbacks that plays as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    /// After everything so far. The tween must be fresh (not started, not in another sequence).
    Sequence& Append(Tween t);
    /// At the same time as the last appended (or joined) tween.
    Sequence& Join(Tween t);
    /// At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, Tween t);
    /// A pause at the end.
    Sequence& AppendInterval(float seconds);
    /// A call at the end of what is there so far.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    explicit Sequence(std::weak_ptr<detail::TweenCore> c) : Tween(std::move(c)) {}
    std::shared_ptr<detail::SequenceCore> LockSequence() const;
};

extern template Tween Tween::To<float>(std::function<float()>, std::function<void(const float&)>, float,
                                       float);
extern template Tween Tween::To<glm::vec2>(std::function<glm::vec2()>, std::function<void(const glm::vec2&)>,
                                           glm::vec2, float);
extern template Tween Tween::To<glm::vec3>(std::function<glm::vec3()>, std::function<void(const glm::vec3&)>,
                                           glm::vec3, float);
extern template Tween Tween::To<glm::vec4>(std::function<glm::vec4()>, std::function<void(const glm::vec4&)>,
                                           glm::vec4, float);
extern template Tween Tween::To<glm::quat>(std::function<glm::quat()>, std::function<void(const glm::quat&)>,
                                           glm::quat, float);

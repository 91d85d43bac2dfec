/*
 * Builds tweens and sequences and gives callers weak handles to them. Each factory fills a core
 * with a getter, a setter, an end value and a length, then Register hands it to the current
 * TweenSystem. Settings, Kill and the queries lock the handle first and do nothing, or answer
 * false or zero, when the core is gone. A sequence is registered like a tween; adding a tween to
 * it detaches that tween from the system, so that only the sequence advances it.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

using detail::TweenCore;

namespace {
// Only builds the core; the caller still has to register it. A negative length becomes 0, which
// Goto treats as already at the end of the loop.
template <typename T>
std::shared_ptr<detail::ValueTween<T>> MakeValue(std::function<T()> get, std::function<void(const T&)> set,
                                                 T to, float seconds) {
    auto c = std::make_shared<detail::ValueTween<T>>();
    c->get = std::move(get);
    c->set = std::move(set);
    // Kept apart from the final target, which Capture works out when the tween starts, since a
    // relative tween must add its start value first.
    c->endValue = to;
    c->duration = std::max(0.0f, seconds);
    return c;
}

}  // namespace

// The private constructor is reached through this helper so that free functions above can make
// handles; it registers the tween with the current system.
Tween Tween::Register(std::shared_ptr<detail::TweenCore> c) {
    // Marks the frame of creation, so that a tween made during a frame can be told from those due
    // to advance in it.
    c->createdFrame = Time::frameCount();
    TweenSystem::Current().Add(c);
    return Tween(std::weak_ptr<detail::TweenCore>(c));
}

// Without both functions the caller gets an empty handle, on which a chain such as
// SetEase(...).SetDelay(...) still runs and has no effect.
template <typename T>
Tween Tween::To(std::function<T()> getter, std::function<void(const T&)> setter, T to, float seconds) {
    if (!getter || !setter) {
        Log::Warning("A tween needs both a getter and a setter");
        return {};
    }
    return Register(MakeValue<T>(std::move(getter), std::move(setter), to, seconds));
}

// The template body is in this file, so other files can link only to the types listed here. A new
// type needs a line here, one among the extern declarations in the header and one for ValueTween
// in TweenCore.cpp.
template Tween Tween::To<float>(std::function<float()>, std::function<void(const float&)>, float, float);
template Tween Tween::To<glm::vec2>(std::function<glm::vec2()>, std::function<void(const glm::vec2&)>,
                                    glm::vec2, float);
template Tween Tween::To<glm::vec3>(std::function<glm::vec3()>, std::function<void(const glm::vec3&)>,
                                    glm::vec3, float);
template Tween Tween::To<glm::vec4>(std::function<glm::vec4()>, std::function<void(const glm::vec4&)>,
                                    glm::vec4, float);
template Tween Tween::To<glm::quat>(std::function<glm::quat()>, std::function<void(const glm::quat&)>,
                                    glm::quat, float);

// There is no outside object to read, so both closures share one heap float. The getter finds
// `from` there when the tween starts, and the float lives as long as the closures do.
Tween Tween::Value(float from, float to, float seconds, std::function<void(float)> onValue) {
    auto value = std::make_shared<float>(from);
    auto c = MakeValue<float>([value] { return *value; },
                              [value, onValue = std::move(onValue)](const float& v) {
                                  *value = v;
                                  if (onValue) onValue(v);
                              },
                              to, seconds);
    return Register(c);
}

// The closures hold a bare Transform pointer, so the link to its GameObject matters: it is what
// ends the tween when the object is destroyed. KillTarget and IsTweening find the tween by the
// Transform's address.
#define PP_TRANSFORM_TWEEN(Name, Type, Get, Set)                                                   \
    Tween Tween::Name(Transform& t, Type to, float seconds) {                                      \
        Transform* tf = &t;                                                                        \
        auto c = MakeValue<Type>([tf] { return Get; }, [tf](const Type& v) { Set; }, to, seconds); \
        c->tweenTarget = tf;                                                                       \
        c->link = &tf->gameObject();                                                               \
        return Register(c);                                                                        \
    }

// Type also picks the blend: glm::quat goes through slerp, which takes the short way, while
// glm::vec3 is mixed per component. That is why LocalRotateEuler can make whole turns and the
// quaternion versions cannot.
PP_TRANSFORM_TWEEN(Move, glm::vec3, tf->position(), tf->SetPosition(v))
PP_TRANSFORM_TWEEN(LocalMove, glm::vec3, tf->localPosition(), tf->SetLocalPosition(v))
PP_TRANSFORM_TWEEN(Scale, glm::vec3, tf->localScale(), tf->SetLocalScale(v))
PP_TRANSFORM_TWEEN(RotateQuaternion, glm::quat, tf->rotation(), tf->SetRotation(v))
PP_TRANSFORM_TWEEN(LocalRotateQuaternion, glm::quat, tf->localRotation(), tf->SetLocalRotation(v))
PP_TRANSFORM_TWEEN(LocalRotateEuler, glm::vec3, tf->localEulerAngles(), tf->SetLocalEulerAngles(v))

// One axis: the other two are left to whatever else moves them meanwhile.
#define PP_AXIS_TWEEN(Name, Axis, Get, Set)                    \
    Tween Tween::Name(Transform& t, float to, float seconds) { \
        Transform* tf = &t;                                    \
        auto c = MakeValue<float>([tf] { return Get[Axis]; },  \
                                  [tf](const float& v) {       \
                                      glm::vec3 p = Get;       \
                                      p[Axis] = v;             \
                                      Set(p);                  \
                                  },                           \
                                  to, seconds);                \
        c->tweenTarget = tf;                                   \
        c->link = &tf->gameObject();                           \
        return Register(c);                                    \
    }

PP_AXIS_TWEEN(MoveX, 0, tf->position(), tf->SetPosition)
PP_AXIS_TWEEN(MoveY, 1, tf->position(), tf->SetPosition)
PP_AXIS_TWEEN(MoveZ, 2, tf->position(), tf->SetPosition)
PP_AXIS_TWEEN(LocalMoveX, 0, tf->localPosition(), tf->SetLocalPosition)
PP_AXIS_TWEEN(LocalMoveY, 1, tf->localPosition(), tf->SetLocalPosition)
PP_AXIS_TWEEN(LocalMoveZ, 2, tf->localPosition(), tf->SetLocalPosition)
PP_AXIS_TWEEN(ScaleX, 0, tf->localScale(), tf->SetLocalScale)
PP_AXIS_TWEEN(ScaleY, 1, tf->localScale(), tf->SetLocalScale)
PP_AXIS_TWEEN(ScaleZ, 2, tf->localScale(), tf->SetLocalScale)

#undef PP_TRANSFORM_TWEEN
#undef PP_AXIS_TWEEN

Tween Tween::Scale(Transform& t, float uniform, float seconds) {
    return Scale(t, glm::vec3(uniform), seconds);
}

// The angles become a quaternion at once, so whole turns are lost: 370 degrees about one axis ends
// up as a turn of 10.
Tween Tween::Rotate(Transform& t, glm::vec3 eulerDegrees, float seconds) {
    return RotateQuaternion(t, Transform::FromEuler(eulerDegrees), seconds);
}

Tween Tween::LocalRotate(Transform& t, glm::vec3 eulerDegrees, float seconds) {
    return LocalRotateQuaternion(t, Transform::FromEuler(eulerDegrees), seconds);
}

// Reading and writing must use the same space, so `local` picks both closures together. The
// waypoints are stored as given; the starting point is put in front of them when the tween starts.
Tween Tween::Path(Transform& t, std::vector<glm::vec3> waypoints, float seconds, bool local) {
    Transform* tf = &t;
    auto c = std::make_shared<detail::PathTween>();
    if (local) {
        c->get = [tf] { return tf->localPosition(); };
        c->set = [tf](const glm::vec3& p) { tf->SetLocalPosition(p); };
    } else {
        c->get = [tf] { return tf->position(); };
        c->set = [tf](const glm::vec3& p) { tf->SetPosition(p); };
    }
    c->waypoints = std::move(waypoints);
    c->duration = std::max(0.0f, seconds);
    c->tweenTarget = tf;
    c->link = &tf->gameObject();
    return Register(c);
}

Tween Tween::ShakePosition(Transform& t, float seconds, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    // Gives successive shakes the seeds 1, 2, 3 and so on: two shakes in one run differ, yet the
    // same order of calls gets the same seeds each run.
    static uint32_t shakes = 0;
    Transform* tf = &t;
    auto c = std::make_shared<detail::ShakeTween>();
    c->get = [tf] { return tf->localPosition(); };
    c->set = [tf](const glm::vec3& p) { tf->SetLocalPosition(p); };
    c->duration = std::max(0.0f, seconds);
    c->strength = strength;
    // At least one jolt per second, and a turn of at most 180 degrees either side of the straight
    // reversal, which already covers every angle.
    c->vibrato = std::max(1, vibrato);
    c->randomness = std::clamp(randomness, 0.0f, 180.0f);
    c->fadeOut = fadeOut;
    c->seed = ++shakes;
    c->ease = Ease::Linear;  // the jolts carry the motion; easing would bunch them up
    c->tweenTarget = tf;
    c->link = &tf->gameObject();
    return Register(c);
}

// Settings apply only before the tween starts; later changes would jump the value.
#define PP_SETTING(body)                                     \
    if (auto c = Lock(); c && !c->killed && !c->completed) { \
        body;                                                \
    }                                                        \
    return *this

// Checks only that the tween is neither killed nor completed, so a running tween takes the new
// ease at its next Goto. The custom curve has to be cleared because Goto prefers it to the enum.
Tween& Tween::SetEase(Ease e, float overshoot) {
    PP_SETTING(c->ease = e; c->overshoot = overshoot; c->curve = nullptr);
}
Tween& Tween::SetEase(std::function<float(float)> curve) { PP_SETTING(c->curve = std::move(curve)); }
// Goto subtracts the delay from the elapsed time, so changing it on a running tween would shift
// its position: 0.5 s added at 1.0 s would throw it back to 0.5 s.
Tween& Tween::SetDelay(float seconds) { PP_SETTING(if (!c->started) c->delay = std::max(0.0f, seconds)); }
// Zero loops count as one and any negative number is stored as -1. Inside a sequence an endless
// child would have no end on the timeline, so it is cut to one loop.
Tween& Tween::SetLoops(int loops, LoopType type) {
    PP_SETTING(if (c->nested && loops < 0) {
        Log::Warning("Endless loops are not allowed inside a sequence; it plays once");
        loops = 1;
    } c->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
               c->loopType = type);
}
Tween& Tween::SetUnscaled(bool on) { PP_SETTING(c->unscaled = on); }
// A tween has one target id, so this replaces the Transform stored by the transform factories; the
// link stays as it was.
Tween& Tween::SetTarget(const void* target) { PP_SETTING(c->tweenTarget = target); }
Tween& Tween::SetLink(GameObject& object) { PP_SETTING(c->link = &object); }
// This flag and the speed-based one are read once, by Capture at the start, so setting them later
// could change nothing but the flag.
Tween& Tween::SetRelative(bool on) { PP_SETTING(if (!c->started) c->relative = on); }
Tween& Tween::SetSpeedBased(bool on) { PP_SETTING(if (!c->started) c->speedBased = on); }
// Each event holds one callback; setting it again replaces the earlier one.
Tween& Tween::OnStart(std::function<void()> callback) { PP_SETTING(c->onStart = std::move(callback)); }
Tween& Tween::OnUpdate(std::function<void()> callback) { PP_SETTING(c->onUpdate = std::move(callback)); }
Tween& Tween::OnComplete(std::function<void()> callback) { PP_SETTING(c->onComplete = std::move(callback)); }

#undef PP_SETTING

void Tween::Kill(bool complete) {
    auto c = Lock();
    if (!c || c->killed || c->completed) return;
    if (c->nested) {
        Log::Warning("A tween inside a sequence goes with its sequence; kill the sequence instead");
        return;
    }
    // Goto starts the tween if its delay was still running, so the start value is read and OnStart
    // runs before OnComplete. Endless loops have an infinite span and no end to jump to, so they
    // are only killed.
    if (complete && c->loops >= 0) {
        c->elapsed = c->Span();
        c->Goto(c->elapsed);
        // A callback run by Goto may have killed this tween; OnComplete is then left out.
        if (!c->killed) c->FinishCallbacks();
    }
    // Set last, because Goto returns at once for a killed tween and the jump to the end would do
    // nothing.
    c->killed = true;
}

void Tween::Pause() {
    if (auto c = Lock()) c->paused = true;
}
void Tween::Play() {
    if (auto c = Lock()) c->paused = false;
}

bool Tween::IsActive() const {
    auto c = Lock();
    return c && !c->killed && !c->completed;
}
// Does not look at `started`, so a tween still waiting out its delay counts as playing.
bool Tween::IsPlaying() const {
    auto c = Lock();
    return c && !c->killed && !c->completed && !c->paused;
}
// Until a speed-based tween starts, this number is still the speed given at creation; Capture
// replaces it with seconds.
float Tween::Duration() const {
    auto c = Lock();
    return c ? c->duration : 0.0f;
}
float Tween::Elapsed() const {
    auto c = Lock();
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}

int Tween::KillTarget(const void* target, bool complete) {
    return TweenSystem::Current().KillTarget(target, complete);
}
bool Tween::IsTweening(const void* target) { return TweenSystem::Current().IsTweening(target); }

// Registered while still empty, so its contents should be added before it first advances; once
// started it refuses changes.
Sequence Sequence::Create() {
    auto c = std::make_shared<detail::SequenceCore>();
    Tween t = Register(c);
    return Sequence(t.core);
}

// The downcast is valid because non-empty Sequence handles come from Create. A finished sequence
// is passed over silently, a started one with a warning, since its timeline is already being
// played.
std::shared_ptr<detail::SequenceCore> Sequence::LockSequence() const {
    auto c = std::static_pointer_cast<detail::SequenceCore>(Lock());
    if (!c || c->killed || c->completed) return nullptr;
    if (c->started) {
        Log::Warning("A sequence cannot change once it has started");
        return nullptr;
    }
    return c;
}

namespace {
// A tween may go into a sequence only while nothing else plays it.
std::shared_ptr<TweenCore> Adoptable(const std::shared_ptr<TweenCore>& t, const TweenCore* into) {
    if (!t || t->killed || t->completed) return nullptr;
    // The first test stops a sequence from holding itself, which would make it own itself and call
    // itself without end.
    if (t.get() == into || t->nested || t->started) {
        Log::Warning("Only a fresh tween can go into a sequence");
        return nullptr;
    }
    if (t->loops < 0) {
        Log::Warning("Endless loops are not allowed inside a sequence; it plays once");
        t->loops = 1;
    }
    // The sequence needs the length as soon as the tween is added, but speed becomes seconds only
    // at the start, when the distance is known. So a speed of 2 is taken as 2 seconds.
    if (t->speedBased) Log::Warning("A speed-based tween inside a sequence takes its length as seconds");
    t->speedBased = false;
    // Left in the system, the tween would be advanced twice, by the system and by the sequence.
    // The caller's locked pointer keeps it alive until the sequence stores it.
    TweenSystem::Current().Detach(t);
    return t;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
    auto s = LockSequence();
    if (!s) return *this;
    if (auto c = Adoptable(t.Lock(), s.get())) {
        // Must be taken before Add lengthens the sequence: with 0.4 s laid out, a 0.3 s tween
        // starts at 0.4 and the length becomes 0.7.
        s->lastStart = s->duration;
        s->Add(c, s->lastStart);
    }
    return *this;
}

// Leaves lastStart alone, so several joins in a row all start together with the same appended
// tween.
Sequence& Sequence::Join(Tween t) {
    auto s = LockSequence();
    if (!s) return *this;
    if (auto c = Adoptable(t.Lock(), s.get())) s->Add(c, s->lastStart);
    return *this;
}

// Does not move lastStart either, so a later Join still lines up with the last Append. Negative
// times are raised to 0 by Add.
Sequence& Sequence::Insert(float seconds, Tween t) {
    auto s = LockSequence();
    if (!s) return *this;
    if (auto c = Adoptable(t.Lock(), s.get())) s->Add(c, seconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = LockSequence()) {
        // The interval counts as the last thing appended, so a Join after it starts where the
        // pause begins, not where it ends.
        s->lastStart = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Takes no time and leaves lastStart alone, so a tween appended next starts at the same
    // moment.
    if (auto s = LockSequence()) s->calls.push_back({s->duration, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (auto s = LockSequence()) {
        s->calls.push_back({std::max(0.0, double(seconds)), std::move(callback)});
        // A call past the end lengthens the sequence; otherwise the playing position would never
        // get to it.
        s->duration = std::max(s->duration, std::max(0.0f, seconds));
    }
    return *this;
}

/*
 * Drives tweens and sequences through a headless application and checks the values they write
 * after a known number of frames. Each test makes its tweens with the static factories, steps the
 * clock with Run, then reads the transforms, captured variables or handles. Nothing moves between
 * two Run calls, so the frame counts are the timeline: a 0.2 s tween is half done after 6 frames
 * and finished after 12. Later tests cover sequences, the death of targets and callbacks that
 * change tweens while they run.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace {
// Compares axis by axis, so a failure names the axis that is off. Tests use it for values in
// mid-flight, and often plain equality where a tween must land exactly on its end.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// A headless application: 60 frames per second, so 6 frames are 0.1 s.
class Tweens : public testing::Test {
protected:
    // Every test gets its own fixture and so its own application, which is why counts of active
    // tweens can be compared with absolute numbers.
    void SetUp() override {
        AppConfig c;
        c.headless = true;
        app = std::make_unique<Application>(c);
    }
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return app->scene().CreateObject(name, parent)->transform();
    }
    void Run(int frames) { app->RunFrames(frames); }
    std::unique_ptr<Application> app;
};
}  // namespace

// 0.2 s is 12 frames: half way after 6, still unfinished after 11, done on the 12th. OnUpdate also
// runs in the finishing frame, hence 12 updates and not 11.
TEST_F(Tweens, MoveEndsExactlyOnTimeAndCallsBackOnce) {
    Transform& ball = Make("ball");
    int done = 0, updates = 0;
    Tween t =
        Tween::Move(ball, {1, 0, 2}, 0.2f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++done;
        });
    EXPECT_TRUE(t.IsActive());
    Run(6);
    ExpectNear(ball.position(), {0.5f, 0, 1});
    Run(5);
    EXPECT_EQ(done, 0);
    Run(1);
    EXPECT_EQ(ball.position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(updates, 12);
    EXPECT_FALSE(t.IsActive());
    Run(10);
    EXPECT_EQ(done, 1);
    t.Kill();  // a finished handle ignores calls
    // Setting a delay and a new callback on the finished handle must not bring the tween back, so
    // the active count stays at 0.
    t.SetDelay(1).OnComplete([&] { done = 99; });
    EXPECT_EQ(app->tweens().ActiveCount(), 0u);
}

// The tween is made in frame 5 and needs 6 frames. Had the frame that made it counted, it would be
// over by frame 10; instead it is still active there and ends in frame 11.
TEST_F(Tweens, TweenMadeDuringAFrameStartsCountingInTheNext) {
    struct Starter : Component {
        Tween made;
        void Update() override {
            if (Time::frameCount() == 5)
                made = Tween::LocalMoveX(transform(), 1.0f, 0.1f).SetEase(Ease::Linear);
        }
    };
    auto* s = app->scene().CreateObject("s")->AddComponent<Starter>();
    Run(5);
    EXPECT_EQ(s->transform().localPosition().x, 0.0f);
    Run(5);
    EXPECT_TRUE(s->made.IsActive());
    Run(1);
    EXPECT_FALSE(s->made.IsActive());
    EXPECT_EQ(s->transform().localPosition().x, 1.0f);
}

// The parent sits at x = 10 with scale 2, which separates the two spaces. Local x = 1 is world 10
// + 2 * 1 = 12, and world x = 1 is local (1 - 10) / 2 = -4.5. Scale tweens set the local scale, so
// 3 becomes 6 in the world.
TEST_F(Tweens, WorldAndLocalTweensUnderAScaledParent) {
    Transform& parent = Make("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale(glm::vec3(2));
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Tween::LocalMove(a, {1, 0, 0}, 0.1f);
    Tween::Move(b, {1, 0, 0}, 0.1f);
    Tween::Scale(b, 3.0f, 0.1f);
    Tween::ScaleY(a, 0.5f, 0.1f);
    Run(6);
    ExpectNear(a.position(), {12, 0, 0});
    ExpectNear(b.position(), {1, 0, 0});
    ExpectNear(b.localPosition(), {-4.5f, 0, 0});
    ExpectNear(b.lossyScale(), glm::vec3(6));
    ExpectNear(a.localScale(), {1, 0.5f, 1});
}

// The delay takes 6 frames and the move 6 more. After 9 frames the move is half way from the new x
// = 5 to 1, which is 3; a start value read at creation would give 0.5. MoveX leaves y at 7.
TEST_F(Tweens, StartValueIsReadWhenTheDelayEnds) {
    Transform& t = Make("t");
    Tween::MoveX(t, 1.0f, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
    Run(3);
    t.SetPosition({5, 7, 0});  // something else moves it before the tween starts
    Run(6);
    ExpectNear(t.position(), {3, 7, 0});
    Run(3);
    ExpectNear(t.position(), {1, 7, 0});
}

TEST_F(Tweens, LoopsRestartOrSwingBack) {
    struct Case {
        LoopType type;
        int loops;
        float atQuarter, atThreeQuarters, atEnd;  // of the whole run of two loops
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 1.0f, 1.0f, 2.0f},
        {LoopType::Yoyo, 2, 1.0f, 1.0f, 0.0f},
        {LoopType::Yoyo, 3, 1.0f, 1.0f, 2.0f},
    };
    // One loop from 0 to 2 lasts 6 frames, so frames 3 and 9 are the middles of the first and
    // second loops, where either direction gives 1. Only the end tells the types apart: an even
    // number of yoyo loops finishes at the start value, an odd number at the end value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        float v = 0.0f;
        Tween::Value(0.0f, 2.0f, 0.1f, [&](float x) { v = x; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type);
        Run(3);
        EXPECT_NEAR(v, c.atQuarter, 1e-4f);
        Run(6);
        EXPECT_NEAR(v, c.atThreeQuarters, 1e-4f);
        // Runs past the end of the last loop, so the tween is finished before v, which its setter
        // holds by reference, goes out of scope.
        Run(6 * c.loops);
        EXPECT_NEAR(v, c.atEnd, 1e-6f);
    }
}

// 600 frames are 100 swings of 0.1 s. Each swing takes 6 whole frames, so samples land on both
// extremes.
TEST_F(Tweens, EndlessLoopsRunUntilKilled) {
    float v = 0.0f;
    int done = 0;
    Tween t = Tween::Value(0.0f, 1.0f, 0.1f, [&](float x) { v = x; })
                  .SetLoops(-1, LoopType::Yoyo)
                  .SetEase(Ease::InOutSine)
                  .OnComplete([&] { ++done; });
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 600; ++i) {
        Run(1);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_TRUE(t.IsActive());
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    // Completing stops the tween but does not run OnComplete, as the count of 0 below shows.
    t.Complete();  // an endless tween has no end to jump to
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(done, 0);
}

// Quaternion tweens take the shorter arc, so 350 to 10 degrees is a turn of 20. The Euler tween
// interpolates the angles as numbers, so 720 is two full turns: 180 after a quarter of the time,
// and back to 0 at the end.
TEST_F(Tweens, RotationsTakeTheShortWayUnlessTurnedAngleByAngle) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Transform& c = Make("c");
    a.SetLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(a, {0, 10, 0}, 0.2f).SetEase(Ease::Linear);
    Tween::LocalRotateEuler(b, {0, 720, 0}, 0.2f).SetEase(Ease::Linear);
    Tween::RotateQuaternion(c, Transform::FromEuler({90, 0, 0}), 0.2f).SetEase(Ease::Linear);
    Run(3);
    ExpectNear(b.localEulerAngles(), {0, 180, 0}, 1e-3f);
    Run(3);
    // At half time the angle may read as just above 0 or just below 360; both are accepted.
    float y = a.localEulerAngles().y;
    EXPECT_NEAR(std::min(y, 360.0f - y), 0.0f, 1e-3f);  // through 0, not through 180
    ExpectNear(c.eulerAngles(), {45, 0, 0}, 1e-3f);
    Run(6);
    ExpectNear(a.localEulerAngles(), {0, 10, 0}, 1e-3f);
    ExpectNear(b.localEulerAngles(), {0, 0, 0}, 1e-3f);
    ExpectNear(c.forward(), {0, -1, 0});
}

// A target is only an address that groups tweens for IsTweening and KillTarget, so a plain struct
// will do. The two tweens on group die together while the one on other lives on.
TEST_F(Tweens, ValuesThroughLambdasAndKillByTarget) {
    struct Group {
        float alpha = 0.0f;
        glm::vec4 colour{1, 1, 1, 1};
    } group, other;
    Tween::To<float>([&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 1.0f, 0.2f)
        .SetTarget(&group);
    Tween::To<glm::vec4>([&] { return group.colour; }, [&](const glm::vec4& c) { group.colour = c; },
                         glm::vec4(0, 0, 0, 0.7f), 0.2f)
        .SetTarget(&group)
        .SetEase(Ease::Linear);
    Tween otherFade =
        Tween::To<float>([&] { return other.alpha; }, [&](float a) { other.alpha = a; }, 1.0f, 0.2f)
            .SetTarget(&other);
    Run(6);
    EXPECT_NEAR(group.colour.a, 0.85f, 1e-5f);
    EXPECT_TRUE(Tween::IsTweening(&group));
    float held = group.alpha;
    EXPECT_GT(held, 0.5f);  // OutQuad by default: 0.75 at half time
    EXPECT_EQ(Tween::KillTarget(&group), 2);
    EXPECT_FALSE(Tween::IsTweening(&group));
    // A paused tween keeps its place and still counts as tweening its target, though not as
    // playing. After Play it needs 6 more frames, and the 12 run below cover them.
    otherFade.Pause();
    float paused = other.alpha;
    Run(3);
    EXPECT_EQ(other.alpha, paused);
    EXPECT_TRUE(Tween::IsTweening(&other));
    EXPECT_FALSE(otherFade.IsPlaying());
    otherFade.Play();
    Run(12);
    EXPECT_EQ(group.alpha, held);
    EXPECT_EQ(other.alpha, 1.0f);
    // A null target matches nothing.
    EXPECT_EQ(Tween::KillTarget(nullptr), 0);
}

// After 2 frames the tween is still in its 0.5 s delay, yet completing it sets the end value and
// calls back. No SetTarget is needed, as the factory has made the transform the target. The second
// Complete on u does nothing, so done stops at 2.
TEST_F(Tweens, KillWithCompleteJumpsToTheEnd) {
    Transform& t = Make("t");
    int done = 0;
    Tween::Scale(t, 4.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++done; });
    Run(2);
    EXPECT_EQ(Tween::KillTarget(&t, true), 1);
    EXPECT_EQ(t.localScale(), glm::vec3(4));
    EXPECT_EQ(done, 1);
    Tween u = Tween::MoveY(t, 3.0f, 1.0f).OnComplete([&] { ++done; });
    u.Complete();
    u.Complete();
    EXPECT_EQ(t.position().y, 3.0f);
    EXPECT_EQ(done, 2);
}

TEST_F(Tweens, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tween::Value(0, 1, 0.1f, [&](float v) { scaled = v; });
    Tween::Value(0, 1, 0.1f, [&](float v) { unscaled = v; }).SetUnscaled();
    Time::SetTimeScale(0.0f);
    Run(6);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

// SetRelative makes 15 a distance from the start, -500 + 15 = -485, and SetSpeedBased reads the
// last argument as units per second. The run therefore takes 1 s, and frame 30 is half way at
// -492.5.
TEST_F(Tweens, RelativeAndSpeedBased) {
    Transform& coin = Make("coin");
    coin.SetLocalPosition({0, -500, 0});
    Tween::LocalMoveY(coin, 15.0f, 15.0f)
        .SetRelative()
        .SetSpeedBased()
        .SetEase(Ease::Linear);  // 15 units at 15/s
    Run(30);
    EXPECT_NEAR(coin.localPosition().y, -492.5f, 1e-3f);
    Run(30);
    EXPECT_EQ(coin.localPosition().y, -485.0f);
}

// The path starts at the current position, the origin. Its segments are 1 and 3 units long, 4
// units in 24 frames, so the first corner comes at frame 6 and frame 15 is 2.5 units along, at z =
// 1.5. Equal time per segment would reach the corner at frame 12.
TEST_F(Tweens, PathRunsAlongItsSegmentsAtEvenSpeed) {
    Transform& t = Make("t");
    Tween::Path(t, {{1, 0, 0}, {1, 0, 3}}, 0.4f).SetEase(Ease::Linear);
    Run(6);
    ExpectNear(t.position(), {1, 0, 0});
    Run(9);
    ExpectNear(t.position(), {1, 0, 1.5f});
    Run(9);
    EXPECT_EQ(t.position(), glm::vec3(1, 0, 3));
}

// Timeline in seconds: move and scale from 0 to 0.1, a gap to 0.2, the callback at 0.2, the last
// move from 0.2 to 0.3. The inserted value runs from 0.05 to 0.15 across the gap and adds nothing
// to the length.
TEST_F(Tweens, SequencePlaysItsTimelineInOrder) {
    Transform& icon = Make("icon");
    std::vector<std::string> calls;
    float inserted = 0.0f;
    Sequence s = Sequence::Create();
    s.Append(
         Tween::MoveX(icon, 1.0f, 0.1f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("moved"); }))
        .Join(Tween::Scale(icon, 2.0f, 0.1f).SetEase(Ease::Linear))
        .AppendInterval(0.1f)
        .AppendCallback([&] { calls.push_back("callback"); })
        .Append(Tween::MoveX(icon, 0.0f, 0.1f).SetEase(Ease::Linear))
        .Insert(0.05f, Tween::Value(0, 1, 0.1f, [&](float v) { inserted = v; }).SetEase(Ease::Linear));
    s.OnComplete([&] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 0.3f);
    EXPECT_EQ(app->tweens().ActiveCount(), 1u);  // the parts play inside the sequence

    Run(3);
    EXPECT_NEAR(icon.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(icon.localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(inserted, 0.0f, 1e-4f);
    Run(3);
    EXPECT_NEAR(inserted, 0.5f, 1e-4f);
    Run(3);
    EXPECT_EQ(inserted, 1.0f);
    EXPECT_EQ(icon.position().x, 1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"moved"});
    icon.SetPosition({3, 0, 0});  // the last move starts from wherever the icon is by then
    Run(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"moved", "callback"}));
    Run(3);
    // Half way from 3, where the icon was put, to 0.
    EXPECT_NEAR(icon.position().x, 1.5f, 1e-4f);
    Run(3);
    EXPECT_EQ(icon.position().x, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"moved", "callback", "done"}));
    EXPECT_FALSE(s.IsActive());
}

// One pass is 12 frames. The restarting sequence puts x back to 0 for each pass, so frame 15 reads
// 0.5 again, and the callback ticks once per pass. Yoyo plays the parts backwards in reverse
// order: at frame 15 z is half way back, and at frame 21 x is.
TEST_F(Tweens, SequenceLoops) {
    Transform& t = Make("t");
    int ticks = 0;
    Sequence restart = Sequence::Create();
    restart.Append(Tween::MoveX(t, 1.0f, 0.1f).SetEase(Ease::Linear))
        .Append(Tween::MoveX(t, 2.0f, 0.1f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++ticks; });
    restart.SetLoops(3);
    Run(12);
    EXPECT_EQ(ticks, 1);
    Run(3);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);  // back at the start of the first move
    Run(21);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(t.position().x, 2.0f);

    Transform& u = Make("u");
    Sequence yoyo = Sequence::Create();
    yoyo.Append(Tween::MoveX(u, 1.0f, 0.1f).SetEase(Ease::Linear))
        .Append(Tween::MoveZ(u, 1.0f, 0.1f).SetEase(Ease::Linear));
    yoyo.SetLoops(2, LoopType::Yoyo);
    Run(15);
    ExpectNear(u.position(), {1, 0, 0.5f});
    Run(6);
    ExpectNear(u.position(), {0.5f, 0, 0});
    Run(3);
    EXPECT_EQ(u.position(), glm::vec3(0));
    EXPECT_FALSE(yoyo.IsActive());
}

// A sequence takes a tween only if it has not started and belongs to no other sequence. Refused
// tweens are skipped without adding length, and one that was running keeps running on its own.
TEST_F(Tweens, OnlyFreshTweensJoinASequence) {
    Transform& t = Make("t");
    Tween running = Tween::MoveX(t, 1.0f, 1.0f);
    Run(1);
    Sequence s = Sequence::Create();
    s.Append(running).Append(Tween());
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    EXPECT_TRUE(running.IsActive());
    Tween part = Tween::MoveY(t, 1.0f, 0.5f);
    s.Append(part);
    Sequence other = Sequence::Create();
    other.Append(part);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    part.Kill();  // parts go with their sequence
    EXPECT_TRUE(part.IsActive());
    Run(1);
    s.Append(Tween::MoveZ(t, 1.0f, 0.5f));  // a sequence that has started is closed
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
}

// The tweens are tied to the object in three ways: through its transform, through a component as
// target, and through SetLink. A sequence goes as a whole if one part belongs to the object, even
// though its first part moves keep.
TEST_F(Tweens, DestroyingAnObjectKillsItsTweensAndTheSequencesHoldingThem) {
    GameObject* doomed = app->scene().CreateObject("doomed");
    Transform& keep = Make("keep");
    struct Fader : Component {
        float alpha = 1.0f;
    };
    auto* fader = doomed->AddComponent<Fader>();
    int callbacks = 0;
    Tween own = Tween::Move(doomed->transform(), {1, 1, 1}, 1.0f).OnComplete([&] { ++callbacks; });
    // The lambdas hold a raw pointer to the component, so this tween must not run again once the
    // object is destroyed.
    Tween faded =
        Tween::To<float>([fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 0.0f, 1.0f)
            .SetTarget(fader);
    Tween linked = Tween::Value(0, 1, 1.0f, [](float) {}).SetLink(*doomed);
    Sequence s = Sequence::Create();
    s.Append(Tween::MoveX(keep, 1.0f, 0.5f)).Append(Tween::MoveX(doomed->transform(), 2.0f, 0.5f));
    Tween survivor = Tween::MoveZ(keep, 1.0f, 1.0f);
    Run(10);
    app->scene().Destroy(doomed);
    Run(1);
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(faded.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(survivor.IsActive());
    Run(60);
    // Being killed by destruction is not completion: no OnComplete runs.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(keep.position().z, 1.0f);
}

// The first tween kills itself inside its third update, so its count stays at 3. The second starts
// a new one from its OnComplete in frame 6; y is still 1 there because the new tween counts from
// frame 7 and is half way by frame 9.
TEST_F(Tweens, CallbacksMayChainAndKillTweens) {
    Transform& t = Make("t");
    Tween self;
    int updates = 0;
    self = Tween::MoveX(t, 1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    Tween::MoveY(t, 1.0f, 0.1f).OnComplete([&] { Tween::MoveY(t, 0.0f, 0.1f).SetEase(Ease::Linear); });
    Run(6);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(t.position().y, 1.0f);
    Run(3);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-4f);
    Run(3);
    EXPECT_EQ(t.position().y, 0.0f);
    EXPECT_EQ(app->tweens().ActiveCount(), 0u);
}

// 0.3 s is 18 frames. The lock moves in each of the first 17, never further than the strength of 5
// from its start, and the 18th puts it back exactly, leaving no drift.
TEST_F(Tweens, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    Transform& lock = Make("lock");
    lock.SetLocalPosition({2, 3, 0});
    Tween::ShakePosition(lock, 0.3f, 5.0f, 20, 90.0f);
    float widest = 0.0f;
    int moved = 0;
    glm::vec3 last = lock.localPosition();
    for (int i = 0; i < 17; ++i) {
        Run(1);
        glm::vec3 p = lock.localPosition();
        widest = std::max(widest, glm::length(p - glm::vec3(2, 3, 0)));
        if (p != last) ++moved;
        last = p;
    }
    EXPECT_GT(widest, 1.0f);
    EXPECT_LE(widest, 5.0f + 1e-4f);
    EXPECT_EQ(moved, 17);
    Run(1);
    EXPECT_EQ(lock.localPosition(), glm::vec3(2, 3, 0));
    EXPECT_FALSE(Tween::IsTweening(&lock));
}

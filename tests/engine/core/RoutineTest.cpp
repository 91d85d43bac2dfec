/*
 * Checks in which frame a coroutine routine resumes, using a headless Application that the test
 * steps by hand. Routines start either through a component, which then owns them, or directly on
 * the current RoutineScheduler. Each one writes ticks, flags or frame numbers into locals of the
 * test, which are compared after a known number of frames.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace {
struct Counter : Component {
    // Points at a local of the test; set it before starting Count, because the first tick lands
    // during StartRoutine itself.
    int* ticks = nullptr;
    Routine Count(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++*ticks;
            co_await NextFrame();
        }
    }
};

AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}
}  // namespace

TEST(Routine, RunsToFirstWaitThenOncePerFrame) {
    Application app(Headless());
    int ticks = 0;
    auto* c = app.scene().CreateObject("a")->AddComponent<Counter>();
    c->ticks = &ticks;
    RoutineHandle h = c->StartRoutine(c->Count(3));
    EXPECT_EQ(ticks, 1);
    app.Frame();
    EXPECT_EQ(ticks, 2);
    // The first of these frames makes the third tick and the second ends the loop; the rest would
    // expose a fourth tick.
    app.RunFrames(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, StoppedBeforeDueNeverRuns) {
    Application app(Headless());
    bool ran = false;
    auto* go = app.scene().CreateObject("a");
    auto* c = go->AddComponent<Counter>();
    // Kept as a named local because the captures live in the closure, not in the coroutine, so the
    // closure must outlive every resume.
    auto body = [&]() -> Routine {
        co_await Seconds(0.1f);
        ran = true;
    };
    RoutineHandle h = c->StartRoutine(body());
    app.RunFrames(3);
    // 0.1 s is 6 frames at 60 Hz, so after 3 the wait is still pending; the next 30 run well past
    // its due frame.
    h.Stop();
    app.RunFrames(30);
    EXPECT_FALSE(ran);
}

TEST(Routine, DestroyingOwnerStopsItsRoutines) {
    Application app(Headless());
    int ticks = 0;
    auto* go = app.scene().CreateObject("a");
    auto* c = go->AddComponent<Counter>();
    c->ticks = &ticks;
    RoutineHandle h = c->StartRoutine(c->Count(100));
    app.Frame();
    app.scene().Destroy(go);
    app.Frame();
    // Read one frame after Destroy, so a last tick in that frame is tolerated; a live routine
    // would then add 10 more.
    int after = ticks;
    app.RunFrames(10);
    EXPECT_EQ(ticks, after);
    EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, NestedRoutineResumesParentWhenDone) {
    Application app(Headless());
    std::vector<int> order;
    int64_t innerDone = -1, outerDone = -1;
    auto inner = [&]() -> Routine {
        order.push_back(1);
        co_await Frames(2);
        order.push_back(2);
        // inner ends twice, at frames 2 and 4; the guard keeps the first.
        if (innerDone < 0) innerDone = Time::frameCount();
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        order.push_back(3);
        outerDone = Time::frameCount();
        co_await inner();
        order.push_back(4);
    };
    RoutineScheduler::Current().Start(outer());
    app.RunFrames(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 4}));
    EXPECT_EQ(innerDone, 2);
    EXPECT_EQ(outerDone, 2);  // in the frame the inner one ends, not the next
}

TEST(Routine, SecondsCountScaledGameTime) {
    Application app(Headless());
    double doneAt = -1;
    auto body = [&]() -> Routine {
        co_await Seconds(0.5f);
        doneAt = Time::time();
    };
    RoutineScheduler::Current().Start(body());
    app.RunFrames(60);
    EXPECT_GE(doneAt, 0.5 - 1e-6);
    EXPECT_LT(doneAt, 0.5 + 1.0 / 60 + 1e-6);
}

TEST(Routine, WaitsEndingOnAFrameBoundaryEndOnThatFrame) {
    // Whole numbers of 60 Hz frames; for 241 and 497 the summed float frame times come out a hair
    // short of the float length.
    for (int frames : {6, 12, 60, 241, 497}) {
        SCOPED_TRACE(frames);
        Application app(Headless());
        int64_t doneAt = -1;
        auto body = [&](float s) -> Routine {
            co_await Seconds(s);
            doneAt = Time::frameCount();
        };
        RoutineScheduler::Current().Start(body(frames / 60.0f));
        // The spare frames let a late wait report its frame, say 7 instead of 6, rather than leave
        // -1.
        app.RunFrames(frames + 3);
        EXPECT_EQ(doneAt, frames);
    }
}

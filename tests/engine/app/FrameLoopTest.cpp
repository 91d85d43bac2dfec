/*
 * Drives the application's main loop without a window and checks how frame time turns into fixed
 * steps, the order of the passes inside a frame, and how a run ends. Stepper and World, a
 * component and a system, append a word to the shared order list from each hook, so one list shows
 * how scene and system calls interleave. Where slow frames matter, SlowPlatform hands the loop
 * invented frame lengths. Time and its clocks are static, so a test that sets them works on shared
 * state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

// Lives across tests and keeps growing, so a test that compares it must clear it just before the
// frame it measures.
std::vector<std::string> order;

struct Stepper : Component {
    int fixed = 0;
    float fixedDt = 0.0f;
    void FixedUpdate() override {
        ++fixed;
        // Read inside the hook because deltaTime then reports the fixed step and not the frame's
        // length; the scaled-time test checks this.
        fixedDt = Time::deltaTime();
        order.push_back("FixedUpdate");
    }
    void Update() override {
        order.push_back("Update");
        // Without this guard each Update would start one more endless routine, and a frame would
        // log "routine" several times.
        if (!started) {
            started = true;
            StartRoutine(Resumes());
        }
    }
    void LateUpdate() override { order.push_back("LateUpdate"); }
    Routine Resumes() {
        for (;;) {
            // Suspends before the first push, so the frame that starts the routine logs nothing;
            // later frames log once each.
            co_await NextFrame();
            order.push_back("routine");
        }
    }
    bool started = false;
};

struct World : FrameSystem {
    float dt = 0.0f;
    void FixedStep(float step) override {
        dt = step;
        order.push_back("FixedStep");
    }
    void Update(float) override { order.push_back("SystemUpdate"); }
};

// A window-less back end whose frames last as long as the test says.
struct SlowPlatform : Platform {
    double frameSeconds = 0.25;
    bool Open(const AppConfig&) override { return true; }
    bool PollEvents() override { return true; }
    double EndFrame(int) override { return frameSeconds; }
    bool HasWindow() const override { return false; }
    void OpenURL(const std::string&) override {}
};
}  // namespace

TEST(FrameLoop, SixtyFramesAtSixtyHertzRunFiftyFixedSteps) {
    Application app(Headless());
    auto* s = app.scene().CreateObject("s")->AddComponent<Stepper>();
    // 60 frames of 1/60 s make 1 s, which holds 50 steps of 0.02 s; the 240 more below bring it to
    // 5 s and 250 steps.
    app.RunFrames(60);
    EXPECT_EQ(app.fixedStepCount(), 50);
    EXPECT_EQ(s->fixed, 50);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60.0f, 1e-7f);
    app.RunFrames(240);
    EXPECT_EQ(app.fixedStepCount(), 250);
}

TEST(FrameLoop, FixedStepsFollowScaledTimeAndAlwaysReportTheFixedDelta) {
    Application app(Headless());
    auto* s = app.scene().CreateObject("s")->AddComponent<Stepper>();
    Time::SetTimeScale(0.5f);
    // 120 frames at half speed give 120 / 60 * 0.5 = 1 s of game time, hence 50 steps and not 100.
    app.RunFrames(120);
    EXPECT_EQ(app.fixedStepCount(), 50);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(s->fixedDt, Time::fixedDeltaTime);
    Time::SetTimeScale(0.0f);
    app.RunFrames(30);
    EXPECT_EQ(app.fixedStepCount(), 50);
}

TEST(FrameLoop, OneFrameRunsItsPassesInOrder) {
    Application app(Headless());
    World world;
    app.AddSystem(&world);
    app.scene().CreateObject("s")->AddComponent<Stepper>();
    app.RunFrames(3);  // frame 3 holds one fixed step and a routine that is due
    // The measured frame is the fourth: it moves game time from 0.050 to 0.067 s and crosses 0.06,
    // so exactly one fixed step falls in it.
    order.clear();
    app.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"FixedUpdate", "FixedStep", "Update", "routine",
                                               "SystemUpdate", "LateUpdate"}));
    EXPECT_FLOAT_EQ(world.dt, Time::fixedDeltaTime);
    app.RemoveSystem(&world);
}

TEST(FrameLoop, SlowFramesAreCappedInsteadOfSpiralling) {
    auto platform = std::make_unique<SlowPlatform>();
    // Kept because ownership moves into the application below; the pointer is good only while app
    // lives.
    SlowPlatform* slow = platform.get();
    Application app(Headless(), std::move(platform));
    // A frame runs on the length the previous one reported.
    app.Frame();
    long before = app.fixedStepCount();
    slow->frameSeconds = 0.02;
    app.Frame();  // 0.25 s would need 12 steps
    EXPECT_EQ(app.fixedStepCount() - before, Application::maxFixedStepsPerFrame);
    before = app.fixedStepCount();
    // Takes effect a frame later: the next frame still runs on 0.02 s, and the one after it has
    // its 5 s cut to maximumDeltaTime.
    slow->frameSeconds = 5.0;
    app.Frame();  // the dropped backlog does not come back
    EXPECT_LE(app.fixedStepCount() - before, 1);
    app.Frame();
    EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime, 1e-6f);
}

TEST(FrameLoop, QuitWithAnErrorLineEndsTheRunWithStatusOne) {
    struct Quitter : Component {
        void Update() override {
            if (Time::frameCount() == 3) Application::Quit("Missing asset AD/config");
        }
    };
    AppConfig c = Headless();
    c.frames = 100;
    Application app(c);
    app.scene().CreateObject("q")->AddComponent<Quitter>();
    Log::Capture log;
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Missing asset AD/config"));

    // Release start-up switches the log off; the reason for quitting still reaches the console.
    Log::SetEnabled(false);
    testing::internal::CaptureStderr();
    Application::Quit("Missing asset AD/config");
    const std::string printed = testing::internal::GetCapturedStderr();
    Log::SetEnabled(true);
    EXPECT_NE(printed.find("Missing asset AD/config"), std::string::npos) << printed;
}

TEST(FrameLoop, RunStopsAfterTheFrameBudgetWithStatusZero) {
    AppConfig c = Headless();
    c.frames = 7;
    Application app(c);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(Time::frameCount(), 7);
    Application::Quit();
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_EQ(app.ExitCode(), 0);
}

// Headless frames move whatever hand-moved clocks are installed, also after one is replaced.
TEST(FrameLoop, HeadlessFramesAdvanceTheInstalledManualClocks) {
    auto first = std::make_shared<ManualClock>(10.0, 1000.0);
    Time::SetRealClock(first);
    Time::SetWallClock(first);
    Application app(Headless());
    app.RunFrames(60);
    // One object serves as both clocks, yet a second of frames moves each reading by 1 s and not
    // by 2.
    EXPECT_NEAR(first->Seconds(), 11.0, 1e-9);
    EXPECT_NEAR(first->UtcSeconds(), 1001.0, 1e-9);

    auto second = std::make_shared<ManualClock>(0.0, 5000.0);
    Time::SetRealClock(second);
    Time::SetWallClock(second);
    app.RunFrames(30);
    EXPECT_NEAR(first->Seconds(), 11.0, 1e-9);
    EXPECT_NEAR(second->Seconds(), 0.5, 1e-9);
    EXPECT_NEAR(second->UtcSeconds(), 5000.5, 1e-9);

    // A machine wall clock is left alone (and the manual real clock still moves).
    Time::SetWallClock(nullptr);
    app.RunFrames(6);
    EXPECT_NEAR(second->Seconds(), 0.6, 1e-9);
    EXPECT_NEAR(second->UtcSeconds(), 5000.5, 1e-9);
    // The clocks are static; clearing this one keeps a later test from running on it.
    Time::SetRealClock(nullptr);
}

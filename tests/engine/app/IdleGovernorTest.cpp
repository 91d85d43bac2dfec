// The quiet idle through the main loop: at rest the frames slow to the idle rate and are drawn
// only every half second; a press, a running tween or a game that stops resting draws at once
// and brings the full rate back; switched off, or not allowed by the config, every frame draws.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace {

struct Idle : ::testing::Test {
    bool gameResting = true;
    std::unique_ptr<Application> app;

    void Make(bool allowed) {
        AppConfig c;
        c.headless = true;
        c.idleSaver = allowed;
        app = std::make_unique<Application>(c);
        ASSERT_TRUE(app->Open());
        app->isResting = [this] { return gameResting; };
        app->SetIdleSaver(true);
    }
    // Frames drawn over `seconds` of the loop's own (virtual) time.
    long DrawnOver(double seconds) {
        const long before = app->idle().FramesDrawn();
        const double end = Time::realtimeSinceStartup() + seconds;
        while (Time::realtimeSinceStartup() < end - 1e-6) app->Frame();
        return app->idle().FramesDrawn() - before;
    }
};

TEST_F(Idle, RestSlowsTheFramesAndDrawsEveryHalfSecond) {
    Make(true);
    app->RunFrames(2);
    EXPECT_EQ(DrawnOver(0.45), 27) << "the first half second of rest draws every frame";
    app->RunFrames(3);
    ASSERT_TRUE(app->idle().Idle());
    const long frames = app->idle().Frames();
    EXPECT_EQ(DrawnOver(3.0), 6);
    EXPECT_NEAR(double(app->idle().Frames() - frames), 30.0, 1.0) << "ten frames a second";
}

TEST_F(Idle, InputATweenOrTheGameWakeItAtOnce) {
    Make(true);
    float value = 0.0f;
    struct Wake {
        const char* what;
        std::function<void()> start, stop;
    };
    const Wake wakes[] = {
        {"press",
         [] {
             Input::Press({10.0f, 10.0f});
         },
         [] {
             Input::Release({10.0f, 10.0f});
         }},
        {"tween",
         [&] { Tween::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.3f); },
         [] {}},
        {"game", [&] { gameResting = false; }, [&] { gameResting = true; }},
        {"a requested picture", [&] { app->RequestDraw(); }, [] {}},
    };
    for (const Wake& w : wakes) {
        SCOPED_TRACE(w.what);
        app->RunFrames(40);
        ASSERT_TRUE(app->idle().Idle());
        w.start();
        const long drawn = app->idle().FramesDrawn();
        app->Frame();
        EXPECT_FALSE(app->idle().Idle());
        EXPECT_EQ(app->idle().FramesDrawn(), drawn + 1) << "the waking frame is drawn";
        if (std::string(w.what) == "a requested picture") continue;
        app->RunFrames(10);
        EXPECT_EQ(app->idle().FramesDrawn(), drawn + 11) << "and every frame while it lasts";
        w.stop();
    }
}

TEST_F(Idle, OffOrNotAllowedEveryFrameIsDrawn) {
    for (bool allowed : {true, false}) {
        Make(allowed);
        if (allowed) app->SetIdleSaver(false);
        app->RunFrames(120);
        EXPECT_FALSE(app->idle().Idle());
        EXPECT_FALSE(app->idle().Enabled());
    }
}

}  // namespace

/*
 * Steps a headless Application by hand to check when delayed calls run. A test schedules an action
 * that notes the frame count or bumps a counter, runs some frames, then compares. The fixture
 * builds a fresh application for each delay test; the dictionary lookup test at the end needs
 * none.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "game/common/DelayToInvoke.h"
#include "game/common/DictionaryExtension.h"

namespace {
class Delays : public testing::Test {
protected:
    void SetUp() override {
        AppConfig c;
        c.headless = true;
        app = std::make_unique<Application>(c);
    }
    std::unique_ptr<Application> app;
};
}  // namespace

TEST_F(Delays, CallsOnceAfterTheDelay) {
    struct Case {
        float seconds;
        int64_t frame;  // the frame the call runs in
    };
    // With steps of 1/60 s, 0.2 s is 12 frames. 0.01 s is shorter than one step, so it falls due
    // in frame 1, as zero and negative delays do.
    for (Case c : {Case{0.2f, 12}, Case{0.0f, 1}, Case{-1.0f, 1}, Case{0.01f, 1}}) {
        SCOPED_TRACE(c.seconds);
        // The expected frames are absolute, and the previous case ran 30 of them.
        Time::Reset();
        int64_t ranAt = -1;
        int runs = 0;
        RoutineHandle h = DelayToInvoke::DelayToInvokeBySecond(
            [&] {
                ++runs;
                ranAt = Time::frameCount();
            },
            c.seconds);
        EXPECT_TRUE(h.IsRunning());
        app->RunFrames(30);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(ranAt, c.frame);
        EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(Delays, ByFrameWaitsThatManyFrames) {
    int64_t ranAt = -1;
    app->RunFrames(4);
    // Scheduled after frame 4 with a wait of 3, hence 7. The ten frames then end at 14, and a wait
    // of 0 still runs in the next frame, 15.
    DelayToInvoke::DelayToInvokeByFrame([&] { ranAt = Time::frameCount(); }, 3);
    app->RunFrames(10);
    EXPECT_EQ(ranAt, 7);
    ranAt = -1;
    DelayToInvoke::DelayToInvokeByFrame([&] { ranAt = Time::frameCount(); }, 0);
    app->Frame();
    EXPECT_EQ(ranAt, 15);
}

TEST_F(Delays, MissingActionOrRoutineGivesNoHandle) {
    EXPECT_FALSE(DelayToInvoke::DelayToInvokeBySecond(nullptr, 0.1f));
    EXPECT_FALSE(DelayToInvoke::DelayToInvokeByFrame({}, 2));
    EXPECT_FALSE(DelayToInvoke::StartRoutine(Routine()));
    RoutineHandle none;
    DelayToInvoke::StopRoutine(none);
    app->RunFrames(10);
}

TEST_F(Delays, StoppedBeforeDueNeverRunsAndClearsTheHandle) {
    bool ran = false;
    RoutineHandle h = DelayToInvoke::DelayToInvokeBySecond([&] { ran = true; }, 0.2f);
    app->RunFrames(5);
    DelayToInvoke::StopRoutine(h);
    EXPECT_FALSE(h);
    app->RunFrames(30);
    EXPECT_FALSE(ran);
}

TEST_F(Delays, RunnerOutlivesSceneChanges) {
    int runs = 0;
    Component* runner = DelayToInvoke::taskBehaviour();
    DelayToInvoke::DelayToInvokeByFrame([&] { ++runs; }, 2);
    app->scene().Clear();
    app->RunFrames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(DelayToInvoke::taskBehaviour(), runner);
    // Named because a coroutine lambda's captures live in the lambda object, which has to outlast
    // the co_await.
    auto body = [&]() -> Routine {
        co_await Frames(2);
        ++runs;
    };
    EXPECT_TRUE(DelayToInvoke::StartRoutine(body()));
    app->RunFrames(3);
    EXPECT_EQ(runs, 2);
}

TEST(DictionaryExtension, AnswersTheValueOrTheDefaultWithoutInserting) {
    std::map<std::string, int> counts{{"a", 3}};
    EXPECT_EQ(DictionaryExtension::TryGet(counts, "a"), 3);
    // operator[] would insert the missing key; the size check shows that TryGet does not.
    EXPECT_EQ(DictionaryExtension::TryGet(counts, "b"), 0);
    EXPECT_EQ(counts.size(), 1u);
    std::unordered_map<int, std::string> names{{1, "one"}};
    EXPECT_EQ(DictionaryExtension::TryGet(names, 1), "one");
    EXPECT_EQ(DictionaryExtension::TryGet(names, 2), "");
}

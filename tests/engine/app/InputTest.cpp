/*
 * Queues presses, moves and releases through Input and checks what the following frames report of
 * them. Events wait until app->Frame takes them up, so each test alternates between queueing and
 * running a frame, then reads the pointer flags and the touches. A release queued together with
 * its press is held back for the next frame, so a quick tap still shows as down and then up.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Input.h"

namespace {
struct PointerRead {
    bool down, held, up;
    bool operator==(const PointerRead&) const = default;
};
PointerRead Read() {
    return {Input::GetMouseButtonDown(), Input::GetMouseButton(), Input::GetMouseButtonUp()};
}

class InputFrames : public testing::Test {
protected:
    void SetUp() override {
        AppConfig c;
        c.headless = true;
        app = std::make_unique<Application>(c);
    }
    // The switch is static and would otherwise stay on for the next test.
    void TearDown() override { Input::SetMultiTouchEnabled(false); }
    std::unique_ptr<Application> app;
};
}  // namespace

TEST_F(InputFrames, PressAndReleaseInOneFrameAreBothSeen) {
    Input::Press({10, 20});
    Input::Move({15, 25});
    Input::Release({30, 40});
    app->Frame();
    EXPECT_EQ(Read(), (PointerRead{true, true, false}));
    // The move came before the release, so it counts in the press frame; the point (30, 40) waits
    // with the release.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(15, 25));
    app->Frame();
    EXPECT_EQ(Read(), (PointerRead{false, false, true}));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));
    app->Frame();
    EXPECT_EQ(Read(), (PointerRead{false, false, false}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, PressAndReleaseOverTwoFrames) {
    Input::Press({1, 2});
    app->Frame();
    EXPECT_EQ(Read(), (PointerRead{true, true, false}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    app->Frame();
    EXPECT_EQ(Read(), (PointerRead{false, true, false}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::Move({5, 2});
    app->Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From x = 1 at the press to x = 5 now: the delta is 4.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(4, 0));
    Input::Release({6, 2});
    app->Frame();
    EXPECT_EQ(Read(), (PointerRead{false, false, true}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Release then a new press in one frame: the press waits for the next frame.
    Input::Press({7, 7});
    app->Frame();
    EXPECT_EQ(Read(), (PointerRead{true, true, false}));
}

TEST_F(InputFrames, SecondFingerCountsOnlyWithMultiTouch) {
    Input::Press({1, 1}, 0);
    Input::Press({2, 2}, 1);
    app->Frame();
    EXPECT_EQ(Input::touchCount(), 1);

    Input::SetMultiTouchEnabled(true);
    // The first press of finger 1 was dropped while multi-touch was off, so it has to press again.
    Input::Press({2, 2}, 1);
    Input::Release({3, 3}, 1);  // a tap of the second finger: began, then ended a frame later
    app->Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // Finger 0 is still held and the pointer flags follow it: the second finger's press gives no
    // new down.
    EXPECT_EQ(Read(), (PointerRead{false, true, false}));
    app->Frame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(3, 3));
    EXPECT_EQ(Input::GetTouch(99).fingerId, -1);  // out of range reads as no touch
}

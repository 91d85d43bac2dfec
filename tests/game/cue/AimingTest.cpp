// Turning the cue by the pointer (taps and drags) and carrying the cue ball by hand, played
// through the runtime's pointer model on a real level.
#include <cmath>
#include <string>
#include <vector>

#include "CueFixture.h"
#include "engine/core/Log.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PositionCheck.h"
#include "game/table/Table.h"
#include "game/ui/effects/EffectManager.h"

namespace cue_test {
namespace {

using Aiming = CueFixture;

struct TapCase {
    float degrees;      // where the tap lies, seen from the cue ball, from the heading
    int framesToReach;  // whole frames of 1/60 s the turn needs at 1500 degrees per second
};

TEST_F(Aiming, TapTurnsAtFifteenHundredDegreesPerSecondUntilItPointsAtTheSpot) {
    const glm::vec3 at(0.0f, 0.0f, -0.3f);
    for (TapCase c : {TapCase{90.0f, 4}, TapCase{170.0f, 7}, TapCase{-30.0f, 2}}) {
        SCOPED_TRACE(c.degrees);
        Layout(at, {});
        ASSERT_NEAR(cue->Yaw(), 0.0f, 1e-3f);
        const float rad = glm::radians(c.degrees);
        const glm::vec3 spot = at + 0.3f * glm::vec3(std::sin(rad), 0.0f, std::cos(rad));
        Tap(spot);
        ASSERT_TRUE(cue->IsTapChange());
        float last = 0.0f;
        for (int frame = 1; frame <= c.framesToReach; ++frame) {
            app().Frame();
            const float turned = AngleDiff(cue->Yaw(), 0.0f);
            const float expected =
                std::copysign(std::min(25.0f * float(frame), std::abs(c.degrees)), c.degrees);
            EXPECT_NEAR(turned, expected, 0.01f) << "frame " << frame;
            last = turned;
        }
        EXPECT_NEAR(last, c.degrees, 0.01f);
        app().Frame();
        EXPECT_FALSE(cue->IsTapChange());
        EXPECT_NEAR(AngleDiff(cue->Yaw(), YawTo(at, spot)), 0.0f, 0.01f);
    }
}

TEST_F(Aiming, TapNearANumberedBallAimsAtItsCentreAndFartherAimsAtTheSpot) {
    const glm::vec3 at(0.0f, 0.0f, -0.3f);
    const glm::vec3 ball(0.2f, 0.0f, 0.2f);
    for (float away : {1.6f, 2.2f}) {  // in ball radii; the pick radius is 1.8
        SCOPED_TRACE(away);
        Layout(at, {ball});
        const glm::vec3 spot = ball + glm::vec3(away * R, 0.0f, 0.0f);
        Tap(spot);
        app().RunFrames(10);
        const glm::vec3 aim = away < 1.8f ? ball : spot;
        EXPECT_NEAR(AngleDiff(cue->Yaw(), YawTo(at, aim)), 0.0f, 0.01f);
    }
}

// Every press and release traces itself; the trace is kept at debug level, below the game's
// log, so that a session of play does not fill the log (as with the debug menu's switch on).
TEST_F(Aiming, ATapIsTracedAtDebugLevelOnly) {
    const glm::vec3 at(0.0f, 0.0f, -0.3f);
    const glm::vec3 ball(0.2f, 0.0f, 0.2f);
    Layout(at, {ball});
    Log::SetEnabled(true);
    Log::Capture log;
    Tap(ball);
    app().RunFrames(10);
    Log::SetEnabled(false);
    std::vector<std::string> traced;
    for (const Log::Line& line : log.Lines()) {
        EXPECT_NE(line.level, Log::Level::Log) << line.text;
        if (line.level == Log::Level::Debug) traced.push_back(line.text);
    }
    const char* expected[] = {"current: (", "tap billard change", "tapAngle 1 ", "tapAngle 3 "};
    ASSERT_EQ(traced.size(), std::size(expected)) << ::testing::PrintToString(traced);
    for (size_t i = 0; i < traced.size(); ++i) EXPECT_TRUE(traced[i].starts_with(expected[i])) << traced[i];
}

TEST_F(Aiming, AQuickShortPressIsATapOnlyInsideTheTapArea) {
    const glm::vec3 at(0.0f, 0.0f, 0.0f);
    struct Case {
        glm::vec3 press;
        bool tap;
    };
    for (Case c : {Case{{0.4f, 0.0f, 0.8f}, true}, Case{{0.5f, 0.0f, 0.8f}, false},
                   Case{{0.3f, 0.0f, -0.95f}, false}}) {
        SCOPED_TRACE(c.press.x);
        Layout(at, {});
        Tap(c.press);
        app().RunFrames(10);
        // A release that is no tap is a last drag step at the pressed point: no turn.
        const float expected = c.tap ? AngleDiff(YawTo(at, c.press), 0.0f) : 0.0f;
        EXPECT_NEAR(AngleDiff(cue->Yaw(), 0.0f), expected, 0.01f);
    }
}

TEST_F(Aiming, ALongPressIsNoTap) {
    Layout({0, 0, 0}, {});
    Tap({0.3f, 0.0f, 0.3f}, 40);  // 0.68 s
    app().RunFrames(10);
    EXPECT_NEAR(AngleDiff(cue->Yaw(), 0.0f), 0.0f, 0.01f);
}

TEST_F(Aiming, DragTurnsTheCueWithTheFingerAboutTheCueBall) {
    const glm::vec3 at(0.0f, 0.0f, -0.3f);
    Layout(at, {});
    Drag(at + glm::vec3(0.0f, 0.0f, 0.25f), at + glm::vec3(0.25f, 0.0f, 0.0f), 10);
    EXPECT_NEAR(AngleDiff(cue->Yaw(), 0.0f), 90.0f, 0.01f);
    EXPECT_FALSE(cue->IsTapChange());
}

TEST_F(Aiming, DragWhileABallIsAimedAtTurnsByTheFingersTravelSlowerTheFartherTheBall) {
    const glm::vec3 at(0.0f, 0.0f, -0.4f);
    for (float distance : {0.2f, 0.6f}) {
        SCOPED_TRACE(distance);
        Layout(at, {at + glm::vec3(0.0f, 0.0f, distance)});
        const float rate = 2.0f / 3.14159265f * std::asin(2.0f * R / distance);
        ASSERT_NEAR(cue->AngleRate(), rate, 1e-5f);
        // The finger moves 0.06 m across, towards -x: a turn to the left.
        const glm::vec3 from = at + glm::vec3(0.1f, 0.0f, 0.1f);
        Drag(from, from + glm::vec3(-0.06f, 0.0f, 0.0f), 1);
        EXPECT_NEAR(AngleDiff(cue->Yaw(), 0.0f), -0.06f * 90.0f * 0.2f * rate, 1e-3f);
    }
}

TEST_F(Aiming, TheWheelTurnsThirtyDegreesAQuarterAcrossTheScreenWhenNothingIsAimedAt) {
    Layout({0, 0, -0.3f}, {});
    ASSERT_EQ(cue->AngleRate(), 1.0f);
    // Minus the wheel's drag: a whole screen width turns 30 degrees times 0.25.
    cue->LittleRotate(-float(Screen::width()));
    EXPECT_NEAR(AngleDiff(cue->Yaw(), 0.0f), -7.5f, 1e-3f);
}

struct CarryFixture : CueFixture {
    EffectManager* effects() { return EffectManager::Instance(); }
    void EnableHold() {
        PropManager* props = PropManager::Instance();
        ASSERT_NE(props, nullptr);
        props->AddPropNumber(LevelStep::PropHold, 1, "test");
        props->UseProp(LevelStep::PropHold);
        ASSERT_TRUE(cue->CanHoldWhite());
    }
    glm::vec3 WhiteAt() { return white()->transform().position(); }
};

TEST_F(CarryFixture, WithoutPropHundredAPressOnTheCueBallTurnsTheCue) {
    const glm::vec3 at(0.0f, 0.0f, -0.3f);
    Layout(at, {{0.2f, 0.0f, 0.2f}});
    Drag(at, {-0.2f, 0.0f, -0.1f}, 12);
    EXPECT_NEAR(glm::length(WhiteAt() - at), 0.0f, 1e-6f);
    EXPECT_FALSE(cue->IsWhiteDrag());
}

TEST_F(CarryFixture, PropHundredCarriesTheCueBallToLegalSpotsOnly) {
    const glm::vec3 at(0.0f, 0.0f, -0.3f);
    const glm::vec3 other(0.2f, 0.0f, 0.2f);
    Layout(at, {other});
    EnableHold();
    EXPECT_TRUE(effects()->IsHandIdleShown());

    // Carried for 0.2 s: the ball sits handBias.x right of the finger.
    const glm::vec3 spot(-0.2f, 0.0f, -0.1f);
    Drag(at, spot, 12);
    EXPECT_NEAR(WhiteAt().x, spot.x + cue->handBias.x, 1e-4f);
    EXPECT_NEAR(WhiteAt().z, spot.z, 1e-4f);
    EXPECT_EQ(WhiteAt().y, 0.0f);
    EXPECT_NEAR(glm::length(cue->transform().position() - WhiteAt()), 0.0f, 1e-6f);

    // Onto the other ball: the ball stops at its last legal spot and the hand says illegal.
    const glm::vec3 onOther = other - glm::vec3(cue->handBias.x, 0.0f, 0.0f);
    Input::Press(Screen(WhiteAt()));
    app().Frame();
    for (int i = 1; i <= 20; ++i) {
        Input::Move(Screen(glm::mix(spot, onOther, float(i) / 20.0f)));
        app().Frame();
    }
    EXPECT_FALSE(cue->IsLegal());
    EXPECT_TRUE(effects()->IsHandIllegalShown());
    Input::Release(Screen(onOther));
    app().Frame();
    EXPECT_GE(glm::length(WhiteAt() - other), PositionCheck::BillardSpacing * R);
    EXPECT_TRUE(PositionCheck::IsLegalBillard(white(), WhiteAt()));

    // Into a pocket: the ball stays out of it.
    const PocketTrigger* pocket = PositionCheck::CurrentTable()->Pockets().front();
    const glm::vec3 mouth = pocket->transform().position();
    const glm::vec3 from = WhiteAt();
    Drag(from, glm::vec3(mouth.x - cue->handBias.x, 0.0f, mouth.z), 20);
    EXPECT_EQ(PositionCheck::GetOverLapPocket(PositionCheck::CurrentTable()->Pockets(), WhiteAt()), nullptr);
    EXPECT_TRUE(PositionCheck::IsLegalBillard(white(), WhiteAt()));
    EXPECT_GT(glm::length(WhiteAt() - from), 0.05f);  // it did follow the finger part of the way
}

}  // namespace
}  // namespace cue_test

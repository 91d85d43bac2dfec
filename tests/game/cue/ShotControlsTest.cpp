// The power slider and the hit-point control driven through the pointer and the interface's
// event system, on a real level: what shoots, what does not, and what reaches the cue.
#include <cmath>

#include "CueFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cue/DragHitPoint.h"
#include "game/cue/DragRotate.h"

namespace cue_test {
namespace {

struct ShotControls : CueFixture {
    PowerSlider* slider = nullptr;
    void SetUp() override {
        CueFixture::SetUp();
        slider = app().scene().FindObjectOfType<PowerSlider>();
        ASSERT_NE(slider, nullptr);
        Layout({0.0f, 0.0f, -0.4f}, {});
    }
    glm::vec2 HandleScreen() { return Screen(*slider->handleRect); }
    float Scale() { return slider->handleRect->canvas()->scaleFactor(); }
};

TEST_F(ShotControls, ReleasingAboveThreeHundredthsShootsAndAtThreeHundredthsDoesNot) {
    struct Case {
        float power;
        bool shoots;
    };
    for (Case c : {Case{0.03f, false}, Case{0.031f, true}}) {
        SCOPED_TRACE(c.power);
        const int32_t cues = game().CueRest();
        const glm::vec2 at = HandleScreen();
        Input::Press(at);
        app().Frame();
        ASSERT_TRUE(slider->IsPointDown());
        slider->SetValue(c.power);  // where the finger has pulled it
        Input::Release(at);
        app().Frame();
        EXPECT_EQ(game().State() != GameState::Player, c.shoots);
        EXPECT_EQ(game().CueRest(), c.shoots ? cues - 1 : cues);
        // Either way the slider springs back to 0 in 0.2 s.
        EXPECT_TRUE(slider->IsReturning());
        app().RunFrames(13);
        EXPECT_EQ(slider->value(), 0.0f);
        EXPECT_FALSE(slider->IsPointDown());
        // A shot's strike lands 0.15 s after the release.
        EXPECT_EQ(game().State() == GameState::Moving, c.shoots);
    }
}

TEST_F(ShotControls, PullingTheSliderPullsTheCueBackAndShowsThePercent) {
    const glm::vec2 at = HandleScreen();
    const float span = slider->handleRect->parentRect()->canvasRect().height * Scale();
    Input::Press(at);
    app().Frame();
    for (int i = 1; i <= 6; ++i) {
        Input::Move(at + glm::vec2(0.0f, span * 0.5f * float(i) / 6.0f));
        app().Frame();
    }
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
    EXPECT_EQ(slider->rateText->text, std::to_string(int(slider->value() * 100.0f)));
    const glm::vec3 expected = cue->CuePosition(cue->Point(), slider->value());
    EXPECT_NEAR(glm::length(cue->cueSkinParent->localPosition() - expected), 0.0f, 1e-6f);
    Input::Release(at + glm::vec2(0.0f, span * 0.5f));
    app().Frame();
    EXPECT_EQ(game().State(), GameState::Animation);
    // While the shot runs the slider takes no pull and shoots nothing.
    ASSERT_TRUE(app().RunUntil([&] { return game().State() == GameState::Moving; }, 30));
    app().RunFrames(15);
    const int32_t cues = game().CueRest();
    Input::Press(HandleScreen());
    app().Frame();
    EXPECT_FALSE(slider->IsPointDown());
    Input::Move(HandleScreen() + glm::vec2(0.0f, span * 0.5f));
    app().Frame();
    Input::Release(HandleScreen() + glm::vec2(0.0f, span * 0.5f));
    app().Frame();
    EXPECT_EQ(game().CueRest(), cues);
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(ShotControls, HitPointTapsSetThePointAndAFarTapClosesThePanel) {
    DragHitPoint* hitPoint = app().scene().FindObjectOfType<DragHitPoint>(true);
    ASSERT_NE(hitPoint, nullptr);
    GameObject* panel = &hitPoint->transform().parent()->parent()->gameObject();
    // The in-game display may have moved the button into its own column.
    Button* open = nullptr;
    for (Button* b : app().scene().FindObjectsOfType<Button>(true))
        if (b->gameObject().name() == "HitPointButton") open = b;
    ASSERT_NE(open, nullptr);
    ASSERT_FALSE(panel->activeSelf());
    const auto click = [this](glm::vec2 p) {
        Input::Press(p);
        app().Frame();
        Input::Release(p);
        app().Frame();
    };
    click(Screen(*open->gameObject().GetComponent<RectTransform>()));
    ASSERT_TRUE(panel->activeSelf());

    const glm::vec2 centre = Screen(*hitPoint->gameObject().GetComponent<RectTransform>());
    const float r = hitPoint->range * Scale();
    click(centre + glm::vec2(0.5f * r, -0.25f * r));
    EXPECT_NEAR(hitPoint->GetPoint().x, 0.5f, 1e-3f);
    EXPECT_NEAR(hitPoint->GetPoint().y, -0.25f, 1e-3f);
    EXPECT_NEAR(glm::length(cue->Point() - glm::vec2(0.5f, -0.25f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(cue->cueSkinParent->localPosition() - cue->CuePosition(cue->Point(), 0.0f)), 0.0f,
                1e-6f);

    // Between the rim and sqrt(1.2) x range: on the rim; beyond: the panel closes, point kept.
    click(centre + glm::vec2(1.05f * r, 0.0f));
    EXPECT_NEAR(glm::length(cue->Point() - glm::vec2(1.0f, 0.0f)), 0.0f, 1e-3f);
    click(centre + glm::vec2(0.0f, 1.1f * r));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NEAR(glm::length(cue->Point() - glm::vec2(1.0f, 0.0f)), 0.0f, 1e-3f);

    // A tap on the dimmed table around the control closes the panel and turns nothing.
    click(Screen(*open->gameObject().GetComponent<RectTransform>()));
    ASSERT_TRUE(panel->activeSelf());
    const float yaw = cue->Yaw();
    click(Screen(glm::vec3(0.3f, 0.0f, 0.75f)));
    app().RunFrames(10);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(cue->Yaw(), yaw);
}

TEST_F(ShotControls, DraggingTheMarkerPastTheRimKeepsThePointOnTheRim) {
    DragHitPoint* hitPoint = app().scene().FindObjectOfType<DragHitPoint>(true);
    GameObject* panel = &hitPoint->transform().parent()->parent()->gameObject();
    panel->SetActive(true);
    hitPoint->ResetPoint();
    const glm::vec2 centre = Screen(*hitPoint->gameObject().GetComponent<RectTransform>());
    const float r = hitPoint->range * Scale();
    Input::Press(centre);
    app().Frame();
    for (int i = 1; i <= 10; ++i) {
        Input::Move(centre + glm::vec2(-0.2f * r * float(i), 0.0f));
        app().Frame();
    }
    Input::Release(centre + glm::vec2(-2.0f * r, 0.0f));
    app().Frame();
    EXPECT_NEAR(glm::length(cue->Point() - glm::vec2(-1.0f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hitPoint->Marker()->anchoredPosition() -
                            (glm::vec2(-hitPoint->range, 0.0f) + hitPoint->bias)),
                0.0f, 0.5f);
    EXPECT_TRUE(panel->activeSelf());  // a drag is no tap
}

TEST_F(ShotControls, TheWheelTurnsTheCueByItsDragAndTicks) {
    DragRotate* wheel = app().scene().FindObjectOfType<DragRotate>();
    ASSERT_NE(wheel, nullptr);
    const glm::vec2 at = Screen(*wheel->gameObject().GetComponent<RectTransform>());
    const float before = cue->Yaw();
    Input::Press(at);
    app().Frame();
    for (int i = 1; i <= 10; ++i) {
        Input::Move(at + glm::vec2(-8.1f * float(i), 0.0f));
        app().Frame();
    }
    Input::Release(at + glm::vec2(-81.0f, 0.0f));
    app().Frame();
    // 81 px to the left turns 0.25 x 20 x 81 / width x 1.5 degrees to the right; the cue ball
    // aims at nothing here.
    EXPECT_NEAR(AngleDiff(cue->Yaw(), before), 0.25f * 20.0f * 81.0f / float(Screen::width()) * 1.5f, 1e-3f);
    EXPECT_GT(wheel->Ticks(), 0);
    EXPECT_NE(wheel->offset.x, 0.0f);
}

// The precise aim's wheel: every notch of drag turns the cue by exactly a tenth of a degree,
// whether the cue aims at nothing or at a ball far away (where the plain wheel slows down), and
// each way; drag short of a notch is kept for the next one.
TEST_F(ShotControls, TenNotchesOfThePreciseWheelTurnTheCueByOneDegree) {
    DragRotate::notched = true;
    struct Case {
        const char* what;
        std::vector<glm::vec3> balls;
        float direction;  // -1 drags right
    };
    for (const Case& c : {Case{"nothing aimed at", {}, 1.0f}, Case{"a far ball", {{0.0f, 0.0f, 0.6f}}, 1.0f},
                          Case{"the other way", {}, -1.0f}}) {
        SCOPED_TRACE(c.what);
        Layout({0.0f, 0.0f, -0.4f}, c.balls);
        DragRotate* wheel = app().scene().FindObjectOfType<DragRotate>();
        ASSERT_NE(wheel, nullptr);
        auto* rect = wheel->gameObject().GetComponent<RectTransform>();
        const float pixelsPerNotch = DragRotate::notchUnits * rect->canvas()->scaleFactor();
        const glm::vec2 at = Screen(*rect) + glm::vec2(c.direction * 6.0f * pixelsPerNotch, 0.0f);
        const float before = cue->Yaw();
        Input::Press(at);
        app().Frame();
        // Ten notches and a half, in steps that do not fall on notch boundaries.
        const int steps = 21;
        for (int i = 1; i <= steps; ++i) {
            Input::Move(at - glm::vec2(c.direction * pixelsPerNotch * 0.5f * float(i), 0.0f));
            app().Frame();
            if (i == 1)
                EXPECT_NEAR(AngleDiff(cue->Yaw(), before), 0.0f, 1e-4f) << "half a notch turns nothing";
        }
        Input::Release(at - glm::vec2(c.direction * pixelsPerNotch * 0.5f * float(steps), 0.0f));
        app().Frame();
        EXPECT_NEAR(AngleDiff(cue->Yaw(), before), c.direction * 1.0f, 1e-3f);
        EXPECT_FALSE(wheel->Turning());
    }
    DragRotate::notched = false;
}

}  // namespace
}  // namespace cue_test

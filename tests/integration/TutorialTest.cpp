// The tutorial overlay played through the pointer: a fresh install is taught to turn the cue and
// shoot and wins level 1; a first launch quit during step 2 resumes at step 2; each prop's
// tutorial shows once at its level and leaves the prop switched on; the tutorial-2 panels step
// through and close; the masks and texts follow the controls on every screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameMain.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/cue/CueController.h"
#include "game/cue/PowerSlider.h"
#include "game/events/ABTestUtils.h"
#include "game/level/GameManager.h"
#include "game/level/PropManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/InGame.h"
#include "game/ui/PreLoading.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialMask.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/MainMenu.h"
#include "tests/fixtures/FingerTargets.h"
#include "tests/fixtures/LabelHeights.h"
#include "tests/fixtures/LaunchOn.h"
#include "tests/fixtures/Phones.h"
#include "tests/support/ShotAims.h"
#include "tests/support/TutorialInput.h"

namespace {

namespace fs = std::filesystem;
using TutorialInput::Overlay;

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pp_tutorial_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        app.reset();
        PlayerPrefs::Close();
        fs::remove_all(dir);
        InGame::leftHanded = false;
    }

    void open(int width, int height, SafeInsets safe) {
        app.reset();
        app = LaunchOn(HeadlessAt({"tutorial", width, height, safe}), dir);
        ASSERT_NE(app, nullptr);
        if (leftHanded) ApplicationModel::SetComfortOn(ComfortSetting::LeftHanded, true);
    }

    /// A program start on the data folder through the loading screen.
    void Launch(int width = 405, int height = 720, SafeInsets safe = {}) {
        open(width, height, safe);
        GameOptions options;
        options.startup = true;
        ASSERT_TRUE(BuildGame(*app, options));
        ASSERT_TRUE(app->RunUntil(
            [&] { return GameManager::Instance() && !app->scene().FindObjectOfType<PreLoading>(); },
            60 * 10));
        settle();
    }

    /// A returning player (first level done, level 2's panels seen) straight in level `level`.
    void Play(int32_t level) {
        open(405, 720, {});
        ApplicationModel::Tutorial1Finish();
        ApplicationModel::SetLevel(level);
        GameOptions options;
        options.level = level;
        ASSERT_TRUE(BuildGame(*app, options));
        settle();
    }

    /// Until the cue has slid in and the overlay's hands are placed.
    void settle(int frames = 30) { app->RunFrames(frames); }

    GameManager& game() { return *GameManager::Instance(); }
    PowerSlider* slider() { return app->scene().FindObjectOfType<PowerSlider>(); }
    RectTransform* rectOf(GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }
    static TutorialMask* maskOf(GameObject* go) { return go ? go->GetComponent<TutorialMask>() : nullptr; }

    glm::vec2 screenOf(const Rect& r) {
        return rectOf(&Overlay()->gameObject())->canvas()->CanvasToScreen(r.center());
    }

    /// Pulls the in-level power slider by `share` and lets go; the shot, if any, is judged.
    void shootInLevel(float share) {
        auto* bar = slider()->gameObject().GetComponent<RectTransform>();
        const Rect r = bar->canvasRect();
        const glm::vec2 bottom = bar->canvas()->CanvasToScreen({r.center().x, r.y + 2.0f});
        const glm::vec2 top = bar->canvas()->CanvasToScreen({r.center().x, r.y + r.height * share});
        const int32_t judged = game().JudgedShots();
        Input::Press(bottom);
        app->Frame();
        for (int i = 1; i <= 10; ++i) {
            Input::Move(bottom + (top - bottom) * (float(i) / 10.0f));
            app->Frame();
        }
        Input::Release(top);
        app->Frame();
        app->RunUntil([&] { return game().JudgedShots() > judged; }, 60 * 20);
    }

    /// Sweeps to the end of step 1 and pulls the overlay's slider to `power`; the shot is judged.
    void playTutorialOne(float power) {
        TutorialInput::Sweep(*app, 8.0f);
        ASSERT_EQ(Overlay()->Step(), 2);
        TutorialInput::PullSlider(*app, power);
        ASSERT_TRUE(app->RunUntil([&] { return game().JudgedShots() == 1; }, 60 * 20));
    }

    /// The card's text is at least 18 pixels high, fits its card, and the card lies on the
    /// screen under the top bar (so out of any notch).
    void expectReadable(GameObject* card, const char* path = "Text") {
        Tutorial* t = Overlay();
        Canvas* canvas = rectOf(&t->gameObject())->canvas();
        const Rect top = t->inGame->topRectRrans->canvasRect();
        Text* text = card->transform().Find(path)->gameObject().GetComponent<Text>();
        const Rect box = text->transform().parent()->gameObject().GetComponent<RectTransform>()->canvasRect();
        EXPECT_GE(text->fontSize * canvas->scaleFactor(), 18.0f) << card->name();
        const Rect area = text->rectTransform()->rect();
        const Text::Layout layout = text->LayoutIn(area);
        EXPECT_LE(layout.size.y, area.height) << card->name() << ": " << text->text;
        EXPECT_LE(layout.size.x, area.width) << card->name() << ": " << text->text;
        EXPECT_LE(box.y + box.height, top.y + 0.5f) << card->name();
        EXPECT_GE(box.x, 0.0f);
        EXPECT_LE(box.x + box.width, canvas->size().x);
    }

    fs::path dir;
    std::unique_ptr<Application> app;
    /// Launches with the left-handed controls (the slider on the left).
    bool leftHanded = false;
};

TEST_F(TutorialTest, FreshInstallIsTaughtToTurnAndShootAndWinsLevelOne) {
    const float power = TutorialInput::WinningPower();
    ASSERT_GT(power, Tutorial::shootThreshold) << "level 1 has no winning shot along its aim";
    Launch();
    Tutorial* t = Overlay();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->IsShown());
    EXPECT_EQ(game().LevelData()->id, 1);
    EXPECT_EQ(t->TutorialIndex(), 1);
    EXPECT_EQ(t->Step(), 1);
    EXPECT_TRUE(t->IsHintShown());
    EXPECT_FALSE(game().IsPlayerTime()) << "nothing but the overlay takes the turn";
    CueController* cue = CueController::Instance();
    EXPECT_NEAR(std::remainder(cue->Yaw() - (t->TargetAngle() - Tutorial::turnAngle), 360.0f), 0.0f, 0.01f);

    // Pulling the in-level slider or tapping its buttons does nothing while the overlay shows.
    shootInLevel(0.7f);
    EXPECT_EQ(game().JudgedShots(), 0);
    EXPECT_EQ(game().State(), GameState::Player);
    EXPECT_FLOAT_EQ(slider()->value(), 0.0f);
    EXPECT_EQ(t->Step(), 1);

    // The wrong way turns nothing; the right way turns five times the sweep and stops on the aim.
    const float before = t->CueAngle();
    TutorialInput::Sweep(*app, -10.0f);
    EXPECT_FLOAT_EQ(t->CueAngle(), before);
    EXPECT_EQ(t->Step(), 1);
    TutorialInput::Sweep(*app, 2.0f, 4);
    EXPECT_NEAR(t->CueAngle(), before + 10.0f, 0.5f);
    EXPECT_EQ(t->Step(), 1);
    TutorialInput::Sweep(*app, 8.0f);
    EXPECT_EQ(t->Step(), 2);
    EXPECT_FLOAT_EQ(t->CueAngle(), t->TargetAngle()) << "clamped on the aim";
    EXPECT_NEAR(std::remainder(cue->Yaw() - t->TargetAngle(), 360.0f), 0.0f, 0.01f);
    EXPECT_EQ(ApplicationModel::Tutorial1Step, 2);
    EXPECT_TRUE(t->IsHintShown()) << "the release that ended the turn brings the slider's hint";

    // A press beside the slider only brings the hint back; a soft pull resets and keeps the step.
    TutorialInput::TapAt(*app, 40.0f, 400.0f);
    EXPECT_TRUE(t->IsHintShown());
    {
        // The elements under the press are traced at debug level, the slider's handle among
        // them, and none at the game's log level (as with the debug menu's log switch on; start-up
        // turns the log off).
        Log::SetEnabled(true);
        Log::Capture log;
        TutorialInput::PullSlider(*app, 0.15f);
        Log::SetEnabled(false);
        std::vector<std::string> traced;
        for (const Log::Line& line : log.Lines())
            if (line.level == Log::Level::Debug) traced.push_back(line.text);
        EXPECT_NE(std::find(traced.begin(), traced.end(), t->tutorialSlider->handleRect->gameObject().name()),
                  traced.end());
        for (const Log::Line& line : log.Lines())
            if (line.level == Log::Level::Log)
                EXPECT_EQ(std::find(traced.begin(), traced.end(), line.text), traced.end()) << line.text;
    }
    app->RunFrames(12);
    EXPECT_EQ(t->Step(), 2);
    EXPECT_FLOAT_EQ(t->tutorialSlider->value(), 0.0f);
    EXPECT_FLOAT_EQ(slider()->value(), 0.0f);
    EXPECT_EQ(game().State(), GameState::Player);
    EXPECT_TRUE(t->IsHintShown());

    // Above 0.2 the shot is the level's own, and the level goes on to its win.
    TutorialInput::PullSlider(*app, power);
    EXPECT_NE(game().State(), GameState::Player);
    ASSERT_TRUE(app->RunUntil([&] { return !t->IsShown(); }, 60));
    EXPECT_EQ(t->Step(), 3);
    ASSERT_TRUE(app->RunUntil([&] { return game().JudgedShots() == 1; }, 60 * 20));
    EXPECT_TRUE(game().IsGoalComplete());
    EXPECT_TRUE(ApplicationModel::IsTutorial1Finished());
    EXPECT_EQ(ApplicationModel::CurrentLevel, 2);
}

TEST_F(TutorialTest, QuitDuringStepTwoResumesStepTwoAndAPlayedTutorialNeverShowsAgain) {
    const float power = TutorialInput::WinningPower();
    ASSERT_GT(power, Tutorial::shootThreshold);
    Launch();
    TutorialInput::Sweep(*app, 8.0f);
    ASSERT_EQ(Overlay()->Step(), 2);

    // The player quits and comes back: level 1 again, at step 2, the cue along the aim.
    Launch();
    Tutorial* t = Overlay();
    ASSERT_TRUE(t->IsShown());
    EXPECT_EQ(game().LevelData()->id, 1);
    EXPECT_EQ(t->Step(), 2);
    EXPECT_TRUE(t->IsHintShown());
    EXPECT_NEAR(std::remainder(CueController::Instance()->Yaw() - t->TargetAngle(), 360.0f), 0.0f, 0.01f);
    TutorialInput::PullSlider(*app, power);
    ASSERT_TRUE(app->RunUntil([&] { return game().JudgedShots() == 1; }, 60 * 20));
    EXPECT_TRUE(game().IsGoalComplete());

    // Won: the next start is the home screen; the overlay stays away even if asked again.
    Launch();
    UIManager* ui = UIManager::Instance();
    EXPECT_NE(dynamic_cast<MainMenu*>(ui->Stack().back()), nullptr);
    EXPECT_FALSE(Overlay()->IsShown());
    ui->TutorialShow(1, 1);
    EXPECT_FALSE(Overlay()->IsShown());
}

TEST_F(TutorialTest, AShotPlayedAfterTheTutorialButNotWonPlaysOnWithoutIt) {
    Launch();
    TutorialInput::Sweep(*app, 8.0f);
    ASSERT_EQ(Overlay()->Step(), 2);
    // The goal ball is moved off the line, so the taught shot misses and the level goes on.
    ZELQ::Billard* goal = NumberedBall(1);
    ASSERT_NE(goal, nullptr);
    goal->InitPosition({-0.35f, 0.0f, -0.6f}, false);
    // A gentle shot: the cue ball stops on the cloth, well short of a pocket.
    TutorialInput::PullSlider(*app, 0.3f);
    ASSERT_TRUE(app->RunUntil([&] { return game().JudgedShots() == 1 && game().IsPlayerTime(); }, 60 * 20));
    EXPECT_FALSE(Overlay()->IsShown());
    EXPECT_FALSE(game().IsGoalComplete());
    EXPECT_LT(game().CueRest(), game().LevelData()->cueNumber) << "the tutorial's shot is a real one";
    EXPECT_GT(game().CueRest(), 0);
    Launch();
    EXPECT_EQ(game().LevelData()->id, 1);
    EXPECT_FALSE(Overlay()->IsShown()) << "played once: a restart plays the level without it";
    ASSERT_TRUE(app->RunUntil([&] { return game().IsPlayerTime(); }, 60));
}

TEST_F(TutorialTest, EachPropTutorialShowsOnceAtItsLevelAndSwitchesThePropOn) {
    struct Case {
        int32_t level, prop;
    };
    for (const Case c : {Case{12, 100}, Case{6, 101}, Case{4, 102}}) {
        SCOPED_TRACE(c.prop);
        fs::remove_all(dir);
        Play(c.level);
        Tutorial* t = Overlay();
        if (c.prop == 102) {
            EXPECT_FALSE(t->IsShown()) << "the step back is taught after a shot that pockets nothing";
            shootInLevel(0.1f);
            settle();
        }
        ASSERT_TRUE(t->IsShown());
        EXPECT_EQ(t->TutorialIndex(), 3);
        EXPECT_EQ(t->Step(), c.prop);
        EXPECT_FALSE(game().IsPlayerTime());
        const size_t k = size_t(c.prop - 100);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(t->mask_go_lst[i]->activeSelf(), i == k);
        expectReadable(t->mask_go_lst[k], "Card/Text");
        LabelHeights::ExpectReadable(t->gameObject(), "prop tutorial");
        EXPECT_GT(FingerTargets::ExpectReachable(t->gameObject(), "prop tutorial"), 0) << "the prop's button";
        const int32_t stock = ApplicationModel::GetCurrentPropNumber(c.prop);
        const int32_t judged = game().JudgedShots();

        // A tap elsewhere does nothing; the highlighted button is the prop's own.
        TutorialInput::TapAt(*app, 200.0f, 400.0f);
        EXPECT_TRUE(t->IsShown());
        TutorialInput::Tap(*app, *rectOf(t->btn_go_lst[k]));
        EXPECT_EQ(ApplicationModel::NeedPropTutorial(c.prop, c.level), false);
        PropManager* props = PropManager::Instance();
        if (c.prop == 102) {
            EXPECT_FALSE(t->IsShown());
            ASSERT_TRUE(app->RunUntil([&] { return game().IsPlayerTime(); }, 60 * 10));
            EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(102), stock - 1) << "the step back was taken";
            EXPECT_EQ(game().CueRest(), game().LevelData()->cueNumber);
        } else if (c.prop == 101) {
            EXPECT_FALSE(t->IsShown());
            EXPECT_TRUE(props->IsPropInUse(101));
            EXPECT_TRUE(CueController::Instance()->IsLoneLine());
            EXPECT_TRUE(game().IsPlayerTime());
        } else {
            // Prop 100 goes on: the cue ball is carried to a new spot by the pointer.
            EXPECT_TRUE(t->IsShown());
            EXPECT_EQ(t->Step(), 2);
            EXPECT_TRUE(props->IsPropInUse(100));
            ZELQ::Billard* white = ZELQ::BillardController::Instance()->GetWhitBillard();
            const glm::vec3 from = white->transform().position();
            const glm::vec3 to = from + glm::vec3(from.x > 0.0f ? -0.2f : 0.2f, 0.0f, 0.0f);
            const Camera* camera = Camera::main();
            const glm::vec2 a(camera->WorldToScreenPoint(from)), b(camera->WorldToScreenPoint(to));
            Input::Press(a);
            app->Frame();
            for (int i = 1; i <= 10; ++i) {
                Input::Move(a + (b - a) * (float(i) / 10.0f));
                app->Frame();
            }
            app->RunFrames(10);
            Input::Release(b);
            app->Frame();
            EXPECT_FALSE(t->IsShown());
            EXPECT_EQ(t->Step(), -1);
            EXPECT_GT(glm::length(white->transform().position() - from), 0.1f)
                << "the ball was put down elsewhere";
            settle();
            EXPECT_TRUE(game().IsPlayerTime());
        }
        EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(c.prop), c.prop == 102 ? stock - 1 : stock)
            << "100 and 101 are paid at the shot";
        EXPECT_EQ(game().JudgedShots(), judged);

        // Never again: not on a new attempt, nor after another shot that pockets nothing.
        game().GameQuitInit();
        game().GameStart();
        settle();
        EXPECT_FALSE(t->IsShown());
        if (c.prop == 102) {
            shootInLevel(0.1f);
            settle();
            EXPECT_FALSE(t->IsShown());
        }
    }
}

TEST_F(TutorialTest, PropTutorialWithoutTheProp) {
    open(405, 720, {});
    ApplicationModel::Tutorial1Finish();
    ApplicationModel::SetLevel(6);
    ApplicationModel::ReduceProp(101);
    GameOptions options;
    options.level = 6;
    ASSERT_TRUE(BuildGame(*app, options));
    settle();
    EXPECT_FALSE(Overlay()->IsShown()) << "none in stock: nothing to teach";
    EXPECT_TRUE(game().IsPlayerTime());
}

TEST_F(TutorialTest, TutorialTwoPanelsStepThroughAndClose) {
    Play(2);
    Tutorial* t = Overlay();
    ASSERT_TRUE(t->IsShown());
    EXPECT_EQ(t->TutorialIndex(), 2);
    EXPECT_FALSE(game().IsPlayerTime());
    EXPECT_TRUE(t->mask_l_go->activeSelf());
    EXPECT_FALSE(t->mask_r_go->activeSelf());
    EXPECT_TRUE(t->descGoLst[0]->activeSelf());
    app->Frame();
    expectReadable(t->descGoLst[0], "Cues/Text");
    expectReadable(t->descGoLst[0], "Goal/Text");
    for (size_t i = 1; i < t->descGoLst.size(); ++i) expectReadable(t->descGoLst[i]);
    LabelHeights::ExpectReadable(t->gameObject(), "panel 0, part 1");
    EXPECT_GT(FingerTargets::ExpectReachable(t->gameObject(), "panel 0, part 1"), 0);
    // The left mask lies on the cues counter, the right one on the goal.
    const Rect cues = t->inGame->cueRestText->transform()
                          .parent()
                          ->gameObject()
                          .GetComponent<RectTransform>()
                          ->canvasRect();
    EXPECT_TRUE(maskOf(t->mask_l_go)->hole.Contains(cues.center()));
    TutorialInput::Tap(
        *app, *t->desc0Part1->transform().Find("StepBtn")->gameObject().GetComponent<RectTransform>());
    EXPECT_FALSE(t->mask_l_go->activeSelf());
    EXPECT_TRUE(t->mask_r_go->activeSelf());
    EXPECT_TRUE(t->desc0Part2->activeSelf());
    const Rect goal = t->inGame->completeText->transform()
                          .parent()
                          ->gameObject()
                          .GetComponent<RectTransform>()
                          ->canvasRect();
    app->Frame();
    EXPECT_TRUE(maskOf(t->mask_r_go)->hole.Contains(goal.center()));
    LabelHeights::ExpectReadable(t->gameObject(), "panel 0, part 2");
    EXPECT_GT(FingerTargets::ExpectReachable(t->gameObject(), "panel 0, part 2"), 0);
    TutorialInput::Tap(*app, *rectOf(t->btnGoLst[0]));
    EXPECT_FALSE(t->IsShown());
    EXPECT_EQ(ApplicationModel::Tutorial2, 1);
    EXPECT_TRUE(game().IsPlayerTime());

    // The other entries: the right mask, the power mask at entry 3; past the list nothing shows.
    struct Entry {
        int32_t index;
        bool right, power;
    };
    for (const Entry e : {Entry{1, true, false}, Entry{3, false, true}, Entry{4, true, false}}) {
        ApplicationModel::Tutorial2 = e.index;
        UIManager::Instance()->TutorialShow(2, 1);
        app->Frame();
        ASSERT_TRUE(t->IsShown()) << e.index;
        LabelHeights::ExpectReadable(t->gameObject(), "panel " + std::to_string(e.index));
        EXPECT_GT(FingerTargets::ExpectReachable(t->gameObject(), "panel " + std::to_string(e.index)), 0);
        EXPECT_FALSE(t->mask_l_go->activeSelf());
        EXPECT_EQ(t->mask_r_go->activeSelf(), e.right) << e.index;
        EXPECT_EQ(t->mask_p_go->activeSelf(), e.power) << e.index;
        EXPECT_TRUE(t->descGoLst[size_t(e.index)]->activeSelf());
        TutorialInput::Tap(*app, *rectOf(e.power ? t->btn_p_go : t->btn_r_go));
        EXPECT_FALSE(t->IsShown());
        EXPECT_EQ(ApplicationModel::Tutorial2, e.index + 1);
    }
    ApplicationModel::Tutorial2 = 5;
    UIManager::Instance()->TutorialShow(2, 1);
    EXPECT_FALSE(t->IsShown());
    EXPECT_TRUE(game().IsPlayerTime());
}

// The masks and the overlay's slider lie on the controls, and the texts are readable inside the
// safe area, on a 3:4 tablet, a 9:16 phone and a notched 9:19.5 phone.
TEST_F(TutorialTest, MasksAndTextsFollowTheControlsOnEveryScreenShape) {
    struct Shape {
        const char* name;
        int width, height;
        SafeInsets safe;
    };
    for (const bool left : {false, true})
        for (const Shape s : {Shape{"3:4", 810, 1080, {}}, Shape{"9:16", 405, 720, {}},
                              Shape{"9:19.5 notched", 1080, 2340, {132, 63, 0, 0}}}) {
            SCOPED_TRACE(std::string(s.name) + (left ? ", left-handed" : ""));
            leftHanded = left;
            fs::remove_all(dir);
            Launch(s.width, s.height, s.safe);
            Tutorial* t = Overlay();
            ASSERT_TRUE(t->IsShown());
            Canvas* canvas = rectOf(&t->gameObject())->canvas();
            // Step 1: the hole is centred on the cue ball as the table camera shows it.
            const glm::vec3 ball =
                ZELQ::BillardController::Instance()->GetWhitBillard()->transform().position();
            const glm::vec2 seen = canvas->WorldToCanvas(*Camera::main(), ball);
            const Rect hole = maskOf(&t->maskGroup->GetChild(0)->gameObject())->hole;
            EXPECT_NEAR(hole.center().x, seen.x, 0.5f);
            EXPECT_NEAR(hole.center().y, seen.y, 0.5f);
            expectReadable(&t->step1Go->transform().GetChild(0)->gameObject());
            LabelHeights::ExpectReadable(t->gameObject(), "step 1");
            FingerTargets::ExpectReachable(t->gameObject(), "step 1");

            // Step 2: the hole holds the power slider and the overlay's slider covers it exactly.
            TutorialInput::Sweep(*app, 8.0f);
            ASSERT_EQ(t->Step(), 2);
            app->RunFrames(40);
            const Rect bar = slider()->gameObject().GetComponent<RectTransform>()->canvasRect();
            const Rect own = rectOf(&t->tutorialSlider->gameObject())->canvasRect();
            const Rect hole2 = maskOf(&t->maskGroup->GetChild(1)->gameObject())->hole;
            EXPECT_TRUE(hole2.Contains(bar.min()) && hole2.Contains(bar.max()));
            EXPECT_NEAR(own.x, bar.x, 0.5f);
            EXPECT_NEAR(own.y, bar.y, 0.5f);
            EXPECT_NEAR(own.width, bar.width, 0.5f);
            EXPECT_NEAR(own.height, bar.height, 0.5f);
            EXPECT_EQ(bar.center().x < canvas->size().x * 0.5f, left) << "the slider on the hand's side";
            expectReadable(&t->step2Go->transform().GetChild(0)->gameObject());
            LabelHeights::ExpectReadable(t->gameObject(), "step 2");
            EXPECT_GT(FingerTargets::ExpectReachable(t->gameObject(), "step 2"), 0) << "the overlay's slider";
        }
}

}  // namespace

// The in-level display as the game builds it, driven by real attempts played headless: the goal
// display stepping with the goals, the shot controls hiding while balls roll, the pause popup's
// quit and retry rules, and the prop buttons' states.
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardIconSpriteSet.h"
#include "game/cue/CueController.h"
#include "game/cue/DragRotate.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/level/ShotPlayer.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/ApplicationModel.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/ui/AimReadout.h"
#include "game/ui/InGame.h"
#include "game/ui/InGameSettingPopUp.h"
#include "game/ui/PropButton.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/PropSupplementPopUp.h"
#include "tests/fixtures/HeadlessGame.h"
#include "tests/support/ShotAims.h"

namespace {

// The pocket the tests play ball 1 into; Level places that ball on the positive x side.
constexpr int kRightSide = 2;

// Builds a small level with three goal balls and four shots. The id matters to the prop tests: on
// level 1 the props are locked, on level 20 they are open. Balls 2 and 3 lie on the other side of
// the table, away from ball 1.
LevelData Level(GoalType type, int id = 20) {
    LevelData level;
    level.id = id;
    level.tableId = 1;
    level.cueNumber = 4;
    level.goalType = type;
    level.firstGoalPocketId = -1;
    level.cueBillardData = Ball(0, {0.1f, 0.0f, -0.35f});
    BillardGroupData g;
    g.initDatas = {Ball(1, {0.42f, 0.0f, 0.0f}), Ball(2, {-0.3f, 0.0f, 0.6f}), Ball(3, {-0.3f, 0.0f, -0.7f})};
    level.goalGroupDatas.push_back(g);
    return level;
}

// Each test calls Begin first, which starts the attempt and looks up the screens. The helpers then
// play shots to the end and let the display settle, so the expectations read resting values unless
// a test runs fewer frames on purpose.
class InGameTest : public ::testing::Test {
protected:
    void Begin(const LevelData& data) {
        level = data;
        std::string error;
        // Has to be set before Start so that the attempt is built with its screens, which are
        // looked up below.
        player->withScreens = true;
        ASSERT_TRUE(player->Start(level, error)) << error;
        UIManager* ui = UIManager::Instance();
        // A stand-in that counts its openings takes the place of the prop popup, not built here;
        // the menu and the quit confirmation are the game's own.
        menu = ui->getUiBase(UIType::MainMenu);
        confirm = ui->getUiBase(UIType::QuitConfirm);
        // The quit tests expect one of the two to be open while the other is closed, which would
        // mean nothing if both were the same object.
        ASSERT_NE(confirm, menu);
        inGame = dynamic_cast<InGame*>(ui->getUiBase(UIType::InGame));
        pause = dynamic_cast<InGameSettingPopUp*>(ui->getUiBase(UIType::InGamePause));
        // The casts give null both for a screen that is missing and for one of another type.
        ASSERT_NE(inGame, nullptr);
        ASSERT_NE(pause, nullptr);
        settle();
    }

    GameManager& game() { return player->game(); }
    UIManager& ui() { return *UIManager::Instance(); }
    // The default is long enough for the display's delays and fades to end; a test that wants to
    // look midway passes a smaller number.
    void settle(int frames = 40) { player->app().RunFrames(frames); }

    ZELQ::Billard* BallNumber(int number) { return NumberedBall(number); }
    // The aim is worked out from where the target lies now, so the shot must be built when the
    // balls are at rest, just before it is played.
    ShotPlayer::Shot Pot(int target, int pocketId, float power) {
        return PotShot(BallNumber(target)->transform().position(),
                       game().CurrentTable()->GetPocketById(pocketId)->position(), power);
    }
    static ShotPlayer::Shot Dry() { return DryShot(); }
    void Play(const ShotPlayer::Shot& shot) {
        ShotPlayer::ShotResult result;
        std::string error;
        ASSERT_TRUE(player->Play(shot, result, error)) << error;
        // The turn comes back once the shot has been judged, and only then is the display given
        // time to catch up with the result.
        ASSERT_TRUE(player->WaitForTurn());
        settle();
    }

    std::shared_ptr<Sprite> icon(int number) const {
        std::shared_ptr<Sprite> s;
        // The pointer stays null when the set has no sprite for the number.
        inGame->billardIconSpriteSet->TryGetValue(number, s);
        return s;
    }
    /// The ball the front slot shows and the one waiting beside it, as icons.
    void ExpectSequence(int current, int following, const char* when) {
        // Slot 1 is the ball to play and slot 0 the one after it, also once the display has
        // stepped: the slots return to their places and only the icons move on.
        Image* front = inGame->SequenceSlot(1);
        Image* back = inGame->SequenceSlot(0);
        ASSERT_TRUE(front && back);
        EXPECT_EQ(front->sprite, icon(current)) << when;
        EXPECT_FLOAT_EQ(front->transform().localPosition().x, 0.0f) << when;
        EXPECT_FLOAT_EQ(front->transform().localScale().x, 1.0f) << when;
        EXPECT_FLOAT_EQ(front->color.a, 1.0f) << when;
        EXPECT_FLOAT_EQ(back->transform().localPosition().x, InGame::followingX) << when;
        EXPECT_FLOAT_EQ(back->transform().localScale().x, InGame::followingScale) << when;
        if (following < 0) {
            EXPECT_EQ(back->sprite, nullptr) << when;
            EXPECT_EQ(back->color, Color(0, 0, 0, 0)) << when;
        } else {
            EXPECT_EQ(back->sprite, icon(following)) << when;
        }
    }
    PropButton* propButton(int32_t id) {
        for (PropButton* b : inGame->gameObject().GetComponentsInChildren<PropButton>(true))
            if (b->id == id) return b;
        return nullptr;
    }

    LevelData level;
    // Replacing the player starts over with a new game, and the screen pointers below then belong
    // to the old one until Begin looks them up again.
    std::unique_ptr<ShotPlayer> player = std::make_unique<ShotPlayer>();
    InGame* inGame = nullptr;
    InGameSettingPopUp* pause = nullptr;
    UIBase* menu = nullptr;
    UIBase* confirm = nullptr;
    /// The purchase popup is the top screen.
    bool supplementOpen() {
        // The empty check comes first, because back() on an empty stack is undefined.
        return !ui().Stack().empty() && dynamic_cast<PropSupplementPopUp*>(ui().Stack().back()) != nullptr;
    }
};

TEST_F(InGameTest, SequenceDisplayStepsForwardWithAGoalAndBackWithTheStepBack) {
    Begin(Level(GoalType::Sequentially));
    // The goal queue follows the ball numbers, and the icons expected below rely on that order.
    ASSERT_EQ(game().GetGoalQueueNumberLst(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(inGame->completeText->text, "0/3");
    EXPECT_EQ(inGame->GoalStep(), 0);
    ExpectSequence(1, 2, "on entering");

    Play(Pot(1, kRightSide, 0.8f));
    ASSERT_EQ(game().GoalComplete(), 1);
    EXPECT_EQ(inGame->completeText->text, "1/3");
    EXPECT_EQ(inGame->GoalStep(), 1);
    ExpectSequence(2, 3, "after the first goal");

    PropManager::Instance()->UseProp(LevelStep::PropBack);
    // The step back is not done at once; the game hands the turn back when the balls and the goal
    // count are restored.
    ASSERT_TRUE(player->WaitForTurn());
    settle();
    ASSERT_EQ(game().GoalComplete(), 0);
    EXPECT_EQ(inGame->completeText->text, "0/3");
    EXPECT_EQ(inGame->GoalStep(), 0);
    ExpectSequence(1, 2, "after the step back");
}

TEST_F(InGameTest, ControlsFadeOutWhileBallsRollAndReturnWithTheTurn) {
    Begin(Level(GoalType::Normal));
    EXPECT_TRUE(inGame->IsItemShowed());
    EXPECT_FLOAT_EQ(inGame->bottomGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(inGame->rightGroup->alpha, 1.0f);

    // Sample the groups every frame of a long shot.
    struct Sample {
        bool moving;
        bool player;
        float bottom, right;
    };
    std::vector<Sample> samples;
    // Play returns only when the shot is over, so the fade has to be watched from inside the run,
    // by a component that records one sample per frame.
    class Probe : public Component {
    public:
        std::function<void()> each;
        void LateUpdate() override { each(); }
    };
    auto* probe = player->app().scene().CreateObject("Probe")->AddComponent<Probe>();
    InGame* screen = inGame;
    GameManager* g = &game();
    // Set before any frame runs, since LateUpdate calls it unchecked and an empty std::function
    // throws. It writes to a local list, so it must not be called once the test body has ended.
    probe->each = [&samples, screen, g] {
        samples.push_back({ZELQ::BillardController::Instance()->IsBillardsMoving(), g->IsPlayerTime(),
                           screen->bottomGroup->alpha, screen->rightGroup->alpha});
    };
    ShotPlayer::Shot shot = Dry();
    shot.power = 0.6f;
    Play(shot);

    int movingFrames = 0, hiddenWhileMoving = 0;
    // A frame counts only if balls were also moving 40 frames earlier, which leaves the fade time
    // to finish. If they roll from sample 10 to sample 100, samples 50 to 100 are checked.
    // Starting at 40 also keeps the unsigned i - 40 from wrapping round.
    for (size_t i = 40; i < samples.size(); ++i)
        if (samples[i].moving && samples[i - 40].moving) {
            ++movingFrames;
            // The comparison adds 1 or 0. Exact zero is meant: the fade must end at 0, not close
            // to it.
            hiddenWhileMoving += samples[i].bottom == 0.0f && samples[i].right == 0.0f;
        }
    // Without this the next check could pass with zero frames on both sides.
    ASSERT_GT(movingFrames, 10) << "the shot must roll for a while";
    EXPECT_EQ(hiddenWhileMoving, movingFrames);
    EXPECT_TRUE(game().IsPlayerTime());
    EXPECT_TRUE(inGame->IsItemShowed());
    EXPECT_FLOAT_EQ(inGame->bottomGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(inGame->rightGroup->alpha, 1.0f);
    // Being visible is not enough; the group must take input again as well.
    EXPECT_TRUE(inGame->bottomGroup->interactable);
    EXPECT_FLOAT_EQ(inGame->rightGroup->GetComponent<RectTransform>()->anchoredPosition().x,
                    InGame::rightShownX);
}

TEST_F(InGameTest, HidingTwiceHidesOnceAndShowingSlidesTheColumnInAgain) {
    Begin(Level(GoalType::Normal));
    RectTransform* column = inGame->rightGroup->GetComponent<RectTransform>();
    inGame->OnItemShowChange(false);
    // The second call must change nothing: it may neither restart the wait nor leave the group
    // part faded.
    inGame->OnItemShowChange(false);
    settle(5);
    EXPECT_GT(inGame->bottomGroup->alpha, 0.99f) << "the fade waits 0.3 s";
    settle(40);
    EXPECT_FLOAT_EQ(inGame->bottomGroup->alpha, 0.0f);
    EXPECT_FALSE(inGame->pauseBtn->interactable);
    // In this material 0 is the greyed look and 1 the normal one. The fallback of -1 matches
    // neither, so a missing property fails the check.
    EXPECT_FLOAT_EQ(inGame->pauseImage->OwnMaterial().GetFloat("_Grey", -1.0f), 0.0f);

    inGame->OnItemShowChange(true);
    // Read before any frame runs: showing first puts the column at its hidden place, and the slide
    // starts from there.
    EXPECT_FLOAT_EQ(column->anchoredPosition().x, InGame::rightHiddenX);
    settle(10);
    // The shown position has the smaller x, so a column on its way lies strictly between the two.
    float midway = column->anchoredPosition().x;
    EXPECT_LT(midway, InGame::rightHiddenX);
    EXPECT_GT(midway, InGame::rightShownX);
    settle(30);
    EXPECT_FLOAT_EQ(column->anchoredPosition().x, InGame::rightShownX);
    EXPECT_TRUE(inGame->pauseBtn->interactable);
    EXPECT_FLOAT_EQ(inGame->pauseImage->OwnMaterial().GetFloat("_Grey", -1.0f), 1.0f);
}

TEST_F(InGameTest, PauseStopsThePlayersTurnAndResumeGivesItBack) {
    Begin(Level(GoalType::Normal));
    ASSERT_TRUE(game().IsPlayerTime());
    inGame->pauseBtn->Press();
    ASSERT_EQ(ui().Stack().back(), pause);
    EXPECT_FALSE(game().IsPlayerTime());
    // Calls the handler directly while the popup is already open. The stack must stay at two
    // entries, the level and its pause popup.
    inGame->OnInGamePauseBtnClick();
    EXPECT_EQ(ui().Stack().size(), 2u) << "no second popup while paused";
    pause->OnBackBtnClick();
    settle(20);
    EXPECT_EQ(ui().Stack().back(), inGame);
    EXPECT_TRUE(game().IsPlayerTime());
    // The popup is switched off, not destroyed, so the pointer to it stays usable.
    EXPECT_FALSE(pause->gameObject().activeSelf());
}

// What leaving the level from the pause popup does, by what is at stake.
TEST_F(InGameTest, QuitAndRetryAskFirstOnlyWhenAGoalOrALifeIsAtStake) {
    struct Case {
        const char* name;
        bool potFirst;  // a goal is done
        bool dryFirst;  // a shot was played: the life is taken
        bool reward;    // unlimited lives: no life at stake
        bool retry;
        bool confirms;
    };
    // A finished goal always asks, even with unlimited lives. A played shot asks only when it cost
    // a life, so the last case retries at once.
    const Case cases[] = {
        {"exit, nothing at stake", false, false, false, false, false},
        {"retry, nothing at stake", false, false, false, true, false},
        {"exit, life at stake", false, true, false, false, true},
        {"retry, life at stake", false, true, false, true, true},
        {"exit, goal done, unlimited lives", true, false, true, false, true},
        {"retry, goal done, unlimited lives", true, false, true, true, true},
        {"retry, a shot under unlimited lives", false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player = std::make_unique<ShotPlayer>();
        Begin(Level(GoalType::Normal));
        // The reward end is static and outlives the case, so it is either set an hour ahead or
        // cleared to 0. It must be set before the shots, because playing one is what takes the
        // life.
        ApplicationModel::LifeRewardEnd = c.reward ? ApplicationModel::Current() + 3600 : 0;
        if (c.potFirst) Play(Pot(1, kRightSide, 0.8f));
        if (c.dryFirst) Play(Dry());
        // Confirms the setup before the popup is opened: true only for the two cases in which a
        // shot was played with limited lives.
        ASSERT_EQ(game().NeedReduceLife(), c.dryFirst && !c.reward);
        int32_t attemptsJudged = game().JudgedShots();

        inGame->OnInGamePauseBtnClick();
        ASSERT_EQ(ui().Stack().back(), pause);
        if (c.retry)
            pause->OnRetryBtnClick();
        else
            pause->OnExitBtnClick();
        settle(20);

        EXPECT_EQ(confirm->gameObject().activeSelf(), c.confirms);
        EXPECT_FALSE(pause->gameObject().activeSelf()) << "the popup is gone either way";
        if (c.confirms) {
            // The confirmation is shared by both ways out, and the type tells them apart: 1 for
            // retry, 0 for exit.
            EXPECT_EQ(ui().QuitType(), c.retry ? 1 : 0);
            EXPECT_EQ(ui().Stack().back(), confirm);
            EXPECT_FALSE(menu->gameObject().activeSelf());
        } else if (c.retry) {
            EXPECT_FALSE(menu->gameObject().activeSelf());
            ASSERT_TRUE(player->WaitForTurn()) << "a new attempt at once";
            EXPECT_EQ(game().JudgedShots(), 0) << attemptsJudged;
            // In the last case a shot had already been used, so a full count of 4 shows that the
            // attempt really began again.
            EXPECT_EQ(game().CueRest(), level.cueNumber);
        } else {
            EXPECT_EQ(ui().Stack().back(), menu) << "straight back to the menu";
            EXPECT_EQ(game().State(), GameState::Init);
        }
    }
}

TEST_F(InGameTest, PropButtonLockedOutOfStockAndInUse) {
    // Level 1: every prop is still locked.
    Begin(Level(GoalType::Normal, 1));
    PropButton* back = propButton(LevelStep::PropBack);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->IsUnlock());
    EXPECT_TRUE(back->lockGo->activeSelf());
    EXPECT_FALSE(back->normalGo->activeSelf());
    EXPECT_EQ(back->unLockText->text,
              "lv" + std::to_string(PropManager::Instance()->GetPropUnlockLevel(102)));
    // The handler is called directly, so it is the handler's own lock check that is tested here.
    back->OnPropBtnClick();
    EXPECT_FALSE(supplementOpen()) << "a locked prop does nothing";

    // Level 20: unlocked, one in stock; a press switches it on and greys the button.
    player = std::make_unique<ShotPlayer>();
    Begin(Level(GoalType::Normal, 20));
    PropManager* props = PropManager::Instance();
    PropButton* aim = propButton(LevelStep::PropAim);
    ASSERT_NE(aim, nullptr);
    // Everything below rests on exactly one in stock: one use must empty it.
    ASSERT_EQ(props->GetCurrentPropNumber(LevelStep::PropAim), 1);
    EXPECT_TRUE(aim->IsUnlock());
    EXPECT_TRUE(aim->normalGo->activeSelf());
    EXPECT_FALSE(aim->lockGo->activeSelf());
    EXPECT_EQ(aim->numberText->text, "1");
    aim->OnPropBtnClick();
    EXPECT_TRUE(props->IsPropInUse(LevelStep::PropAim));
    EXPECT_TRUE(aim->IsInUse());
    EXPECT_FALSE(aim->GetComponent<Button>()->interactable);
    EXPECT_FLOAT_EQ(aim->bgImage->OwnMaterial().GetFloat("_Grey", -1.0f), 0.0f);
    EXPECT_EQ(aim->numberText->color, aim->greyColor);
    ASSERT_NE(aim->inUseGo, nullptr);
    EXPECT_TRUE(aim->inUseGo->activeSelf()) << "switched on reads apart from held back";
    // Held back by the rules before the first shot: grey too, but without the in-use mark.
    PropButton* back20 = propButton(LevelStep::PropBack);
    ASSERT_NE(back20, nullptr);
    ASSERT_TRUE(props->IsPropLockUse(LevelStep::PropBack));
    ASSERT_FALSE(props->IsPropInUse(LevelStep::PropBack));
    // The button's IsInUse is wider than the manager's IsPropInUse: it is also true for a prop the
    // rules hold back. Only the in-use mark tells the two apart.
    EXPECT_TRUE(back20->IsInUse());
    EXPECT_FALSE(back20->inUseGo->activeSelf());
    aim->OnPropBtnClick();
    EXPECT_FALSE(supplementOpen()) << "a prop in use ignores the press";

    // The shot pays for it: none left shows the plus, and a press offers more.
    Play(Dry());
    EXPECT_EQ(props->GetCurrentPropNumber(LevelStep::PropAim), 0);
    EXPECT_EQ(aim->numberText->text, PropButton::plusText);
    // The use ends with the shot, so the button is no longer grey. It must stay pressable at zero,
    // since the press is what opens the purchase popup.
    EXPECT_FALSE(aim->IsInUse());
    EXPECT_FALSE(aim->inUseGo->activeSelf());
    EXPECT_TRUE(aim->GetComponent<Button>()->interactable);
    EXPECT_FLOAT_EQ(aim->bgImage->OwnMaterial().GetFloat("_Grey", -1.0f), 1.0f);
    aim->OnPropBtnClick();
    EXPECT_TRUE(supplementOpen()) << "the purchase popup opens over the level, not the home screen";
    // The level screen must still be the bottom of the stack, with the popup on top of it.
    EXPECT_EQ(ui().Stack().front(), inGame);
    EXPECT_EQ(ui().PropId(), LevelStep::PropAim);
    // With none left, the press offers a purchase and does not switch the prop on.
    EXPECT_FALSE(props->IsPropInUse(LevelStep::PropAim));
    ui().PopUI();

    // Bought: the count comes back through the prop-count channel.
    props->AddPropNumber(LevelStep::PropAim, 2, "test");
    // No frame runs after the purchase, so the label must change during the call itself.
    EXPECT_EQ(aim->numberText->text, "2");
}

TEST(AimReadoutFormat, OneDecimalOnTheCompass) {
    // Angles are brought into the range from 0 up to 360, and a value that rounds up to the full
    // circle reads as zero: -90 gives 270.0, 720.5 gives 0.5, and 359.96 would round to 360.0 but
    // shows 0.0.
    struct Case {
        float degrees;
        const char* text;
    } cases[] = {{0.0f, "0.0\u00B0"},    {12.34f, "12.3\u00B0"},  {45.06f, "45.1\u00B0"},
                 {359.96f, "0.0\u00B0"}, {-90.0f, "270.0\u00B0"}, {720.5f, "0.5\u00B0"}};
    for (const Case& c : cases) EXPECT_EQ(AimReadout::Format(c.degrees), c.text) << c.degrees;
}

// With the precise aim on, the heading shows above the wheel while the player turns it, follows
// the cue, and goes a moment after the finger leaves; without it, it never shows.
TEST_F(InGameTest, TheAimReadoutShowsTheHeadingWhileTheWheelTurns) {
    Begin(Level(GoalType::Normal));
    AimReadout* readout = inGame->gameObject().GetComponentInChildren<AimReadout>(true);
    ASSERT_NE(readout, nullptr);
    ASSERT_TRUE(readout->wheel && readout->plate && readout->label);
    CueController* cue = CueController::Instance();
    ASSERT_NE(cue, nullptr);
    auto* rect = readout->wheel->gameObject().GetComponent<RectTransform>();
    // Input works in screen coordinates, so the centre of the wheel is converted from the canvas.
    const glm::vec2 at = rect->canvas()->CanvasToScreen(rect->canvasRect().center());
    // One notch in canvas units times the canvas scale gives the finger travel on the screen that
    // turns the wheel by one notch.
    const float notch = DragRotate::notchUnits * rect->canvas()->scaleFactor();
    for (bool precise : {false, true}) {
        SCOPED_TRACE(precise);
        // Static, so it outlives the test; it is set back to false at the end to leave later tests
        // with the plain wheel.
        DragRotate::notched = precise;
        Input::Press(at);
        settle(1);
        // Each position is measured from the start, not from the previous move, so the finger ends
        // six notches to the left. A frame after every move lets the wheel see a drag in steps
        // instead of one jump.
        for (int i = 1; i <= 6; ++i) {
            Input::Move(at - glm::vec2(notch * float(i), 0.0f));
            settle(1);
        }
        EXPECT_EQ(readout->plate->activeSelf(), precise);
        // No frame runs between the last drag step and this check, so the label must already show
        // the heading the cue has now.
        if (precise) EXPECT_EQ(readout->label->text, AimReadout::Format(cue->Yaw()));
        // Released where the last move ended, so that letting go does not turn the wheel any
        // further.
        Input::Release(at - glm::vec2(notch * 6.0f, 0.0f));
        settle(30);
        EXPECT_EQ(readout->plate->activeSelf(), precise) << "held a moment";
        // The plate is still up 30 frames after the release and must be gone by 90. With the plain
        // wheel it is hidden throughout.
        settle(60);
        EXPECT_FALSE(readout->plate->activeSelf());
    }
    DragRotate::notched = false;
}

}  // namespace

// The road from a first launch to the first star reward paid, on a fresh data folder with the
// pointer: the tutorial level won by its shot, then level after level opened from the home
// screen's button and the pre-level popup, each level-complete screen left by its buttons, the
// first tour's box opened and claimed, the star event greeted at its level, the stars flown into
// the card until its first reward level pays; a second launch finds the reward kept. The levels
// after the first are won by the level controller's own win (their shots are other tests' work).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/HomeItemGetAnimation.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/HomeStarCard.h"
#include "game/ui/home/HomeStarFlyAnimation.h"
#include "game/ui/home/HomeTourChangeAnimation.h"
#include "game/ui/home/MainMenu.h"
#include "game/ui/popups/GameBeforePopUp.h"
#include "game/ui/popups/LevelComplete.h"
#include "game/ui/popups/StarEventStartPopUp.h"
#include "tests/fixtures/LaunchOn.h"
#include "tests/support/TutorialInput.h"

namespace {

class RewardRoad : public LaunchedGame {
protected:
    /// The level-complete screen played to its end and left by its next button.
    void LeaveLevelComplete() {
        ASSERT_TRUE(app->RunUntil([&] { return TopIs<LevelComplete>() != nullptr; }, 60 * 6));
        LevelComplete* complete = TopIs<LevelComplete>();
        ASSERT_TRUE(app->RunUntil([&] { return complete->stage >= 2; }, 60 * 3));
        if (complete->stage == 2) {
            app->RunFrames(40);
            Tap(*complete, "Step2/CoinBtn");
        }
        ASSERT_TRUE(app->RunUntil([&] { return complete->stage == 5; }, 60 * 12));
        app->RunFrames(30);
        // The chain may run straight through as the home screen opens.
        for (const auto& info : UIManager::Instance()->uiBaseArry)
            if (auto* m = dynamic_cast<MainMenu*>(info.uiBase)) ends = m->chainEnds;
        Tap(*complete, "NextBtn");
        ASSERT_NE(TopIs<MainMenu>(), nullptr);
    }
    /// The home screen's entry chain played out: every box opened and claimed, the star event's
    /// greeting closed; answers when the level button has had its turn.
    void SettleHome() {
        MainMenu* home = TopIs<MainMenu>();
        ASSERT_NE(home, nullptr);
        for (int step = 0; step < 60; ++step) {
            app->RunFrames(20);
            HomeItemGetAnimation* items = home->homeItemGetAnimation;
            if (auto* greeting = TopIs<StarEventStartPopUp>()) {
                Tap(*greeting, "SafePanel/Fit/Bg/OkBtn");
                continue;
            }
            if (items->gameObject().activeSelf()) {
                if (items->tapBtn->IsInteractable()) {
                    TapAt(*items->tapBtn->gameObject().GetComponent<RectTransform>());
                    ++claims;
                }
                continue;
            }
            const bool busy = home->homeStarFlyAnimation->gameObject().activeSelf() ||
                              home->homeTourChangeAnimation->bgCanvasGroup->gameObject().activeSelf();
            if (!busy && home->chainEnds > ends && TopIs<MainMenu>()) return;
        }
        FAIL() << "the entry chain did not end";
    }
    /// From home: the level button, the pre-level popup's play button, a win.
    void PlayAndWin() {
        MainMenu* home = TopIs<MainMenu>();
        ASSERT_NE(home, nullptr);
        Tap(*home->homePanel, "PlayBtn");
        GameBeforePopUp* before = TopIs<GameBeforePopUp>();
        ASSERT_NE(before, nullptr);
        app->RunFrames(20);
        Tap(*before, "SafePanel/Fit/Bg/PlayBtn");
        GameManager* game = GameManager::Instance();
        // Level 2 explains its panels first: tapped through as a player does.
        app->RunFrames(5);
        if (Tutorial* tutorial = TutorialInput::Overlay();
            tutorial && tutorial->IsShown() && game->LevelData()->id == 2) {
            Tap(*tutorial->descGoLst[0]->GetComponent<RectTransform>(), "Cues/StepBtn");
            Tap(*tutorial->descGoLst[0]->GetComponent<RectTransform>(), "Goal/NextBtn");
        }
        // A prop's lesson may come up first: closed, the turn follows.
        for (int i = 0; i < 3 && !game->IsPlayerTime(); ++i) {
            app->RunUntil(
                [&] {
                    return game->IsPlayerTime() ||
                           (TutorialInput::Overlay() && TutorialInput::Overlay()->IsShown());
                },
                60 * 5);
            if (Tutorial* tutorial = TutorialInput::Overlay(); tutorial && tutorial->IsShown())
                UIManager::Instance()->TutorialHide();
            app->RunFrames(5);
        }
        ASSERT_TRUE(game->IsPlayerTime()) << "level " << game->LevelData()->id;
        game->GameComplete();
    }

    int claims = 0;
    int32_t ends = 0;
};

TEST_F(RewardRoad, FromTheFirstLaunchToTheFirstStarRewardPaidAndKept) {
    // Found by a game of its own: before this one is built.
    const float power = TutorialInput::WinningPower();
    Launch();
    GameManager* game = GameManager::Instance();
    ASSERT_EQ(game->LevelData()->id, 1);
    app->RunFrames(30);
    TutorialInput::Sweep(*app, 8.0f);
    TutorialInput::PullSlider(*app, power);
    ASSERT_TRUE(app->RunUntil([&] { return game->JudgedShots() == 1; }, 60 * 30));
    ASSERT_TRUE(game->IsGoalComplete());
    LeaveLevelComplete();
    SettleHome();

    const EventRewardData first = Data::DataBase::GetStarRewardData(1);
    int32_t coinsBeforeReward = 0;
    for (int level = 2; level < 40 && ApplicationModel::StarEventLevel == 1; ++level) {
        ASSERT_EQ(ApplicationModel::CurrentLevel, level);
        coinsBeforeReward = ApplicationModel::CurrentCoin;
        PlayAndWin();
        if (HasFatalFailure()) return;
        LeaveLevelComplete();
        if (HasFatalFailure()) return;
        SettleHome();
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(ApplicationModel::StarEventLevel, 2) << "the first reward level is paid";
    EXPECT_GE(claims, 3) << "the tour box opened and claimed, the star reward claimed";
    const int32_t leftover = ApplicationModel::CurrentStar;
    EXPECT_LT(leftover, Data::DataBase::GetStarRewardData(2).StarNeed);
    MainMenu* home = TopIs<MainMenu>();
    EXPECT_EQ(home->homePanel->star->CurrentLevel(), 2);
    EXPECT_EQ(home->homePanel->star->CurrentStar(), leftover);
    const int32_t coins = ApplicationModel::CurrentCoin;
    EXPECT_GE(coins, coinsBeforeReward + first.Rewards[0].Number);

    // A second launch reads the same from the store: the reward is neither lost nor paid again.
    const int32_t level = ApplicationModel::CurrentLevel;
    Launch();
    EXPECT_EQ(ApplicationModel::StarEventLevel, 2);
    EXPECT_EQ(ApplicationModel::CurrentStar, leftover);
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins);
    EXPECT_EQ(ApplicationModel::CurrentLevel, level);
    app->RunFrames(120);
    EXPECT_FALSE(TopIs<MainMenu>()->homeItemGetAnimation->gameObject().activeSelf());
}

}  // namespace

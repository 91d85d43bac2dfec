// The game from launch to launch, played with the pointer alone on a fresh data folder: the
// loading screen, the first level won through its tutorial, the level-complete screen, home, the second level
// lost with the revive taken and lost again, the fail popup, play again, lost once more and back home, a look
// at the life popup; then a second launch on the same folder finds the same progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameMain.h"
#include "game/cue/PowerSlider.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/LevelClearAnimation.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/MainMenu.h"
#include "game/ui/popups/GameBeforePopUp.h"
#include "game/ui/popups/GameFailPopUp.h"
#include "game/ui/popups/GameRevivePopUp.h"
#include "game/ui/popups/LevelComplete.h"
#include "game/ui/popups/LifeSupplementPopUp.h"
#include "tests/fixtures/LaunchOn.h"
#include "tests/support/TutorialInput.h"
#include "tests/support/WatchedAds.h"

namespace {

struct Progress {
    int32_t level, life, coin, star;
    int64_t lifeSaveStart;
    bool operator==(const Progress&) const = default;
};

Progress stored() {
    return {ApplicationModel::CurrentLevel, ApplicationModel::CurrentLife, ApplicationModel::CurrentCoin,
            ApplicationModel::CurrentStar, ApplicationModel::LifeSaveStart};
}

class LaunchToLaunch : public LaunchedGame {
protected:
    template <class T>
    bool RunUntilTop(long frames) {
        return app->RunUntil([this] { return TopIs<T>() != nullptr; }, frames);
    }

    /// Pulls the power slider up to `share` of its height, lets go, and waits for the judging.
    void Shoot(float share) {
        GameManager& game = *GameManager::Instance();
        ASSERT_TRUE(app->RunUntil([&] { return game.IsPlayerTime(); }, 60 * 20));
        const int32_t judged = game.JudgedShots();
        PowerSlider* slider = app->scene().FindObjectOfType<PowerSlider>();
        ASSERT_NE(slider, nullptr);
        auto* bar = slider->gameObject().GetComponent<RectTransform>();
        const Rect r = bar->canvasRect();
        const glm::vec2 bottom = bar->canvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + 2.0f});
        const glm::vec2 top = bar->canvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * share});
        Input::Press(bottom);
        app->Frame();
        for (int i = 1; i <= 10; ++i) {
            Input::Move(bottom + (top - bottom) * (static_cast<float>(i) / 10.0f));
            app->Frame();
        }
        Input::Release(top);
        app->Frame();
        ASSERT_TRUE(app->RunUntil([&] { return game.JudgedShots() > judged; }, 60 * 30));
    }

    /// Soft shots until the attempt runs out of cues.
    void LoseAttempt() {
        GameManager& game = *GameManager::Instance();
        for (int shot = 0; shot < 40 && !game.IsReviveOffered() && !game.IsFailed() && !game.IsGoalComplete();
             ++shot)
            Shoot(0.06f);
        ASSERT_FALSE(game.IsGoalComplete()) << "a soft shot won the level";
        // The popup that follows takes presses once its entrance has faded in.
        app->RunFrames(20);
    }
};

TEST_F(LaunchToLaunch, FirstLevelWonSecondLostThenTheSameProgressAfterARestart) {
    const float power = TutorialInput::WinningPower();
    ASSERT_GT(power, Tutorial::shootThreshold);
    Launch();
    // First launch: straight into the first level, where the tutorial teaches the one shot.
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->LevelData(), nullptr);
    EXPECT_EQ(game->LevelData()->id, 1);
    app->RunFrames(30);
    TutorialInput::Sweep(*app, 8.0f);
    TutorialInput::PullSlider(*app, power);
    ASSERT_TRUE(app->RunUntil([&] { return game->JudgedShots() == 1; }, 60 * 30));
    ASSERT_TRUE(game->IsGoalComplete());
    // The level-clear overlay comes first (no stars before the star event), then the screen.
    LevelClearAnimation* overlay = UIItemManager::Instance()->levelClearAnimation;
    ASSERT_TRUE(app->RunUntil([&] { return overlay->gameObject().activeSelf(); }, 60 * 2));
    EXPECT_TRUE(overlay->animator()->IsPlaying(LevelClearAnimation::LevelClear));
    EXPECT_EQ(TopIs<LevelComplete>(), nullptr);
    ASSERT_TRUE(RunUntilTop<LevelComplete>(60 * 4));
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_EQ(game->State(), GameState::Init);
    LevelComplete* complete = TopIs<LevelComplete>();
    EXPECT_EQ(complete->levelText->text, "LEVEL1");
    // The next button comes once the stars are counted; taps before that do nothing.
    Tap(*complete, "NextBtn");
    EXPECT_EQ(TopIs<LevelComplete>(), complete);
    ASSERT_TRUE(app->RunUntil([&] { return complete->stage == 5; }, 60 * 10));
    EXPECT_EQ(complete->starText->text, std::to_string(complete->cueRest + complete->goalComplete));
    app->RunFrames(30);
    Tap(*complete, "NextBtn");

    // Home shows the next level.
    MainMenu* home = TopIs<MainMenu>();
    ASSERT_NE(home, nullptr);
    app->RunFrames(40);
    EXPECT_EQ(home->homePanel->levelText->text, "LEVEL 2");
    EXPECT_EQ(ApplicationModel::CurrentLevel, 2);
    Tap(*home->homePanel, "PlayBtn");
    GameBeforePopUp* before = TopIs<GameBeforePopUp>();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->levelText->text, "LEVEL2");
    app->RunFrames(20);
    Tap(*before, "SafePanel/Fit/Bg/PlayBtn");
    EXPECT_EQ(TopIs<GameBeforePopUp>(), nullptr);
    ASSERT_EQ(game->LevelData()->id, 2);
    // Level 2's panels first: the cues, then the goal.
    Tutorial* tutorial = TutorialInput::Overlay();
    ASSERT_TRUE(tutorial->IsShown());
    app->RunFrames(5);
    Tap(*tutorial->descGoLst[0]->GetComponent<RectTransform>(), "Cues/StepBtn");
    Tap(*tutorial->descGoLst[0]->GetComponent<RectTransform>(), "Goal/NextBtn");
    EXPECT_FALSE(tutorial->IsShown());

    // Out of cues: the revive offer; the free video brings three more cues.
    LoseAttempt();
    GameRevivePopUp* revive = TopIs<GameRevivePopUp>();
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(game->CueRest(), 0);
    Tap(*revive, "SafePanel/Fit/Bg/Inner/Offer/VideoBtn");
    EXPECT_EQ(ads.rewards, 1);
    EXPECT_EQ(TopIs<GameRevivePopUp>(), nullptr);
    EXPECT_EQ(game->CueRest(), 3);
    EXPECT_EQ(ApplicationModel::GetCurrentReviveCount(), 2);

    // Lost again: the fail popup, then play again.
    LoseAttempt();
    GameFailPopUp* fail = TopIs<GameFailPopUp>();
    ASSERT_NE(fail, nullptr) << "the revive is offered once per attempt";
    app->RunFrames(20);
    Tap(*fail, "SafePanel/Fit/Bg/RetryBtn");
    EXPECT_EQ(TopIs<GameFailPopUp>(), nullptr);
    EXPECT_FALSE(game->IsFailed());
    EXPECT_EQ(game->CueRest(), game->LevelData()->cueNumber);

    // The retry lost too: the revive refused twice (warning, then give up), the fail popup, home.
    LoseAttempt();
    revive = TopIs<GameRevivePopUp>();
    ASSERT_NE(revive, nullptr);
    Tap(*revive, "SafePanel/Fit/Bg/CloseBtn");
    EXPECT_EQ(revive->step, 1);
    EXPECT_EQ(TopIs<GameRevivePopUp>(), revive) << "the first close only warns";
    app->RunFrames(60);
    Tap(*revive, "SafePanel/Fit/Bg/CloseBtn");
    fail = TopIs<GameFailPopUp>();
    ASSERT_NE(fail, nullptr);
    app->RunFrames(20);
    Tap(*fail, "SafePanel/Fit/Bg/CloseBtn");
    home = TopIs<MainMenu>();
    ASSERT_NE(home, nullptr);
    app->RunFrames(60);
    EXPECT_EQ(home->homePanel->levelText->text, "LEVEL 2");
    // The life counter opens the life popup with the same clock; its close button goes back.
    Tap(*home, "SafePanel/TopBar/Lives");
    LifeSupplementPopUp* lifePopup = TopIs<LifeSupplementPopUp>();
    ASSERT_NE(lifePopup, nullptr);
    // Both tick once a second, each in its own frame: they agree once both have ticked.
    app->RunFrames(30);
    EXPECT_TRUE(app->RunUntil([&] { return lifePopup->freshTimeText->text == home->lifeTimeText->text; }, 90))
        << lifePopup->freshTimeText->text << " / " << home->lifeTimeText->text;
    Tap(*lifePopup, "SafePanel/Fit/Bg/CloseBtn");
    EXPECT_EQ(TopIs<MainMenu>(), home);
    app->RunFrames(30);
    const Progress before_restart = stored();
    const std::string lives = home->lifeText->text;
    EXPECT_EQ(before_restart.level, 2);
    EXPECT_LT(before_restart.life, 5) << "two attempts at level 2 cost two lives";
    EXPECT_GT(before_restart.lifeSaveStart, 0) << "the refill clock runs";

    // A second program start finds the same progress and opens on the home screen. The store
    // keeps the refill start as a float, so it comes back rounded to 128 s; a start rounded up
    // past now begins again now.
    const int64_t restartNow = Time::UtcNow();
    const int64_t rounded = static_cast<int64_t>(static_cast<float>(before_restart.lifeSaveStart));
    Launch();
    Progress after = stored();
    EXPECT_EQ(after.lifeSaveStart, std::min(rounded, restartNow));
    after.lifeSaveStart = before_restart.lifeSaveStart;
    EXPECT_EQ(after, before_restart);
    home = TopIs<MainMenu>();
    ASSERT_NE(home, nullptr);
    app->RunFrames(60);
    EXPECT_EQ(home->homePanel->levelText->text, "LEVEL 2");
    EXPECT_EQ(home->lifeText->text, lives);
    EXPECT_EQ(home->coinText->text, std::to_string(before_restart.coin));
    EXPECT_EQ(home->starText->text, std::to_string(before_restart.star));
}

}  // namespace

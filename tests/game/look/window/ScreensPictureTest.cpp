// The screens around a level as the player sees them at 405x720: the loading screen, the home
// screen, the pre-level popup, the level-clear overlay, the level-complete screen with its stars
// and coins in flight, the quit confirmation, the fail popup, the star event start popup and the
// life popup, each saved as a picture and checked where its main button, bar or picture must be.
// Skipped without a display.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameMain.h"
#include "game/level/GameManager.h"
#include "game/level/ShotPlayer.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeCalculater.h"
#include "game/ui/HeadCoin.h"
#include "game/ui/LevelClearAnimation.h"
#include "game/ui/PreLoading.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/HomeTourChangeAnimation.h"
#include "game/ui/home/MainMenu.h"
#include "game/ui/popups/GameBeforePopUp.h"
#include "game/ui/popups/GameFailPopUp.h"
#include "game/ui/popups/LevelComplete.h"
#include "game/ui/popups/LifeSupplementPopUp.h"
#include "game/ui/popups/QuitConfirmPopUp.h"
#include "game/ui/popups/StarEventStartPopUp.h"
#include "tests/fixtures/WindowGame.h"

namespace {

const Phone phone{"9x16", 405, 720, {}};

class ScreensPicture : public WindowGame {
protected:
    // The pictures of every test stay side by side (each overwrites its own); each test plays on
    // a fresh data folder of its own.
    ScreensPicture() : WindowGame("screens") {}

    /// Saves the frame as `name`.png and answers the colour inside `rect` near its top edge.
    glm::ivec3 Shot(const char* name, const RectTransform& rect) {
        WindowGame::Shot(name);
        // Above the centre, clear of a button's label.
        const Rect r = rect.canvasRect();
        return Pixel(name, *rect.canvas(), {r.x + r.width * 0.5f, r.y + r.height * 0.9f});
    }

    /// The colour of the last saved picture `name` at a canvas point.
    glm::ivec3 Pixel(const char* name, const Canvas& canvas, glm::vec2 canvasPoint) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(Read(name, rgba, w, h));
        const glm::vec2 p = canvas.CanvasToScreen(canvasPoint);
        const size_t i = (size_t(h - 1 - int(p.y)) * w + int(p.x)) * 4;
        if (rgba.size() < i + 3) return {};
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    /// A fresh player on the home screen at level `level`.
    void LaunchToHome(int32_t level) {
        Open(phone, false);
        if (HasFatalFailure()) return;
        ApplicationModel::Tutorial1Finish();
        ApplicationModel::SetLevel(level);
        GameOptions options;
        options.startup = true;
        Build(options);
        if (HasFatalFailure()) return;
        PastLoading();
    }

    static RectTransform& RectOf(const Component& root, const char* path) {
        Transform* t = root.gameObject().transform().Find(path);
        return *t->gameObject().GetComponent<RectTransform>();
    }

    static void ExpectNear(glm::ivec3 got, Color want, const char* what) {
        const glm::ivec3 w(glm::vec3(want) * 255.0f);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], w[k], 40) << what << " channel " << k;
    }
};

TEST_F(ScreensPicture, LoadingHomePreLevelCompleteFailStarEventAndLives) {
    ASSERT_NO_FATAL_FAILURE(Open(phone, false));
    ASSERT_FALSE(HasFatalFailure());
    // A returning player, past the tutorials: the start ends on the home screen.
    ShotPlayer::FinishTutorials();
    GameOptions options;
    options.startup = true;
    ASSERT_NO_FATAL_FAILURE(Build(options));
    ASSERT_FALSE(HasFatalFailure());
    Settle(0.8);
    PreLoading* loading = app->scene().FindObjectOfType<PreLoading>();
    ASSERT_NE(loading, nullptr);
    ExpectNear(Shot("loading", RectOf(*loading, "Screen/Track/Fill")), UIKit::gold, "loading bar");

    ASSERT_NO_FATAL_FAILURE(PastLoading());
    ASSERT_FALSE(HasFatalFailure());
    UIManager* ui = UIManager::Instance();
    auto* home = dynamic_cast<MainMenu*>(ui->Stack().back());
    ASSERT_NE(home, nullptr);
    ExpectNear(Shot("home", RectOf(*home->homePanel, "PlayBtn/Face")), UIKit::green, "level button");

    home->homePanel->OnGameStartBtnClick();
    Settle(0.8);
    auto* before = dynamic_cast<GameBeforePopUp*>(ui->Stack().back());
    ASSERT_NE(before, nullptr);
    ExpectNear(Shot("prelevel", RectOf(*before, "SafePanel/Fit/Bg/PlayBtn/Face")), UIKit::green,
               "play button");

    before->OnGameStartBtnClick();
    Settle(0.8);
    GameManager* game = GameManager::Instance();
    game->GameComplete();
    // The level-clear overlay plays before the screen opens.
    ASSERT_TRUE(
        app->RunUntil([&] { return dynamic_cast<LevelComplete*>(ui->Stack().back()) != nullptr; }, 60 * 600));
    auto* complete = dynamic_cast<LevelComplete*>(ui->Stack().back());
    // Stars on their way from the cues-left label to the total.
    ASSERT_TRUE(app->RunUntil([&] { return complete->stage == 4; }, 60 * 600));
    Settle(0.45);
    ASSERT_GT(complete->step4Go->transform().childCount(), 0);
    Transform* star =
        complete->step4Go->transform().GetChild(complete->step4Go->transform().childCount() - 1);
    Shot("starflight", RectOf(*complete, "Step3"));
    const glm::ivec3 starColour = Pixel("starflight", *complete->starText->canvas(),
                                        star->gameObject().GetComponent<RectTransform>()->canvasPosition());
    EXPECT_GT(starColour.r, 170) << "a star is drawn where it flies";
    EXPECT_LT(starColour.b, 150);
    ASSERT_TRUE(app->RunUntil([&] { return complete->stage == 5; }, 60 * 600));
    Settle(0.8);
    ExpectNear(Shot("complete", RectOf(*complete, "NextBtn/Face")), UIKit::green, "next button");

    complete->OnNextBtnClick();
    Settle(0.8);
    home->homePanel->OnGameStartBtnClick();
    Settle(0.3);
    dynamic_cast<GameBeforePopUp*>(ui->Stack().back())->OnGameStartBtnClick();
    Settle(0.8);
    // One soft shot puts a life at stake; restarting then asks first.
    ASSERT_TRUE(app->RunUntil([&] { return game->IsPlayerTime(); }, 600));
    game->StepStart(0.2f);
    ASSERT_TRUE(app->RunUntil([&] { return game->JudgedShots() > 0 && game->IsPlayerTime(); }, 60 * 60));
    ui->ShowQuitConfirmPop(1);
    Settle(0.8);
    auto* confirm = dynamic_cast<QuitConfirmPopUp*>(ui->Stack().back());
    ASSERT_NE(confirm, nullptr);
    ExpectNear(Shot("quit_confirm", RectOf(*confirm, "SafePanel/Fit/Bg/QuitBtn/Face")), UIKit::red,
               "restart button");
    confirm->OnBackBtnClick();
    Settle(0.5);
    game->GameFailed();
    Settle(0.8);
    auto* fail = dynamic_cast<GameFailPopUp*>(ui->Stack().back());
    ASSERT_NE(fail, nullptr);
    ExpectNear(Shot("fail", RectOf(*fail, "SafePanel/Fit/Bg/RetryBtn/Face")), UIKit::green, "retry button");

    // Back home at the level that unlocks the star event, whose first period has not begun: the
    // home screen starts it and says so.
    ApplicationModel::SetLevel(Data::DataBase::StarUnlockLevel);
    // The jump passes no tour's end: the tour strip stands at the new level too.
    home->homeTourChangeAnimation->levelId = Data::DataBase::StarUnlockLevel;
    fail->OnBackBtnClick();
    ASSERT_TRUE(app->RunUntil(
        [&] { return dynamic_cast<StarEventStartPopUp*>(ui->Stack().back()) != nullptr; }, 600));
    Settle(0.8);
    auto* start = dynamic_cast<StarEventStartPopUp*>(ui->Stack().back());
    ExpectNear(Shot("star_event", RectOf(*start, "SafePanel/Fit/Bg/OkBtn/Face")), UIKit::green, "go button");

    // At full lives the refill would buy nothing: its face is grey and it takes no press.
    start->OnBackBtnClick();
    Settle(0.5);
    ApplicationModel::SaveLifeStatus(Data::DataBase::MaxLife, ApplicationModel::Current());
    home->OnLifeSuplymentBtnClick();
    Settle(0.8);
    auto* full = dynamic_cast<LifeSupplementPopUp*>(ui->Stack().back());
    ASSERT_NE(full, nullptr);
    const glm::ivec3 greyFace = Shot("life_full", RectOf(*full, "SafePanel/Fit/Bg/CoinBtn/Face"));
    EXPECT_LT(std::abs(greyFace.g - greyFace.r), 20) << "refill face is grey at full lives";
    EXPECT_LT(std::abs(greyFace.g - greyFace.b), 20) << "refill face is grey at full lives";
    EXPECT_FALSE(full->coinBtn->interactable);
    full->OnBackBtnClick();
    Settle(0.5);

    // The life popup from the life counter, with the refill clock running.
    ApplicationModel::SaveLifeStatus(2, ApplicationModel::Current() - 100);
    home->OnLifeSuplymentBtnClick();
    Settle(0.8);
    auto* lives = dynamic_cast<LifeSupplementPopUp*>(ui->Stack().back());
    ASSERT_NE(lives, nullptr);
    ExpectNear(Shot("life", RectOf(*lives, "SafePanel/Fit/Bg/CoinBtn/Face")), UIKit::green, "refill button");

    // With unlimited lives: the infinity sign, on the popup and on the counter beneath.
    lives->OnBackBtnClick();
    Settle(0.5);
    LifeCalculater::AddLifeRewardEnd(3600);
    home->OnLifeSuplymentBtnClick();
    Settle(0.8);
    ExpectNear(Shot("life_unlimited", RectOf(*lives, "SafePanel/Fit/Bg/CoinBtn/Face")), UIKit::green,
               "refill button");
}

TEST_F(ScreensPicture, LevelClearOverlayAndCoinsInFlight) {
    // A hard level past the star event's unlock: the overlay counts stars, the screen pays coins.
    ASSERT_NO_FATAL_FAILURE(LaunchToHome(40));
    UIManager* ui = UIManager::Instance();
    // The star event starts on this first visit past its unlock.
    if (auto* start = dynamic_cast<StarEventStartPopUp*>(ui->Stack().back())) {
        start->OnBackBtnClick();
        Settle(0.5);
    }
    auto* home = dynamic_cast<MainMenu*>(ui->Stack().back());
    ASSERT_NE(home, nullptr);
    home->homePanel->OnGameStartBtnClick();
    Settle(0.5);
    dynamic_cast<GameBeforePopUp*>(ui->Stack().back())->OnGameStartBtnClick();
    Settle(0.8);
    GameManager* game = GameManager::Instance();
    ASSERT_EQ(game->LevelData()->id, 40);
    const int32_t stars = game->GetStarCount();
    game->GameComplete();
    // The stars are counted 1.1 s to 1.5 s after the overlay comes up, half a second in.
    Settle(2.2);
    LevelClearAnimation* overlay = UIItemManager::Instance()->levelClearAnimation;
    ASSERT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_EQ(overlay->starText->text, std::to_string(stars));
    RectTransform& face = RectOf(*overlay, "Banner/Face");
    Shot("levelclear", face);
    const glm::vec2 faceLow = face.canvasPosition() + glm::vec2(0.0f, -95.0f);
    ExpectNear(Pixel("levelclear", *face.canvas(), faceLow), UIKit::gold, "banner");

    ASSERT_TRUE(
        app->RunUntil([&] { return dynamic_cast<LevelComplete*>(ui->Stack().back()) != nullptr; }, 60 * 600));
    auto* complete = dynamic_cast<LevelComplete*>(ui->Stack().back());
    ASSERT_TRUE(app->RunUntil([&] { return complete->stage == 2 && complete->canvasGroup()->interactable; },
                              60 * 600));
    Settle(0.4);
    const int32_t before = complete->headCoin->Current();
    complete->OnCoinGetClick(false);
    // Past the bounce, on the way to the counter.
    Settle(1.9);
    Transform* coin = nullptr;
    for (int i = 0; i < complete->transform().childCount() && !coin; ++i) {
        Transform* child = complete->transform().GetChild(i);
        if (child->gameObject().name() == "Coin" && child->gameObject().activeSelf()) coin = child;
    }
    ASSERT_NE(coin, nullptr) << "coins are in the air";
    const glm::vec2 at = coin->gameObject().GetComponent<RectTransform>()->canvasPosition();
    Shot("coinflight", RectOf(*complete, "Step2"));
    const glm::ivec3 gold = Pixel("coinflight", *face.canvas(), at);
    EXPECT_GT(gold.r, 170) << "a coin is drawn where it flies";
    EXPECT_LT(gold.b, 140);
    ASSERT_TRUE(app->RunUntil([&] { return complete->stage >= 3; }, 60 * 600));
    EXPECT_EQ(complete->headCoin->Current(), before + 10);
    EXPECT_EQ(complete->headCoin->coinText->text, std::to_string(before + 10));

    // Home again, a life gained: the heart rises over the dimmed screen before it flies home.
    ASSERT_TRUE(app->RunUntil([&] { return complete->stage == 5; }, 60 * 600));
    complete->OnNextBtnClick();
    Settle(0.8);
    if (auto* start = dynamic_cast<StarEventStartPopUp*>(ui->Stack().back())) {
        start->OnBackBtnClick();
        Settle(0.5);
    }
    UIItemManager* items = UIItemManager::Instance();
    // Canvas points run from the bottom-left corner: the heart rises below the middle.
    items->ShowHeartGet(1, face.canvas()->size() * glm::vec2(0.5f, 0.4f));
    Settle(0.55);
    Shot("heartget", *items->heartGroup);
    const glm::vec2 heart = items->heartGroup->canvasPosition();
    const glm::ivec3 red = Pixel("heartget", *face.canvas(), heart);
    EXPECT_GT(red.r, 170) << "the heart is drawn";
    EXPECT_LT(red.g, 120);
}

}  // namespace

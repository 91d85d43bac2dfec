// The end screens and the loading bar against the rules a player meets: the bar's pace, the coin
// reward of hard levels (once per visit, the ad claim only with an ad), the revive's coin price
// and its warning stage, and the retry without a life opening the life popup.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/ShotPlayer.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/LifeCalculater.h"
#include "game/progress/MobileServices.h"
#include "game/ui/HeadCoin.h"
#include "game/ui/InGame.h"
#include "game/ui/InGameSettingPopUp.h"
#include "game/ui/PreLoading.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/MainMenu.h"
#include "game/ui/popups/GameFailPopUp.h"
#include "game/ui/popups/GameRevivePopUp.h"
#include "game/ui/popups/LevelComplete.h"
#include "game/ui/popups/LifeSupplementPopUp.h"
#include "game/ui/popups/QuitConfirmPopUp.h"
#include "game/ui/popups/ShopPopUp.h"
#include "tests/support/WatchedAds.h"

namespace {

TEST(PreLoadingBar, FillsSteadilyThenFollowsTheRealProgress) {
    struct Case {
        float elapsed, real, current, want;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},         {1.2f, 0.0f, 0.4f, 0.5f},    // steady whatever the real work
        {2.2f, 0.3f, 0.9f, 0.9f},                                      // slow work holds the bar at 0.9
        {2.2f, 0.97f, 0.9f, 2.2f / 2.4f}, {3.0f, 1.0f, 0.92f, 0.99f},  // never full before the end
        {3.0f, 0.5f, 0.96f, 0.96f},                                    // past 0.95 it stays
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PreLoading::BarValue(c.elapsed, c.real, c.current), c.want)
            << c.elapsed << " " << c.real;
}

LevelData Level(LevelType type) {
    LevelData level;
    level.id = 30;
    level.tableId = 1;
    level.cueNumber = 2;
    level.levelType = type;
    level.goalType = GoalType::Normal;
    level.firstGoalPocketId = -1;
    BillardInitData cue;
    cue.positionArray = {0.0f, 0.0f, -0.6f};
    cue.targetArray = {0.0f, 0.0f, 1.0f};
    level.cueBillardData = cue;
    BillardInitData goal;
    goal.number = 3;
    goal.positionArray = {0.0f, 0.0f, 0.5f};
    goal.targetArray = {0.0f, 0.0f, 1.0f};
    BillardGroupData g;
    g.initDatas = {goal};
    level.goalGroupDatas.push_back(g);
    return level;
}

class EndScreens : public ::testing::Test {
protected:
    void Begin(LevelType type) {
        level = Level(type);
        player.withScreens = true;
        std::string error;
        ASSERT_TRUE(player.Start(level, error)) << error;
    }
    template <class T>
    T* Top() {
        UIManager* ui = UIManager::Instance();
        return ui && !ui->Stack().empty() ? dynamic_cast<T*>(ui->Stack().back()) : nullptr;
    }
    LevelComplete* Won() {
        player.game().GameComplete();
        // The level-clear overlay plays first.
        player.app().RunUntil([&] { return Top<LevelComplete>() != nullptr; }, 60 * 4);
        LevelComplete* screen = Top<LevelComplete>();
        EXPECT_NE(screen, nullptr);
        if (screen) player.app().RunUntil([&] { return screen->stage >= 2; }, 120);
        return screen;
    }
    void RunOutOfCues() {
        ShotPlayer::Shot dry;
        dry.aim = 180.0f;
        dry.power = 0.2f;
        ShotPlayer::ShotResult result;
        std::string error;
        while (!player.AttemptOver()) ASSERT_TRUE(player.Play(dry, result, error)) << error;
        player.app().RunFrames(5);
    }
    void TearDown() override { ZELQADManager::SetInstance(nullptr); }

    LevelData level;
    ShotPlayer player;
};

TEST_F(EndScreens, HardLevelCoinsAreClaimedOnceAndTheAdClaimNeedsAnAd) {
    Begin(LevelType::Hard);
    LevelComplete* screen = Won();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->stage, 2);
    EXPECT_EQ(screen->coinText->text, "+10");
    const int32_t coins = ApplicationModel::CurrentCoin;
    EXPECT_EQ(screen->headCoin->Current(), coins);
    screen->OnCoinGetClick(true);  // no broker: no ad, nothing happens
    EXPECT_FALSE(screen->isCoinGot);
    screen->OnCoinGetClick(false);
    screen->OnCoinGetClick(false);
    screen->OnCoinGetClick(true);
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 10);
    // The coins fly into the counter, which counts up as they land; then the stars follow.
    player.app().RunFrames(60);
    EXPECT_EQ(screen->stage, 2);
    EXPECT_EQ(screen->headCoin->Current(), coins);
    ASSERT_TRUE(player.app().RunUntil([&] { return screen->stage == 3; }, 60 * 4));
    EXPECT_EQ(screen->headCoin->Current(), coins + 10);
    EXPECT_FALSE(screen->step2Go->activeSelf());
    ASSERT_TRUE(player.app().RunUntil([&] { return screen->stage == 5; }, 60 * 10));
}

TEST_F(EndScreens, VeryHardAdClaimAtThreeTimesPaysFortyFive) {
    static WatchedAds ads;
    ZELQADManager::SetInstance(&ads);
    Begin(LevelType::VeryHard);
    LevelComplete* screen = Won();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->coinText->text, "+15");
    // The ad button takes presses once the screen has faded in.
    ASSERT_TRUE(player.app().RunUntil([&] { return screen->canvasGroup()->interactable; }, 120));
    const int32_t coins = ApplicationModel::CurrentCoin;
    screen->OnClaimMultiChange(3);
    screen->OnCoinGetClick(true);
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 45);
    EXPECT_EQ(screen->multiText->text, "x3");
}

TEST_F(EndScreens, NormalLevelSkipsTheCoinsAndCountsEveryStar) {
    Begin(LevelType::Normal);
    LevelComplete* screen = Won();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->stage, 2);
    // One star flies out for each cue left and each goal done, and lands on the total.
    ASSERT_TRUE(player.app().RunUntil([&] { return screen->stage == 4; }, 60 * 10));
    const int32_t stars = screen->cueRest + screen->goalComplete;
    ASSERT_GT(stars, 0);
    EXPECT_EQ(screen->step4Go->transform().childCount(), stars);
    const glm::vec2 cueLabel = screen->cueRestText->rectTransform()->canvasPosition();
    for (int i = 0; i < stars; ++i) {
        auto* star = screen->step4Go->transform().GetChild(i)->gameObject().GetComponent<RectTransform>();
        EXPECT_LT(glm::distance(star->canvasPosition(), cueLabel), 1.0f)
            << "stars leave from the cues-left label";
    }
    ASSERT_TRUE(player.app().RunUntil([&] { return screen->stage == 5; }, 60 * 10));
    player.app().RunFrames(1);
    EXPECT_EQ(screen->step4Go->transform().childCount(), 0) << "every star landed";
    EXPECT_EQ(screen->starText->text, std::to_string(screen->cueRest + screen->goalComplete));
    EXPECT_EQ(screen->cueRestText->text, "0");
    EXPECT_EQ(screen->completeText->text, "0");
}

TEST_F(EndScreens, NormalLevelStarTotalComesAtPointEightSecondsBeforeTheFadeIn) {
    Begin(LevelType::Normal);
    player.game().GameComplete();
    ASSERT_TRUE(player.app().RunUntil([&] { return Top<LevelComplete>() != nullptr; }, 60 * 4));
    LevelComplete* screen = Top<LevelComplete>();
    int frames = 0;
    while (screen->stage < 3 && frames < 180) {
        player.app().RunFrames(1);
        ++frames;
    }
    // 0.8 s is 48 frames; the fade-in only begins at 1.2 s.
    EXPECT_GE(frames, 47);
    EXPECT_LE(frames, 50);
    EXPECT_EQ(screen->stage, 3);
    EXPECT_TRUE(screen->step3Go->activeSelf());
    EXPECT_FLOAT_EQ(screen->canvasGroup()->alpha, 0.0f);
    EXPECT_FALSE(screen->canvasGroup()->interactable);
    // The fade-in still ends at 1.5 s and leaves the screen interactable, whatever the stage.
    ASSERT_TRUE(player.app().RunUntil([&] { return screen->canvasGroup()->alpha == 1.0f; }, 60));
    EXPECT_TRUE(screen->canvasGroup()->interactable);
    EXPECT_EQ(screen->stage, 3);
}

TEST_F(EndScreens, ReviveForCoinsOnlyWhenTheyAreThere) {
    Begin(LevelType::Normal);
    RunOutOfCues();
    GameRevivePopUp* revive = Top<GameRevivePopUp>();
    ASSERT_NE(revive, nullptr);
    ApplicationModel::CurrentCoin = 149;
    revive->OnCoinBtnClick();
    // Too few coins: the shop opens over the offer, and closing it returns there.
    EXPECT_NE(Top<ShopPopUp>(), nullptr);
    EXPECT_EQ(UIManager::Instance()->ShopOrigin(), "revive");
    EXPECT_EQ(player.game().CueRest(), 0);
    UIManager::Instance()->PopUI();
    EXPECT_EQ(Top<GameRevivePopUp>(), revive);
    ApplicationModel::AddCoin(1);
    revive->OnCoinBtnClick();
    EXPECT_EQ(Top<GameRevivePopUp>(), nullptr);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 0);
    EXPECT_EQ(player.game().CueRest(), 3);
}

TEST_F(EndScreens, NothingToLoseSkipsTheWarningAndNoLifeOpensTheLifePopup) {
    Begin(LevelType::Normal);
    RunOutOfCues();
    GameRevivePopUp* revive = Top<GameRevivePopUp>();
    ASSERT_NE(revive, nullptr);
    // Unlimited lives and no goal done: the first close already ends the attempt.
    LifeCalculater::AddLifeRewardEnd(3600);
    revive->OnEnter();
    EXPECT_EQ(revive->step, 1);
    revive->OnBackBtnClick();
    GameFailPopUp* fail = Top<GameFailPopUp>();
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(player.game().IsFailed());
    // No unlimited lives and none left: retry opens the life popup over the fail popup and
    // starts nothing.
    ApplicationModel::LifeRewardEnd = -1;
    ApplicationModel::CurrentLife = 0;
    ApplicationModel::LifeSaveStart = static_cast<int64_t>(Time::UtcNowSeconds());
    fail->OnGameStartBtnClick();
    EXPECT_NE(Top<LifeSupplementPopUp>(), nullptr);
    EXPECT_EQ(UIManager::Instance()->LifeSupplyOrigin(), "gamebefore");
    const auto& stack = UIManager::Instance()->Stack();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2], fail);
    EXPECT_TRUE(player.game().IsFailed());
    UIManager::Instance()->PopUI();
    fail->OnEnter();
    EXPECT_TRUE(fail->heartGo->activeSelf()) << "the no-life marker";
}

TEST_F(EndScreens, RestartWithALifeAtStakeAsksFirstAndWithoutLivesOpensTheLifePopup) {
    Begin(LevelType::Normal);
    ShotPlayer::Shot dry;
    dry.aim = 180.0f;
    dry.power = 0.2f;
    ShotPlayer::ShotResult result;
    std::string error;
    ASSERT_TRUE(player.Play(dry, result, error)) << error;
    ASSERT_TRUE(player.game().NeedReduceLife());
    UIManager* ui = UIManager::Instance();
    auto* inGame = dynamic_cast<InGame*>(ui->getUiBase(UIType::InGame));
    auto* pause = dynamic_cast<InGameSettingPopUp*>(ui->getUiBase(UIType::InGamePause));
    ASSERT_TRUE(inGame && pause);

    // Restart: the question shows the life at stake and no stars (no goal done yet).
    inGame->OnInGamePauseBtnClick();
    pause->OnRetryBtnClick();
    player.app().RunFrames(20);
    auto* confirm = Top<QuitConfirmPopUp>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->btnText->text, "Restart");
    Transform* rows = confirm->innerTrans->GetChild(0);
    EXPECT_TRUE(rows->GetChild(0)->gameObject().activeSelf()) << "the life row";
    EXPECT_FALSE(rows->GetChild(1)->gameObject().activeSelf()) << "the star row";

    // Without a life to spend the life popup comes first, over the question.
    ApplicationModel::SaveLifeStatus(0, ApplicationModel::Current());
    ApplicationModel::CurrentCoin = 150;
    confirm->OnQuitBtnClick();
    auto* lives = Top<LifeSupplementPopUp>();
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(ui->LifeSupplyOrigin(), "retrypage");
    player.app().RunFrames(20);
    lives->OnCoinBtnClick();
    ASSERT_EQ(Top<QuitConfirmPopUp>(), confirm) << "refilled: back to the question";
    player.app().RunFrames(20);
    confirm->OnQuitBtnClick();
    EXPECT_EQ(Top<InGame>(), inGame);
    ASSERT_TRUE(player.WaitForTurn());
    EXPECT_EQ(player.game().JudgedShots(), 0) << "a new attempt";

    // Quit from the pause popup after a shot: the question, then the home screen.
    ASSERT_TRUE(player.Play(dry, result, error)) << error;
    inGame->OnInGamePauseBtnClick();
    pause->OnExitBtnClick();
    player.app().RunFrames(20);
    confirm = Top<QuitConfirmPopUp>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->btnText->text, "Quit");
    confirm->OnBackBtnClick();
    EXPECT_EQ(Top<InGame>(), inGame) << "back to the level";
    player.app().RunFrames(20);
    inGame->OnInGamePauseBtnClick();
    pause->OnExitBtnClick();
    player.app().RunFrames(20);
    Top<QuitConfirmPopUp>()->OnQuitBtnClick();
    EXPECT_NE(Top<MainMenu>(), nullptr);
    EXPECT_EQ(player.game().State(), GameState::Init);
}

// The turn has come back (the cue is ready to turn) when the restart comes: the new attempt's cue
// must not take a strike before its own hand-over, or that strike is lost and the game hangs.
TEST_F(EndScreens, RestartInTheMiddleOfATurnLetsTheNextShotPlay) {
    Begin(LevelType::Normal);
    ShotPlayer::Shot dry;
    dry.aim = 180.0f;
    dry.power = 0.2f;
    ShotPlayer::ShotResult result;
    std::string error;
    ASSERT_TRUE(player.Play(dry, result, error)) << error;
    ASSERT_TRUE(player.WaitForTurn());
    player.app().RunFrames(40);
    player.game().GameRestart();
    ASSERT_TRUE(player.WaitForTurn());
    EXPECT_TRUE(player.Play(dry, result, error)) << error;
}

TEST(MobileServicesLayer, MailIsEncodedAndOpenedThroughTheRuntime) {
    EXPECT_EQ(MobileServices::Encode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    AppConfig config;
    config.headless = true;
    Application app(config);
    ASSERT_TRUE(app.Open());
    Log::Capture log;
    EXPECT_TRUE(MobileServices::OpenSupportMail("Help me", "line?"));
    EXPECT_TRUE(
        log.Contains("OpenURL mailto:" + MobileServices::supportMail + "?subject=Help%20me&body=line%3F"));
    EXPECT_TRUE(MobileServices::RequestStoreReview());
    EXPECT_TRUE(log.Contains("OpenURL " + MobileServices::storeReviewUrl));
}

}  // namespace

// Without an ad to show, the revive's video offer looks grey (face and label) and cannot be
// pressed; with one it is lit and takes the video.
TEST_F(EndScreens, ReviveVideoOfferIsGreyWithoutAnAd) {
    WatchedAds ads;
    for (bool withAds : {false, true}) {
        ZELQADManager::SetInstance(withAds ? &ads : nullptr);
        Begin(LevelType::Normal);
        RunOutOfCues();
        GameRevivePopUp* revive = Top<GameRevivePopUp>();
        ASSERT_NE(revive, nullptr);
        Button& video = *revive->videoBtn;
        Image* face = video.gameObject().transform().Find("Face")->gameObject().GetComponent<Image>();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(video.interactable, withAds);
        EXPECT_FLOAT_EQ(face->OwnMaterial().GetFloat("_Grey", 1.0f), withAds ? 1.0f : 0.0f);
        Text* label = UIKit::ButtonLabel(video);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->color == Colors::white, withAds);
        revive->OnVideoBtnClick();
        EXPECT_EQ(Top<GameRevivePopUp>() == nullptr, withAds) << (withAds ? "with" : "without") << " an ad";
        EXPECT_EQ(player.game().CueRest(), withAds ? 3 : 0);
    }
}

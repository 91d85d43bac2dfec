// The end screens and the loading bar against the rules a player meets: the bar's pace, the coin
// reward of hard levels (once per visit, the ad claim only with an ad), the revive's coin price
// and its warning stage, and the retry without a life opening the life popup.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/PropManager.h"
#include "game/level/ShotPlayer.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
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
#include "game/ui/popups/LevelAnimComplete.h"
#include "game/ui/popups/LevelComplete.h"
#include "game/ui/popups/LifeSupplementPopUp.h"
#include "game/ui/popups/PropSupplementPopUp.h"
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

// Every event of the catalogue is raised by the game: here the ones of an attempt and its
// popups, each through the screen that raises it. The star level-up comes with the home
// screen's reward chain and settings_change with the settings popup (their own tests);
// web_request and web_response have no caller.
TEST_F(EndScreens, AnAttemptAndItsPopupsRaiseEveryCatalogueEvent) {
    static WatchedAds ads;
    ZELQADManager::SetInstance(&ads);
    Log::Capture log;
    Begin(LevelType::Hard);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ApplicationModel::CurrentLevel = Data::DataBase::StarUnlockLevel + 10;  // the star event is open
    ApplicationModel::AddCoin(2000);

    // A prop bought in the purchase popup, then used for a shot.
    ui->ShowPropSupplement(101);
    player.app().RunFrames(20);
    ASSERT_NE(Top<PropSupplementPopUp>(), nullptr);
    Top<PropSupplementPopUp>()->OnBuyBtnClick();
    player.app().RunFrames(20);
    ASSERT_NE(Top<InGame>(), nullptr) << "bought, the popup has closed";
    ASSERT_NE(PropManager::Instance(), nullptr);
    PropManager::Instance()->UseProp(101);
    ui->ShowShop("head_coin");
    player.app().RunFrames(20);
    ui->PopUI();
    player.app().RunFrames(20);

    // The cues run out: revived for coins (one revive an attempt), then the attempt is lost.
    RunOutOfCues();
    ASSERT_NE(Top<GameRevivePopUp>(), nullptr);
    Top<GameRevivePopUp>()->OnCoinBtnClick();
    player.app().RunFrames(20);
    ASSERT_EQ(Top<GameRevivePopUp>(), nullptr);
    player.game().GameFailed();
    player.app().RunFrames(30);
    ASSERT_NE(Top<GameFailPopUp>(), nullptr);

    // The life popup over the fail popup: its coin refill and its video.
    ApplicationModel::CurrentLife = 0;
    ui->ShowLifeSupplementPopup(3);
    player.app().RunFrames(20);
    ASSERT_NE(Top<LifeSupplementPopUp>(), nullptr);
    Top<LifeSupplementPopUp>()->OnCoinBtnClick();
    player.app().RunFrames(20);
    ApplicationModel::CurrentLife = 0;
    if (LifeSupplementPopUp* lives = Top<LifeSupplementPopUp>()) {
        lives->OnVideoBtnClick();
        player.app().RunFrames(20);
    }
    while (ui->Stack().size() > 1 && !Top<GameFailPopUp>()) ui->PopUI();
    player.app().RunFrames(20);

    // Again: stars for the star event and coins for a hard level when it is won.
    ASSERT_NE(Top<GameFailPopUp>(), nullptr);
    LifeCalculater::AddLifeRewardEnd(3600);
    Top<GameFailPopUp>()->OnGameStartBtnClick();
    ASSERT_EQ(Top<InGame>(), ui->Stack().back());
    player.app().RunFrames(10);
    // This time revived by a video, then won.
    RunOutOfCues();
    ASSERT_NE(Top<GameRevivePopUp>(), nullptr);
    player.app().RunFrames(15);  // the popup takes presses once its entrance has faded in
    Top<GameRevivePopUp>()->OnVideoBtnClick();
    player.app().RunFrames(20);
    ASSERT_EQ(Top<GameRevivePopUp>(), nullptr);
    LevelComplete* screen = Won();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->stage, 2);
    screen->OnCoinGetClick(false);
    player.app().RunFrames(20);

    std::set<std::string> raised;
    const std::string mark = "UpLoading Event ";
    for (const Log::Line& line : log.Lines())
        if (line.text.starts_with(mark)) raised.insert(line.text.substr(mark.size()));
    auto catalogue = Resources::LoadJson("Data/EventLogList");
    ASSERT_TRUE(catalogue);
    const std::set<std::string> elsewhere = {"event_star_levelup", "settings_change", "web_request",
                                             "web_response"};
    int checked = 0;
    for (const auto& entry : (*catalogue)["eventLogLst"]) {
        const std::string name = entry["EventName"];
        if (elsewhere.count(name)) continue;
        ++checked;
        EXPECT_TRUE(raised.count(name)) << name << " is never raised";
    }
    EXPECT_GE(checked, 15);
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
        player.app().RunFrames(15);  // the popup takes presses once its entrance has faded in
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

namespace {

// The second level-complete screen: one animation by level type, the coin claim that leaves for
// home once the coins have landed, the multiplier standing still while the video plays and running
// again when it fails.
class FailedAds : public WatchedAds {
public:
    void ShowReward(const std::string&, std::function<void(bool)> callback, const std::string&) override {
        ++rewards;
        sawRunning = screen && screen->multiRunning;
        if (callback) callback(false);
    }
    LevelAnimComplete* screen = nullptr;
    bool sawRunning = true;
};

TEST_F(EndScreens, AnimatedVariantPlaysByTypeAndItsClaimLeavesForHome) {
    WatchedAds ads;
    ZELQADManager::SetInstance(&ads);
    player.levelCompleteVariant = 2;
    for (LevelType type : {LevelType::Normal, LevelType::VeryHard}) {
        Begin(type);
        player.game().GameComplete();
        ASSERT_TRUE(player.app().RunUntil([&] { return Top<LevelAnimComplete>() != nullptr; }, 60 * 4));
        LevelAnimComplete* screen = Top<LevelAnimComplete>();
        EXPECT_EQ(Top<LevelComplete>(), nullptr);
        const bool coins = type != LevelType::Normal;
        EXPECT_TRUE(screen->animator->IsPlaying(coins ? LevelAnimComplete::GetCoinsState
                                                      : LevelAnimComplete::CompleteState));
        player.app().RunFrames(30);
        EXPECT_TRUE(screen->canvasGroup()->interactable) << "in after its 0.3 s fade";
        if (!coins) {
            screen->OnCoinGetClick(false);
            EXPECT_FALSE(screen->isCoinGot) << "a Normal level has no coins to claim";
            screen->OnNextBtnClick();
            EXPECT_NE(Top<MainMenu>(), nullptr);
            continue;
        }
        EXPECT_EQ(screen->coinText->text, "+15");
        const int32_t before = ApplicationModel::CurrentCoin;
        // Stopped at 3, the video pays three times the reward, then the screen leaves.
        screen->multiRunning = false;
        screen->OnClaimMultiChange(3);
        screen->OnCoinGetClick(true);
        EXPECT_EQ(ApplicationModel::CurrentCoin, before + 45);
        screen->OnCoinGetClick(false);
        EXPECT_EQ(ApplicationModel::CurrentCoin, before + 45) << "one claim per visit";
        EXPECT_EQ(Top<LevelAnimComplete>(), screen) << "the coins fly first";
        ASSERT_TRUE(player.app().RunUntil([&] { return Top<MainMenu>() != nullptr; }, 60 * 6));
    }
}

TEST_F(EndScreens, AnimatedVariantStopsTheMultiplierForTheVideoAndRunsItAgainWhenItFails) {
    FailedAds ads;
    ZELQADManager::SetInstance(&ads);
    player.levelCompleteVariant = 2;
    Begin(LevelType::Hard);
    player.game().GameComplete();
    ASSERT_TRUE(player.app().RunUntil([&] { return Top<LevelAnimComplete>() != nullptr; }, 60 * 4));
    LevelAnimComplete* screen = Top<LevelAnimComplete>();
    ads.screen = screen;
    player.app().RunFrames(30);
    EXPECT_TRUE(screen->multiRunning);
    const int32_t before = ApplicationModel::CurrentCoin;
    screen->OnCoinGetClick(true);
    EXPECT_EQ(ads.rewards, 1);
    EXPECT_FALSE(ads.sawRunning) << "stopped before the video was asked for";
    EXPECT_TRUE(screen->multiRunning) << "running again after the failed video";
    EXPECT_EQ(ApplicationModel::CurrentCoin, before);
    screen->OnCoinGetClick(false);
    EXPECT_EQ(ApplicationModel::CurrentCoin, before + 10);
}

// Below the star event's level the screen says when stars start counting; from it, it does not.
TEST_F(EndScreens, StarCaptionOnlyBelowTheStarEventLevelAndTheGoalShows) {
    for (int32_t id : {10, 30}) {
        level = Level(LevelType::Normal);
        level.id = id;
        player.withScreens = true;
        std::string error;
        ASSERT_TRUE(player.Start(level, error)) << error;
        LevelComplete* screen = Won();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->starCaption->gameObject().activeSelf(), id < 23) << id;
        EXPECT_EQ(screen->starCaption->text, "Stars count from level 23");
        ASSERT_NE(screen->goalTrans, nullptr);
        EXPECT_TRUE(screen->goalTrans->GetChild(0)->gameObject().activeSelf()) << "any goal ball";
        EXPECT_FALSE(screen->goalTrans->GetChild(2)->gameObject().activeSelf());
    }
}

}  // namespace

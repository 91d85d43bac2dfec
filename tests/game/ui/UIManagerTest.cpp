// The screen stack: pausing and resuming beneath popups, the main screen replaced at the bottom,
// an unregistered type refused, the context popups read, and the ad break without an interstitial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/events/EventManager.h"
#include "game/events/StatisticsController.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialTemplate.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"

namespace {

class StackTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig c;
        c.headless = true;
        app = std::make_unique<Application>(c);
        GameObject* managerObject = app->scene().CreateObject("UIManager");
        managerObject->SetActive(false);
        ui = managerObject->AddComponent<UIManager>();
        for (UIType type : {UIType::MainMenu, UIType::InGame, UIType::LevelFail, UIType::Revive}) {
            GameObject* o = app->scene().CreateObject("Screen");
            o->AddComponent<CanvasGroup>();
            screens.push_back(o->AddComponent<UIBase>());
            ui->uiBaseArry.push_back({type, screens.back()});
        }
        managerObject->SetActive(true);
    }

    UIBase* screen(UIType type) { return ui->getUiBase(type); }
    static bool shown(UIBase* s) { return s->gameObject().activeSelf(); }
    static bool takesInput(UIBase* s) { return s->canvasGroup()->interactable; }

    std::unique_ptr<Application> app;
    UIManager* ui = nullptr;
    std::vector<UIBase*> screens;
};

TEST_F(StackTest, ScreensStartInitialisedAndHidden) {
    for (UIBase* s : screens) {
        EXPECT_TRUE(s->IsInit());
        EXPECT_FALSE(shown(s));
        EXPECT_NE(s->canvasGroup(), nullptr);
    }
}

TEST_F(StackTest, PopupPausesTheScreenBeneathAndPopResumesIt) {
    ui->ShowUI(UIType::InGame);  // on an empty stack it only pushes
    ASSERT_EQ(ui->Stack().size(), 1u);
    UIBase* inGame = screen(UIType::InGame);
    EXPECT_TRUE(shown(inGame));

    ui->ShowPopUp(UIType::LevelFail);
    UIBase* failPopup = screen(UIType::LevelFail);
    EXPECT_TRUE(shown(inGame)) << "a paused screen stays visible";
    EXPECT_FALSE(takesInput(inGame));
    EXPECT_TRUE(shown(failPopup));
    EXPECT_EQ(ui->Stack().back(), failPopup);

    ui->PopUI();
    EXPECT_FALSE(shown(failPopup));
    EXPECT_TRUE(takesInput(inGame));
    ASSERT_EQ(ui->Stack().size(), 1u);

    ui->ShowUI(UIType::MainMenu);  // the main screen is replaced, not stacked
    ASSERT_EQ(ui->Stack().size(), 1u);
    EXPECT_EQ(ui->Stack().front(), screen(UIType::MainMenu));
    EXPECT_FALSE(shown(inGame));

    ui->PopUI();
    ui->PopUI();  // popping an empty stack does nothing
    EXPECT_TRUE(ui->Stack().empty());
}

TEST_F(StackTest, UnregisteredTypeIsRefusedAndTheStackStaysAsItWas) {
    EXPECT_EQ(screen(UIType::ShopPopUp), nullptr);
    EXPECT_FALSE(ui->IsRegistered(UIType::ShopPopUp));
    EXPECT_TRUE(ui->IsRegistered(UIType::Revive));

    ui->ShowUI(UIType::InGame);
    UIBase* inGame = screen(UIType::InGame);
    Log::Capture log;
    // The prop popup is not registered here: the level must stay on screen and take input, and
    // the first registered screen (the home screen) must not come up in its place.
    ui->ShowPropSupplement(100);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "no screen registered for UIType 10"));
    ASSERT_EQ(ui->Stack().size(), 1u);
    EXPECT_EQ(ui->Stack().back(), inGame);
    EXPECT_TRUE(takesInput(inGame));
    EXPECT_FALSE(shown(screen(UIType::MainMenu)));

    // Replacing the main screen by an unregistered one keeps the one in play, and a refused shop
    // reports no page view.
    app->scene().CreateObject("Statistics")->AddComponent<StatisticsController>();
    EventManager* events = app->scene().CreateObject("EventManager")->AddComponent<EventManager>();
    log.Clear();
    events->LogShopPageShow("mainpage");
    ASSERT_TRUE(log.Contains("UpLoading Event game_shop_page_show")) << "the hub reports page views";
    log.Clear();
    ui->ShowUI(UIType::InGamePause);
    ui->ShowShop("head_coin");
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "no screen registered for UIType 7"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "no screen registered for UIType 13"));
    EXPECT_FALSE(log.Contains("UpLoading Event game_shop_page_show"));
    ASSERT_EQ(ui->Stack().size(), 1u);
    EXPECT_EQ(ui->Stack().back(), inGame);
    EXPECT_TRUE(shown(inGame));
    EXPECT_TRUE(takesInput(inGame));
}

TEST_F(StackTest, ContextForThePopups) {
    const std::vector<std::pair<int, std::string>> labels = {{0, "mainpage"},  {1, "gamebefore"},
                                                             {2, "retrypage"}, {3, "failpage"},
                                                             {7, "origin_7"},  {-2, "origin_-2"}};
    for (const auto& [code, label] : labels) {
        ui->ShowLifeSupplementPopup(code);
        EXPECT_EQ(ui->LifeSupplyOrigin(), label) << code;
    }
    ui->ShowQuitConfirmPop(1);
    EXPECT_EQ(ui->QuitType(), 1);
    ui->ShowPropSupplement(101);
    EXPECT_EQ(ui->PropId(), 101);
    ui->ShowShop("head_coin");
    EXPECT_EQ(ui->ShopOrigin(), "head_coin");
}

TEST_F(StackTest, AdBreakWithoutAnInterstitialAnswersFalseAtOnce) {
    GameObject* adbreak = app->scene().CreateObject("AdBreak");
    ui->adbreak = adbreak;
    int calls = 0;
    bool answer = true;
    ui->ShowAdbreak("game_fail", [&](bool shownAd) {
        ++calls;
        answer = shownAd;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(adbreak->activeSelf()) << "nothing was shown or hidden";
    ui->ShowAdbreak("game_quit", nullptr);  // no callback: nothing to call
    app->RunFrames(40);
    EXPECT_EQ(calls, 1);
}

TEST_F(StackTest, TutorialRequestsReachTheOverlay) {
    ui->TutorialShow(2, 1);  // no overlay yet: nothing to forward to
    Tutorial* t = TutorialTemplate::Build(app->scene(), *ui, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->IsShown()) << "hidden until shown";
    ApplicationModel::Tutorial2 = 0;
    ui->TutorialShow(2, 1);
    EXPECT_TRUE(t->IsShown());
    EXPECT_EQ(t->TutorialIndex(), 2);
    ui->TutorialHide();
    EXPECT_FALSE(t->IsShown());
    // No prop manager, so no prop to teach; an unknown kind does nothing.
    ui->TutorialShow(3, 102);
    EXPECT_FALSE(t->IsShown());
    ui->TutorialShow(7, 1);
    EXPECT_FALSE(t->IsShown());
    EXPECT_EQ(t->TutorialIndex(), 3) << "an unknown kind is not even remembered";
}

}  // namespace

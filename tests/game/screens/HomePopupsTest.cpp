// The home screen and the popups around it on a hand-moved clock: the life popup's coin refill and
// its ticking clock, the no-life play buttons opening it, the star event starting again when its
// end has passed, and the tab bar's hop and the background's drift.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameMain.h"
#include "game/events/AnalyticsService.h"
#include "game/events/EventManager.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeCalculater.h"
#include "game/ui/InGame.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/BottomButtonToggle.h"
#include "game/ui/home/BottomButtonToggleGroup.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/MainMenu.h"
#include "game/ui/popups/GameBeforePopUp.h"
#include "game/ui/popups/LifeSupplementPopUp.h"
#include "game/ui/popups/ShopPopUp.h"
#include "game/ui/popups/StarEventStartPopUp.h"
#include "tests/game/screens/HomeFixture.h"
#include "tests/support/WatchedAds.h"

namespace {

// Unlike the Open it hides in the base fixture, this one pops nothing and opens no analytics log.
// A popup that greets the player therefore stays on the stack for the test to find, and a test
// that reads events has to open the log itself. The tests press buttons by calling their handlers
// and then check three things: the saved model, the popup's labels and the UI stack.
class HomeScreen : public HomeFixture {
protected:
    /// The game built and settled on the home screen with `level` current.
    void Open(int32_t level = 3) {
        // The level goes into the model before the game is built, so the home screen comes up with
        // it already current.
        ApplicationModel::SetLevel(level);
        Build(0);
        // A failed ASSERT inside Build returns from Build alone, so the failure has to be checked
        // here before the game is used.
        if (HasFatalFailure()) return;
        ASSERT_NE(GameManager::Instance(), nullptr);
        GameManager::Instance()->GameInit();
        app->RunFrames(30);
        ASSERT_FALSE(UIManager::Instance()->Stack().empty());
        // The home screen is the bottom of the stack. Taking the front finds it even when a popup
        // already lies on top.
        home = dynamic_cast<MainMenu*>(UIManager::Instance()->Stack().front());
        ASSERT_NE(home, nullptr);
    }
    size_t Depth() const { return UIManager::Instance()->Stack().size(); }
    /// `life` lives, the refill interval begun `ran` seconds ago.
    static void Lives(int32_t life, int64_t ran = 0) {
        // Five lives is full and has no interval running, so the start is stored as 0 and `ran` is
        // ignored. Lives(4, 100) stores a start 100 s in the past.
        ApplicationModel::SaveLifeStatus(life, life >= 5 ? 0 : ApplicationModel::Current() - ran);
    }
    // Opens the popup through the home screen's own button, which makes its origin "mainpage". The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value, so the
    // caller has to test the result for null.
    LifeSupplementPopUp* OpenLifePopup() {
        home->OnLifeSuplymentBtnClick();
        auto* popup = Top<LifeSupplementPopUp>();
        EXPECT_NE(popup, nullptr);
        app->RunFrames(20);
        return popup;
    }

    MainMenu* home = nullptr;
};

// Each row sets lives and coins, presses the coin button and compares both afterwards. The price
// is 150 however many lives are missing: 3 lives and 200 coins become 5 and 50, while 149 coins
// buy nothing.
TEST_F(HomeScreen, LifePopupRefillsEveryMissingLifeForItsPriceOnly) {
    Open();
    struct Case {
        int32_t life, coins, wantLife, wantCoins;
        bool closes;
    } cases[] = {
        {0, 150, 5, 0, true},     // five lives for one price
        {3, 200, 5, 50, true},    // two lives for the same price
        {2, 149, 2, 149, false},  // too few coins: the shop opens over the popup
        {5, 500, 5, 500, false},  // full: the button does nothing
    };
    for (const Case& c : cases) {
        Lives(c.life, 100);
        ApplicationModel::CurrentCoin = c.coins;
        LifeSupplementPopUp* popup = OpenLifePopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(UIManager::Instance()->LifeSupplyOrigin(), "mainpage");
        EXPECT_EQ(popup->coinText->text, std::to_string(Data::DataBase::RefillCoin));
        EXPECT_EQ(popup->lifeText->text, std::to_string(c.life));
        popup->OnCoinBtnClick();
        EXPECT_EQ(ApplicationModel::CurrentLife, c.wantLife) << c.life << " lives, " << c.coins << " coins";
        EXPECT_EQ(ApplicationModel::CurrentCoin, c.wantCoins) << c.life << " lives, " << c.coins << " coins";
        // Reached by the row with 149 coins. Popping the shop must uncover the same popup object,
        // not a new one.
        if (Top<ShopPopUp>()) {
            EXPECT_EQ(UIManager::Instance()->ShopOrigin(), "lifesupply");
            UIManager::Instance()->PopUI();
            EXPECT_EQ(Top<LifeSupplementPopUp>(), popup) << "closing the shop returns to the popup";
        }
        EXPECT_EQ(Top<LifeSupplementPopUp>() == nullptr, c.closes)
            << c.life << " lives, " << c.coins << " coins";
        // A popup that stayed open is popped by hand, so the next row starts from the home screen
        // again.
        if (!c.closes) UIManager::Instance()->PopUI();
        app->RunFrames(30);
        // The pointer is still used after the pop: the closed popup is deactivated rather than
        // destroyed.
        EXPECT_FALSE(popup->gameObject().activeSelf()) << "hidden once its exit has run";
        EXPECT_EQ(Top<MainMenu>(), home);
    }
}

TEST_F(HomeScreen, LifePopupVideoGivesOneLifeOnlyWithAnAdAndTodaysUses) {
    Open();
    Lives(1, 100);
    LifeSupplementPopUp* popup = OpenLifePopup();
    ASSERT_NE(popup, nullptr);
    // No broker: the button is grey and a press changes nothing.
    EXPECT_FALSE(popup->videoBtn->interactable);
    popup->OnVideoBtnClick();
    EXPECT_EQ(ApplicationModel::CurrentLife, 1);
    UIManager::Instance()->PopUI();
    app->RunFrames(30);

    // Static, because TearDown clears the registered manager after the test body has returned; a
    // local object would be gone while still registered.
    static WatchedAds ads;
    ZELQADManager::SetInstance(&ads);
    // Read before the press, so the test checks that one use is taken without depending on the
    // daily allowance.
    const int32_t uses = ApplicationModel::GetCurrentADLifeCount();
    popup = OpenLifePopup();
    ASSERT_TRUE(popup->videoBtn->interactable);
    popup->OnVideoBtnClick();
    EXPECT_EQ(ApplicationModel::CurrentLife, 2);
    EXPECT_EQ(ApplicationModel::GetCurrentADLifeCount(), uses - 1);
    EXPECT_EQ(Top<MainMenu>(), home);
}

TEST_F(HomeScreen, LifePopupReportsWhereItOpenedAndWhatWasPressed) {
    Open();
    // Opened before the popup, so the event for its opening is in the log too.
    ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string()));
    static WatchedAds ads;
    ZELQADManager::SetInstance(&ads);
    Lives(3, 100);
    ApplicationModel::CurrentCoin = 100;
    LifeSupplementPopUp* popup = OpenLifePopup();
    popup->OnCoinBtnClick();   // too few coins
    popup->OnVideoBtnClick();  // the first video life of the day
    // Shown again with argument 1, which the later events report as origin "gamebefore" instead of
    // "mainpage".
    UIManager::Instance()->ShowLifeSupplementPopup(1);
    app->RunFrames(20);
    ApplicationModel::CurrentCoin = 150;
    popup->OnCoinBtnClick();

    // Logged closes the log before reading it, so every press has to come before this point. Only
    // the parameters are kept; the order and the parameter sets tell the events apart.
    std::vector<nlohmann::json> events;
    for (const auto& [name, params] :
         Logged([](const std::string& n) { return n.starts_with("game_life") || n == "consume_coin"; }))
        events.push_back(params);
    // In log order: opened, refused for coins, video life, opened again, coins spent, refilled.
    // The spending is logged before the refill's success.
    const std::vector<nlohmann::json> want = {
        {{"origin", "mainpage"}},
        {{"origin", "mainpage"}, {"success", "fail"}},
        {{"origin", "mainpage"}, {"count", 1}},
        {{"origin", "gamebefore"}},
        {{"coin_num", 150}, {"product_type", "game_life"}, {"origin", ""}},
        {{"origin", "gamebefore"}, {"success", "success"}},
    };
    // The count is asserted first because the loop below indexes `events` by the expected size.
    ASSERT_EQ(events.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(events[i], want[i]) << i;
}

TEST_F(HomeScreen, LifePopupClockCountsDownToTheNextLifeAndShowsUnlimitedLives) {
    Open();
    Lives(4, 100);
    LifeSupplementPopUp* popup = OpenLifePopup();
    ASSERT_NE(popup, nullptr);
    // 800 s to the next life when it opened; a third of a second later the whole seconds left
    // read 799.
    EXPECT_EQ(popup->freshTimeText->text, "13:19");
    app->RunFrames(60);
    EXPECT_EQ(popup->freshTimeText->text, "13:18");
    // About 1.3 s have run since the popup opened, so 797 s more leave under two of the 800, shown
    // as 0:01. The frame after the jump lets the popup redraw its clock.
    clock->Advance(797.0);
    app->Frame();
    EXPECT_EQ(popup->freshTimeText->text, "0:01");
    EXPECT_EQ(popup->lifeText->text, "4");
    // Crosses the end of the interval: the fourth life becomes the fifth, and a full count shows
    // FULL instead of a time.
    clock->Advance(2.0);
    app->Frame();
    EXPECT_EQ(popup->lifeText->text, "5");
    EXPECT_EQ(popup->freshTimeText->text, "FULL");
    UIManager::Instance()->PopUI();
    app->RunFrames(30);

    // Unlimited lives: the infinity sign and their time; the count returns when they end.
    LifeCalculater::AddLifeRewardEnd(120);
    // The 20 frames run while opening take a third of a second off the 120, so whole seconds read
    // 1:59.
    popup = OpenLifePopup();
    EXPECT_EQ(popup->lifeText->text, LifeSupplementPopUp::infinityMarkup);
    EXPECT_EQ(popup->freshTimeText->text, "1:59");
    clock->Advance(121.0);
    app->RunFrames(2);
    EXPECT_EQ(popup->lifeText->text, "5");
    EXPECT_EQ(popup->freshTimeText->text, "FULL");
}

TEST_F(HomeScreen, NoLifeToSpendOpensTheLifePopupOverThePreLevelPopup) {
    Open();
    // Ten seconds into the interval, no life comes back by itself during the test; the coins cover
    // exactly one refill.
    Lives(0, 10);
    ApplicationModel::CurrentCoin = 150;
    home->homePanel->OnGameStartBtnClick();
    auto* before = Top<GameBeforePopUp>();
    ASSERT_NE(before, nullptr);
    app->RunFrames(20);
    EXPECT_TRUE(before->heartGo->activeSelf()) << "the no-life marker";
    before->OnGameStartBtnClick();
    auto* popup = Top<LifeSupplementPopUp>();
    ASSERT_NE(popup, nullptr) << "no life: the life popup instead of the level";
    EXPECT_EQ(UIManager::Instance()->LifeSupplyOrigin(), "gamebefore");
    // Home, the pre-level popup and the life popup.
    EXPECT_EQ(Depth(), 3u);
    EXPECT_FALSE(before->canvasGroup()->interactable) << "paused beneath";
    app->RunFrames(20);
    popup->OnCoinBtnClick();
    ASSERT_EQ(Top<GameBeforePopUp>(), before) << "refilled: back on the pre-level popup";
    EXPECT_FALSE(before->heartGo->activeSelf());
    app->RunFrames(20);
    before->OnGameStartBtnClick();
    EXPECT_NE(Top<InGame>(), nullptr) << "with lives the level starts";
}

TEST_F(HomeScreen, EndedStarEventRestartsOnceWithTheStartPopup) {
    // Stars and an end ten seconds past are stored before the game is built, so the event is
    // already over when home first shows.
    ApplicationModel::AddStar(7);
    ApplicationModel::SetStarEventEnd(kTen - 10);
    Open(Data::DataBase::StarUnlockLevel);
    // The chain has run; the first frame with home on top finds the event over.
    auto* start = Top<StarEventStartPopUp>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Depth(), 2u);
    EXPECT_EQ(ApplicationModel::CurrentStar, 0);
    EXPECT_EQ(ApplicationModel::StarEventLevel, 1);
    const int64_t end = ApplicationModel::StarEventEnd;
    // The new end was set a few frames ago, hence the tolerance of one second.
    EXPECT_NEAR(static_cast<double>(end - ApplicationModel::Current()), Data::DataBase::StarEventTime, 1.0);
    EXPECT_EQ(home->homePanel->starText->text.substr(0, 2), "0/");
    // The popup's clock ticks with the new event's end: three days less half an hour.
    clock->Advance(1800.0);
    app->RunFrames(60);
    // 71.5 hours are left, and the half hour is cut off, not rounded up.
    EXPECT_EQ(start->timeText->text, "2d 23h");
    EXPECT_EQ(Depth(), 2u) << "pushed once";
    UIManager::Instance()->PopUI();
    app->RunFrames(60);
    EXPECT_EQ(Top<MainMenu>(), home);
    EXPECT_EQ(ApplicationModel::StarEventEnd, end) << "a running event is left alone";
}

TEST_F(HomeScreen, StarEventEndWaitsWhileAPopupCoversHome) {
    // Still 100 s ahead, so Open finds a running event and leaves home on top.
    ApplicationModel::SetStarEventEnd(kTen + 100);
    Open(Data::DataBase::StarUnlockLevel);
    EXPECT_EQ(Top<MainMenu>(), home);
    OpenLifePopup();
    // Puts the clock about 100 s past the end while the life popup covers home.
    clock->Advance(200.0);
    app->RunFrames(30);
    EXPECT_NE(Top<LifeSupplementPopUp>(), nullptr) << "nothing while home is covered";
    EXPECT_EQ(ApplicationModel::StarEventEnd, kTen + 100);
    UIManager::Instance()->PopUI();
    app->RunFrames(5);
    EXPECT_NE(Top<StarEventStartPopUp>(), nullptr);
    EXPECT_GT(ApplicationModel::StarEventEnd, kTen + 100);
}

TEST_F(HomeScreen, TabHopsWhileHeldAndTheBackgroundDriftsHome) {
    Open();
    BottomButtonToggleGroup* bar = home->toggleGroup;
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->CurrentToggle(), MainMenu::homeTab);
    BottomButtonToggle* tab = bar->toggles[MainMenu::homeTab];
    EXPECT_TRUE(tab->IsOn());
    EXPECT_FALSE(bar->toggles[0]->IsOn());
    // The pointer stays down for 12 frames, a fifth of a second, in which the hop must reach its
    // top exactly; the release gets as long to bring it back.
    PointerEventData e;
    tab->button->OnPointerDown(e);
    app->RunFrames(12);
    EXPECT_FLOAT_EQ(tab->jumpTrans->localPosition().y, BottomButtonToggle::upY);
    tab->button->OnPointerUp(e);
    app->RunFrames(12);
    EXPECT_FLOAT_EQ(tab->jumpTrans->localPosition().y, BottomButtonToggle::restY);

    // Coming back to the home tab from the cue tab's place: 30 units at 8 per second.
    home->bgImageTrans->SetAnchoredPosition({MainMenu::BgTargetX(2), 0.0f});
    // The bar already stands on the home tab, so the last index is set to one that no tab has
    // before the change is reported.
    home->lastPanelIndex = -1;
    home->OnPanelChange(MainMenu::homeTab);
    app->RunFrames(60);
    EXPECT_NEAR(home->bgImageTrans->anchoredPosition().x, -30.0f + 8.0f, 0.5f);
    // The remaining 22 units take 2.75 s. Three seconds would carry the background past 0, so this
    // also checks that it stops on its target.
    app->RunFrames(3 * 60);
    EXPECT_FLOAT_EQ(home->bgImageTrans->anchoredPosition().x, 0.0f);
}

// The marks are changed in the model and then announced through the event manager. The badge must
// appear at scale 0 before any frame runs, grow to full size within 20 frames, and go at once when
// the mark is removed.
TEST_F(HomeScreen, CueBadgeFollowsTheNewCueMarks) {
    Open();
    EXPECT_FALSE(home->cueTipsTrans->gameObject().activeSelf());
    ApplicationModel::MarkeCueSkin(1001);
    EventManager::Instance()->OnCueMarkChange();
    EXPECT_TRUE(home->cueTipsTrans->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(home->cueTipsTrans->localScale().x, 0.0f) << "it pops in";
    app->RunFrames(20);
    EXPECT_FLOAT_EQ(home->cueTipsTrans->localScale().x, 1.0f);
    ApplicationModel::RemoveMarkedCue(1001);
    EventManager::Instance()->OnCueMarkChange();
    EXPECT_FALSE(home->cueTipsTrans->gameObject().activeSelf());
}

}  // namespace

// The purchase popup and the shop, played through the pointer: a prop bought with coins from the
// level, the shop over the popup when the coins fall short and back again, a bundle taken from the
// shop tab and counted at once, the coin card's video, the compact and full shop views, and what
// these screens log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/GameMain.h"
#include "game/events/ABTestUtils.h"
#include "game/events/AnalyticsService.h"
#include "game/level/GameManager.h"
#include "game/level/PropManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/InGame.h"
#include "game/ui/PropButton.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/ShopItemGetAnimation.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/BottomButtonToggle.h"
#include "game/ui/home/BottomButtonToggleGroup.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/MainMenu.h"
#include "game/ui/home/ShopCatalog.h"
#include "game/ui/home/ShopPanel.h"
#include "game/ui/popups/PropSupplementPopUp.h"
#include "game/ui/popups/ShopPopUp.h"
#include "tests/game/screens/HomeFixture.h"
#include "tests/support/Tap.h"
#include "tests/support/WatchedAds.h"

namespace {

using Shop = HomeFixture;

TEST_F(Shop, PropBoughtFromTheLevelOrTheShopOverThePurchasePopup) {
    // Adds the negative of the current stock, which leaves none whatever the starting count is.
    ApplicationModel::AddPropNumber(101, -ApplicationModel::GetCurrentPropNumber(101));
    // Less than the price of 100, so the first attempt to buy has to fail.
    ApplicationModel::CurrentCoin = 60;
    Open(20);
    UIManager* ui = UIManager::Instance();
    InGame* inGame = Top<InGame>();
    ASSERT_NE(inGame, nullptr);
    PropButton* aim = nullptr;
    for (PropButton* b : inGame->gameObject().GetComponentsInChildren<PropButton>(true))
        if (b->id == 101) aim = b;
    ASSERT_NE(aim, nullptr);

    // None in stock: the purchase popup opens over the level, which stays under it.
    Tap(*aim);
    auto* popup = Top<PropSupplementPopUp>();
    ASSERT_NE(popup, nullptr);
    // The front of the stack is the lowest screen: the level is still there, with the popup above
    // it.
    ASSERT_EQ(ui->Stack().size(), 2u);
    EXPECT_EQ(ui->Stack().front(), inGame);
    EXPECT_EQ(popup->numberText->text, "x3");
    EXPECT_EQ(popup->costText->text, "100");

    // 60 coins of 100: the shop opens over the popup; closing it comes back.
    Tap(*popup, "SafePanel/Fit/Bg/BuyBtn");
    auto* shop = Top<ShopPopUp>();
    ASSERT_NE(shop, nullptr);
    // The shop remembers what sent the player there, here the prop's id behind the prefix prop_.
    EXPECT_EQ(ui->ShopOrigin(), "prop_101");
    Tap(*shop, "SafePanel/Header/CloseBtn");
    EXPECT_EQ(Top<PropSupplementPopUp>(), popup);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 60);

    // 60 and 40 make exactly the price, which tests the boundary: a balance equal to the cost is
    // enough and leaves 0.
    ApplicationModel::AddCoin(40);
    Tap(*popup, "SafePanel/Fit/Bg/BuyBtn");
    EXPECT_EQ(Top<InGame>(), inGame);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 0);
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(101), 3);
    EXPECT_EQ(aim->numberText->text, "3");

    // A prop the catalogue lacks: refused with an error, and the popup leaves the stack.
    Log::Capture log;
    ui->ShowPropSupplement(7);
    // Gives the refused popup time to leave before the stack is checked.
    app->RunFrames(20);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "propId 7 not in Data Set"));
    EXPECT_EQ(Top<InGame>(), inGame);
    // The level must take input again; a popup that left without handing it back would leave the
    // level on top but dead to taps.
    EXPECT_TRUE(inGame->canvasGroup()->interactable);

    const auto events = Logged("game_prop_buy");
    // The whole list is compared, names, parameters and order, so an extra event fails too. Coming
    // back from the shop logs no second popup view, the refused prop 7 logs nothing, and the two
    // presses differ only in their outcome, first at 60 coins and then at 100.
    const std::vector<std::pair<std::string, nlohmann::json>> want = {
        {"game_prop_buy_pop_show", {{"prop_name", "Long Aim"}}},
        {"game_prop_buy_button_click", {{"prop_name", "Long Aim"}, {"success", "fail"}}},
        {"game_prop_buy_button_click", {{"prop_name", "Long Aim"}, {"success", "success"}}},
    };
    EXPECT_EQ(events, want);
}

TEST_F(Shop, BundleTakenFromTheShopTabIsPaidAndCountedAtOnce) {
    // The manager is handed a plain pointer to this object, so it is static and stays alive after
    // the test returns.
    static WatchedAds ads;
    ZELQADManager::SetInstance(&ads);
    ApplicationModel::CurrentCoin = 300;
    Open(0);
    auto* home = Top<MainMenu>();
    ASSERT_NE(home, nullptr);
    Tap(*home->toggleGroup->toggles[0]);
    ASSERT_EQ(home->CurrentToggle(), 0);
    ShopPanel* panel = home->shopPanel;
    ASSERT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(home->homePanel->gameObject().activeSelf());

    const ShopBundle& starter = ShopCatalog::Bundles()[0];
    // The stock before the purchase, taken first because the checks compare increases and not
    // fixed counts.
    const int32_t props[] = {ApplicationModel::GetCurrentPropNumber(100),
                             ApplicationModel::GetCurrentPropNumber(101),
                             ApplicationModel::GetCurrentPropNumber(102)};
    Tap(*panel->cards.boxes[0]->transform().Find("TakeBtn")->gameObject().GetComponent<Button>());
    EXPECT_EQ(ApplicationModel::CurrentCoin, 300 - starter.Cost);
    EXPECT_EQ(home->coinText->text, std::to_string(300 - starter.Cost)) << "the top bar counts at once";
    // The ids 100 to 102 match the three entries of props, and the bundle adds three of each.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(100 + i), props[i] + 3);
    EXPECT_NEAR(ApplicationModel::LifeRewardEnd, kTen + 1800, 5) << "half an hour of unlimited lives";

    // The bundle's box opens over the screen and spreads its four items; a tap takes them away.
    ShopItemGetAnimation* box = UIItemManager::Instance()->shopItemGetAnimation;
    ASSERT_TRUE(box->gameObject().activeSelf());
    // Time for the box to open and its items to spread before they are counted.
    app->RunFrames(90);
    ASSERT_EQ(box->currentBoxItems.size(), starter.Reward.Rewards.size());
    for (RewardSkin* item : box->currentBoxItems) EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_EQ(box->currentBoxItems[0]->NumberText->text, "x3");
    EXPECT_EQ(box->tapText->text, "Tap to Claim");
    Tap(*box->tapBtn);
    app->RunFrames(20);
    EXPECT_FALSE(box->gameObject().activeSelf());

    // 50 coins left: the next bundle (280) cannot be taken.
    Tap(*panel->cards.boxes[1]->transform().Find("TakeBtn")->gameObject().GetComponent<Button>());
    // The balance is still 50 and the stock has grown only by the first bundle, so the refused tap
    // neither charged nor granted anything.
    EXPECT_EQ(ApplicationModel::CurrentCoin, 300 - starter.Cost);
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(101), props[1] + 3);

    // The coin card at the list's end: one video, its coins.
    panel->cards.scroll->SetNormalizedPosition({0.0f, 0.0f});
    // The tap goes through the pointer, so the card has to be scrolled into view first, and two
    // frames let the new position take hold.
    app->RunFrames(2);
    Tap(*panel->cards.coins[0]->transform().Find("TakeBtn")->gameObject().GetComponent<Button>());
    EXPECT_EQ(ads.rewards, 1);
    // The 40 coins are in the stored balance already, 50 and 40 making 90; the label in the top
    // bar is checked only after the flight below.
    EXPECT_EQ(ApplicationModel::CurrentCoin, 300 - starter.Cost + 40);
    app->RunFrames(120);  // the coins fly into the counter
    EXPECT_EQ(home->coinText->text, std::to_string(300 - starter.Cost + 40));

    // Back home: the shop hides.
    Tap(*home->toggleGroup->toggles[MainMenu::homeTab]);
    app->RunFrames(30);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(home->homePanel->gameObject().activeSelf());

    const auto views = Logged("game_shop_page_show");
    // Opening the tab counts as one view. Neither the purchase, the refused tap nor the way back
    // home may log another.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].second, nlohmann::json({{"origin", "mainpage"}}));
}

TEST_F(Shop, PopupShowsTwoBundlesByOriginAndEveryCardAfterSeeMore) {
    Open(0);
    UIManager* ui = UIManager::Instance();
    // Says which two bundles each origin puts forward, as indexes into the catalogue's cards.
    // Revive pairs the first with the third, the other origins tried here the first with the
    // second.
    struct Case {
        const char* origin;
        int first, second;
    } cases[] = {{"revive", 0, 2}, {"lifesupply", 0, 1}, {"head_coin", 0, 1}, {"prop_100", 0, 1}};
    for (const Case& c : cases) {
        ui->ShowShop(c.origin);
        auto* shop = Top<ShopPopUp>();
        ASSERT_NE(shop, nullptr) << c.origin;
        app->RunFrames(30);
        // Two bundles and one coin card. The assertion keeps the indexed checks below from reading
        // past a shorter list.
        ASSERT_EQ(shop->showItemLst.size(), 3u) << c.origin;
        EXPECT_EQ(shop->showItemLst[0], shop->cards.boxes[c.first]) << c.origin;
        EXPECT_EQ(shop->showItemLst[1], shop->cards.boxes[c.second]) << c.origin;
        EXPECT_EQ(shop->showItemLst[2], shop->cards.coins[0]) << c.origin;
        // Counts the active bundle cards, which proves that the ones not chosen are hidden and not
        // merely left out of the list.
        int shown = 0;
        for (GameObject* card : shop->cards.boxes) shown += card->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 2) << c.origin;
        EXPECT_TRUE(shop->seeMore->activeSelf());
        Tap(*shop->seeMore->GetComponent<Button>());
        for (GameObject* card : shop->cards.boxes) EXPECT_TRUE(card->activeSelf()) << c.origin;
        EXPECT_FALSE(shop->seeMore->activeSelf());
        // Once expanded, the scroll content must be as tall as the full catalogue's bundles and
        // coin cards together, or the last cards could not be scrolled to.
        EXPECT_FLOAT_EQ(shop->cards.content->sizeDelta.y,
                        ShopCards::BoxDepth(static_cast<int>(ShopCatalog::Bundles().size())) +
                            ShopCards::CoinDepth(static_cast<int>(ShopCatalog::CoinOffers().size())));
        Tap(*shop, "SafePanel/Header/CloseBtn");
        EXPECT_NE(Top<MainMenu>(), nullptr);
        app->RunFrames(10);
        // The popup is hidden and not destroyed when it closes, which is why the pointer can still
        // be read here.
        EXPECT_FALSE(shop->gameObject().activeSelf());
    }
}

}  // namespace

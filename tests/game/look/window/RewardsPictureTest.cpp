// The reward animations as the player sees them: the stars flying into the home card, a star box
// of three items opened, the shop's box of six, the tour change, and a popup caught in its
// entrance. Each frame is saved as a picture; the checks read the pixels where the box and the
// items must be. Skipped without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/ui/GiftBox.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/ShopItemGetAnimation.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/HomeItemGetAnimation.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/HomeStarCard.h"
#include "game/ui/home/HomeStarFlyAnimation.h"
#include "game/ui/home/HomeTourChangeAnimation.h"
#include "game/ui/home/MainMenu.h"
#include "tests/fixtures/WindowGame.h"

namespace {

const Phone phone{"9x16", 405, 720, {}};

class RewardsPicture : public WindowGame {
protected:
    RewardsPicture() : WindowGame("rewards") {}

    void Launch(int32_t level) {
        Open(phone, true);
        if (HasFatalFailure()) return;
        ApplicationModel::Tutorial1Finish();
        ApplicationModel::SetLevel(level);
        GameOptions options;
        options.startup = true;
        Build(options);
        if (HasFatalFailure()) return;
        PastLoading();
        if (HasFatalFailure()) return;
        home = dynamic_cast<MainMenu*>(UIManager::Instance()->Stack().front());
        ASSERT_NE(home, nullptr);
        while (UIManager::Instance()->Stack().size() > 1) UIManager::Instance()->PopUI();
        Settle(0.5);
    }
    void Enter() {
        GameManager::Instance()->GameInit();
        Settle(0.05);
    }
    /// The colour drawn at the pivot of `rect` in the last picture `name`.
    glm::ivec3 At(const std::string& name, const RectTransform& rect) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(Read(name, rgba, w, h));
        const Canvas* canvas = rect.canvas();
        if (!canvas) return glm::ivec3(-1);
        const glm::vec2 p = canvas->CanvasToScreen(rect.canvasPosition());
        const int x = static_cast<int>(p.x), y = h - 1 - static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= w || y >= h) return glm::ivec3(-1);
        const uint8_t* px = &rgba[(size_t(y) * w + x) * 4];
        return {px[0], px[1], px[2]};
    }
    MainMenu* home = nullptr;
};

TEST_F(RewardsPicture, StarFlightBoxesTourChangeAndAPopupMidway) {
    Launch(30);
    if (HasFatalFailure()) return;
    // Level 8 of the star event pays a box of three.
    ApplicationModel::StarLevelUp(0, 8, EventRewardData{});
    home->homePanel->star->InitStar(0, 8);
    ApplicationModel::AddStar(Data::DataBase::GetStarRewardData(8).StarNeed);
    Enter();
    Settle(0.5);
    Shot("star_flight");
    Settle(2.5);
    HomeItemGetAnimation* items = home->homeItemGetAnimation;
    ASSERT_TRUE(items->gameObject().activeSelf());
    Shot("star_box_closed");
    const glm::ivec3 body = At("star_box_closed", *items->boxTrans->boxBodyImage->rectTransform());
    EXPECT_GT(body.r + body.g + body.b, 150) << "the box is drawn in the middle";
    home->OnItemGetBtnClick();
    Settle(1.6);
    Shot("star_box_3_items");
    ASSERT_EQ(items->currentBoxItems.size(), 3u);
    for (RewardSkin* item : items->currentBoxItems) {
        const glm::ivec3 c = At("star_box_3_items", *item->gameObject().GetComponent<RectTransform>());
        EXPECT_GT(c.r + c.g + c.b, 200) << "item " << item->Id << " shows over the backdrop";
    }
    home->OnItemGetBtnClick();
    Settle(0.5);
    Shot("star_box_claim");
    Settle(4.0);
    Shot("star_card_next");

    // The shop's box with six items.
    EventRewardData six;
    six.RewardId = 604;
    six.Rewards = {{0, 200}, {1, 1800}, {2, 1800}, {100, 2}, {101, 2}, {102, 2}};
    UIItemManager::Instance()->ShowShopReward(six);
    Settle(1.6);
    Shot("shop_box_6_items");
    ShopItemGetAnimation* shop = UIItemManager::Instance()->shopItemGetAnimation;
    ASSERT_EQ(shop->currentBoxItems.size(), 6u);
    for (RewardSkin* item : shop->currentBoxItems) {
        const glm::ivec3 c = At("shop_box_6_items", *item->gameObject().GetComponent<RectTransform>());
        EXPECT_GT(c.r + c.g + c.b, 200) << "item " << item->Id << " shows over the backdrop";
    }
    shop->OnClaimBtnClick();
    Settle(2.5);

    // A tour finished: the strip jumps back to its last level, the next win finishes it.
    HomeTourChangeAnimation* tour = home->homeTourChangeAnimation;
    tour->levelId = 40;
    tour->tourData = Data::DataBase::LoadTourDataByLevelId(40);
    tour->rewardData.Rewards = tour->tourData.Rewards;
    ApplicationModel::SetLevel(41);
    ApplicationModel::AddStar(0);
    Enter();
    Settle(1.5);
    Shot("tour_box");
    home->OnItemGetBtnClick();
    Settle(1.6);
    home->OnItemGetBtnClick();
    ASSERT_TRUE(app->RunUntil([&] { return tour->isAnimationed; }, 60 * 10));
    Settle(1.5);
    Shot("tour_change");
    Settle(4.0);
    Shot("tour_next");

    // The settings popup a tenth of a second into its entrance: half faded, still small.
    home->OnSettingBtnClick();
    Settle(0.1);
    Shot("popup_midway");
    UIBase* settings = UIManager::Instance()->Stack().back();
    ASSERT_NE(settings->canvasGroup(), nullptr);
    EXPECT_GT(settings->canvasGroup()->alpha, 0.2f);
    EXPECT_LT(settings->canvasGroup()->alpha, 0.9f);
}

}  // namespace

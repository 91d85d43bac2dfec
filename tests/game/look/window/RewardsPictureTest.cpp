// The reward animations as the player sees them: the stars flying into the home card, a star box
// of three items opened, the shop's box of six, the tour change, and a popup caught in its
// entrance. Each frame is saved as a picture; the checks read the pixels where the box and the
// items must be. Skipped without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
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
#include "game/ui/popups/GameBeforePopUp.h"
#include "game/ui/popups/LevelAnimComplete.h"
#include "tests/fixtures/WindowGame.h"

namespace {

const Phone phone{"9x16", 405, 720, {}};

class RewardsPicture : public WindowGame {
protected:
    RewardsPicture() : WindowGame("rewards") {}

    void Launch(int32_t level, int variant = 1) {
        Open(phone, true);
        if (HasFatalFailure()) return;
        ApplicationModel::Tutorial1Finish();
        ApplicationModel::SetLevel(level);
        GameOptions options;
        options.levelCompleteVariant = variant;
        BuildToHome(options);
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
    HomeItemGetAnimation* items = home->homeItemGetAnimation;
    auto waiting = [&] { return items->gameObject().activeSelf() && items->tapBtn->IsInteractable(); };
    ASSERT_TRUE(app->RunUntil(waiting, 60 * 20));
    Settle(0.3);
    Shot("star_box_closed");
    const glm::ivec3 body = At("star_box_closed", *items->boxTrans->boxBodyImage->rectTransform());
    EXPECT_GT(body.r + body.g + body.b, 150) << "the box is drawn in the middle";
    home->OnItemGetBtnClick();
    ASSERT_TRUE(app->RunUntil([&] { return items->isBoxOpen && waiting(); }, 60 * 20));
    Settle(0.4);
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
    ShopItemGetAnimation* shop = UIItemManager::Instance()->shopItemGetAnimation;
    ASSERT_TRUE(app->RunUntil([&] { return shop->tapBtn->interactable; }, 60 * 20));
    Settle(0.4);
    Shot("shop_box_6_items");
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
    ASSERT_TRUE(app->RunUntil(waiting, 60 * 20));
    Shot("tour_box");
    home->OnItemGetBtnClick();
    ASSERT_TRUE(app->RunUntil([&] { return items->isBoxOpen && waiting(); }, 60 * 20));
    home->OnItemGetBtnClick();
    ASSERT_TRUE(app->RunUntil([&] { return tour->isAnimationed; }, 60 * 10));
    Settle(1.5);
    Shot("tour_change");
    Settle(4.0);
    Shot("tour_next");

    // The settings popup in its entrance: it starts see-through and takes no press until in (the
    // picture is the next frame's, however long the machine takes to draw it).
    home->OnSettingBtnClick();
    UIBase* settings = UIManager::Instance()->Stack().back();
    ASSERT_NE(settings->canvasGroup(), nullptr);
    EXPECT_LT(settings->canvasGroup()->alpha, 1.0f);
    EXPECT_FALSE(settings->canvasGroup()->interactable) << "it takes presses once in";
    app->RunFrames(1);
    Shot("popup_midway");
}

// The second level-complete screen on a hard level: the banner, its stars and the coin reward.
TEST_F(RewardsPicture, AnimatedLevelCompleteWithItsCoins) {
    int32_t hard = 0;
    for (int32_t id = 24; id < 80 && !hard; ++id)
        if (const LevelData* data = Data::DataBase::LoadLevelDataById(id);
            data && data->levelType == LevelType::Hard)
            hard = id;
    ASSERT_GT(hard, 0);
    Launch(hard, 2);
    if (HasFatalFailure()) return;
    home->homePanel->OnGameStartBtnClick();
    Settle(0.6);
    dynamic_cast<GameBeforePopUp*>(UIManager::Instance()->Stack().back())->OnGameStartBtnClick();
    Settle(1.0);
    GameManager::Instance()->GameComplete();
    ASSERT_TRUE(app->RunUntil(
        [&] { return dynamic_cast<LevelAnimComplete*>(UIManager::Instance()->Stack().back()) != nullptr; },
        60 * 6));
    auto* screen = dynamic_cast<LevelAnimComplete*>(UIManager::Instance()->Stack().back());
    Settle(1.6);
    Shot("level_anim_complete");
    const glm::ivec3 coin = At("level_anim_complete", *screen->coinRectTrans);
    EXPECT_GT(coin.r, coin.b + 60) << "the coin reward is up";
}

}  // namespace

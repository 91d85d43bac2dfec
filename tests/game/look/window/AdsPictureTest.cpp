// The test ad network as the player sees it: the banner under a level at 9:16 and on a notched
// 9:19.5 screen (nothing the player needs lies under it), the ad-break screen, the interstitial
// and a rewarded video half-way. Skipped without a display.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/ads/TestAdNetwork.h"
#include "game/ads/TestAdView.h"
#include "game/ads/ZELQADCustom.h"
#include "game/ads/ZELQNewAdManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/InGame.h"
#include "game/ui/SafeAreaAdaptor.h"
#include "game/ui/UIManager.h"
#include "tests/fixtures/WindowGame.h"

namespace {

class AdsPicture : public WindowGame {
protected:
    AdsPicture() : WindowGame("ads") {}
    void TearDown() override {
        WindowGame::TearDown();
        ZELQADManager::SetInstance(nullptr);
        InGame::bannerRoom = 0.0f;
    }

    /// Level 5 with ads on at `phone`; the network loads fast and never fails.
    void Launch(const Phone& phone) {
        Open(phone, false);
        if (HasFatalFailure()) return;
        ApplicationModel::Tutorial1Finish();
        GameOptions options;
        options.level = 5;
        options.ads = true;
        Build(options);
        if (HasFatalFailure()) return;
        broker = app->scene().FindObjectOfType<ZELQNewAdManager>();
        ASSERT_NE(broker, nullptr);
        AdConfig config;
        config.networkSchedule = {{"default", "admob"}};
        config.admob.network = "admob";
        config.admob.inter = {"test-inter"};
        config.admob.reward = {"test-reward"};
        config.admob.banner = {"test-banner"};
        config.admob.testNetwork.loadSeconds = 0.2f;
        config.admob.testNetwork.interSeconds = 1.0f;
        config.admob.testNetwork.rewardSeconds = 4.0f;
        broker->presetConfig = config;
        // Waits follow the game's own clock: a loaded machine draws fewer frames, not other states.
        ASSERT_TRUE(app->RunUntil([&] { return broker->adNetwork && ZELQADCustom::IsRewardReady("revive"); },
                                  60 * 30));
        view = static_cast<TestAdNetwork*>(broker->adNetwork.get())->View();
        ASSERT_TRUE(app->RunUntil([&] { return view->BannerShown(); }, 60 * 30));
        Settle(0.5);
    }

    /// The banner lies on the bottom edge of the level's safe area, and every control of the level
    /// and the table stand above it.
    void ExpectBannerClearOfTheLevel() {
        ASSERT_TRUE(view->BannerShown());
        auto* display = app->scene().FindObjectOfType<InGame>();
        ASSERT_NE(display, nullptr);
        const Rect safe =
            display->transform().parent()->gameObject().GetComponent<RectTransform>()->canvasRect();
        const Rect banner = view->bannerRect->canvasRect();
        EXPECT_NEAR(banner.y, safe.y, 1.0f) << "on the safe area's bottom edge";
        const float top = banner.y + banner.height;
        const Rect bar = display->bottomRectTrans->canvasRect();
        EXPECT_GE(bar.y, top) << "the prop bar stands above the banner";
        const float scale = view->bannerRect->canvas()->scaleFactor();
        const glm::vec4 table = InGame::TableArea(float(app->config().width), float(app->config().height),
                                                  SafeAreaAdaptor::Instance()->SafeArea());
        EXPECT_GE(table.y, top * scale - 0.5f) << "the table fits above it";
    }

    ZELQNewAdManager* broker = nullptr;
    TestAdView* view = nullptr;
};

TEST_F(AdsPicture, BannerBreakInterstitialAndRewardedVideo) {
    ASSERT_NO_FATAL_FAILURE(Launch({"9x16", 405, 720, {}}));
    ASSERT_NO_FATAL_FAILURE(ExpectBannerClearOfTheLevel());
    Shot("ads_banner_9x16");

    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(app->RunUntil([] { return ZELQADCustom::IsInterReady("game_fail"); }, 60 * 30));
    ui->ShowAdbreak("game_fail", nullptr);
    const double breakStart = Time::time();
    ASSERT_TRUE(ui->adbreak->activeSelf());
    app->Frame();
    if (ui->adbreak->activeSelf()) Shot("ads_break");  // a very slow frame may already have ended it
    ASSERT_TRUE(app->RunUntil([&] { return !ui->adbreak->activeSelf(); }, 60 * 30));
    EXPECT_GE(Time::time() - breakStart, 0.5 - 1e-6) << "the break lasts half a second";
    ASSERT_TRUE(app->RunUntil([&] { return view->Showing(); }, 60 * 30)) << "then the interstitial";
    Shot("ads_inter_countdown");
    EXPECT_FALSE(view->closeButton->gameObject().activeSelf());
    ASSERT_TRUE(app->RunUntil([&] { return view->closeButton->gameObject().activeSelf(); }, 60 * 30));
    // The close button shows on the first frame past the countdown; under load that frame is long.
    EXPECT_GE(view->Elapsed(), 1.0f) << "not before the countdown ends";
    EXPECT_LE(view->Elapsed(), 1.0f + Time::unscaledDeltaTime() + 1e-3f) << "on the frame it ends";
    Shot("ads_inter");
    view->closeButton->onClick.Invoke();
    EXPECT_FALSE(view->Showing());

    int earned = 0;
    ZELQADCustom::ShowReward("revive", [&](bool ok) { earned += ok ? 1 : 0; });
    ASSERT_TRUE(view->Showing());
    ASSERT_TRUE(app->RunUntil([&] { return view->Progress() >= 0.5f; }, 60 * 30));
    Shot("ads_reward_midway");
    ASSERT_TRUE(app->RunUntil([&] { return view->Progress() >= 1.0f; }, 60 * 30));
    view->closeButton->onClick.Invoke();
    EXPECT_EQ(earned, 1);
}

TEST_F(AdsPicture, BannerOnANotchedTallScreen) {
    ASSERT_NO_FATAL_FAILURE(Launch({"9x19_5_notch", 405, 878, {90, 60, 0, 0}}));
    ASSERT_NO_FATAL_FAILURE(ExpectBannerClearOfTheLevel());
    Shot("ads_banner_9x19_notch");
}

}  // namespace

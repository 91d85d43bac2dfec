// The reward animations against what the player is owed: how many coins fly for an amount, the
// shares that land on the counter adding up to the amount, the level-clear overlay's length and
// its single callback, the heart gain's label and life refresh, and the pooled bursts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/EventManager.h"
#include "game/events/IntEventChannelSO.h"
#include "game/events/VoidEventChannelSO.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/HeadCoin.h"
#include "game/ui/LevelClearAnimation.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"

namespace {

// Pins the steps of the amount-to-coins table. Amounts below 3, negative ones included, show no
// coin, 30, 45 and 99 all show 10, and 999 and 1000 both show 32, so a change to a step or its
// boundary shows up here.
TEST(CoinShowCount, GrowsSlowerForLargerAmounts) {
    const struct {
        int32_t coins, shown;
    } cases[] = {
        {-5, 0},  {0, 0},   {1, 0},    {2, 0},    {3, 1},     {10, 3},    {30, 10},
        {45, 10}, {99, 10}, {100, 12}, {999, 32}, {1000, 32}, {3500, 40}, {35000, 130},
    };
    for (const auto& c : cases) EXPECT_EQ(UIItemManager::GetCoinShowCount(c.coins), c.shown) << c.coins;
}

// Builds a small headless screen for each test: a canvas, the event manager, the item manager, a
// coin counter with its icon and label, and an empty element the coins fly over. Two recorders
// listen on the coin and life channels, so a test can compare what was announced with what the
// counter shows.
class RewardAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config;
        config.headless = true;
        app = std::make_unique<Application>(config);
        ASSERT_TRUE(app->Open());
        Scene& scene = app->scene();
        canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
        scene.CreateObject("EventManager")->AddComponent<EventManager>();
        items = UIItemManager::Build(scene);
        // The counter's starting amount. The expected totals below are written as 40 plus the
        // reward, so changing it here means changing them too.
        ApplicationModel::CurrentCoin = 40;
        RectTransform* pill =
            UIKit::Element(scene, "HeadCoin", canvas->transform(), {300.0f, 800.0f}, {300.0f, 96.0f});
        counter = pill->gameObject().AddComponent<HeadCoin>();
        counter->iconTrans =
            &UIKit::Element(scene, "Icon", pill->transform(), {-110.0f, 0.0f}, {90.0f, 90.0f})->transform();
        counter->coinText =
            UIKit::Label(scene, "Value", pill->transform(), {30.0f, 0.0f}, {200.0f, 80.0f}, "", 50.0f);
        show = UIKit::Element(scene, "Screen", canvas->transform(), {0.0f, 0.0f}, {1080.0f, 1920.0f});
        coinAdds.OnEventRaised.Add(recordAdd);
        lifeRefresh.OnEventRaised.Add(recordLife);
        app->Frame();
    }
    // The channels are held by reference and are not the fixture's own, while both delegates
    // capture this. Leaving them registered would let a later raise call into a destroyed fixture.
    void TearDown() override {
        coinAdds.OnEventRaised.Remove(recordAdd);
        lifeRefresh.OnEventRaised.Remove(recordLife);
    }

    glm::vec2 Icon() const {
        return counter->iconTrans->gameObject().GetComponent<RectTransform>()->canvasPosition();
    }
    // Counts the active direct children of the screen element. Nothing else is parented there in
    // these tests, so the number is that of the coins in the air.
    int ActiveCoins() const {
        int n = 0;
        for (int i = 0; i < show->transform().childCount(); ++i)
            if (show->transform().GetChild(i)->gameObject().activeSelf()) ++n;
        return n;
    }

    // The raw pointers below belong to this application's scene and are valid only while it lives.
    // It is released when the fixture is destroyed, which comes after TearDown has unhooked the
    // recorders.
    std::unique_ptr<Application> app;
    Canvas* canvas = nullptr;
    UIItemManager* items = nullptr;
    HeadCoin* counter = nullptr;
    RectTransform* show = nullptr;
    // Both channels are looked up while the fixture is constructed, before SetUp opens the
    // application.
    IntEventChannelSO& coinAdds = EventChannelAssets::Get<IntEventChannelSO>(EventManager::coinAddAsset);
    VoidEventChannelSO& lifeRefresh =
        EventChannelAssets::Get<VoidEventChannelSO>(EventManager::lifeStatusChangeAsset);
    // The amounts raised on the coin channel, in order of landing, one entry per raise.
    std::vector<int32_t> shares;
    int lifeRaised = 0;
    // Kept as members so that TearDown can remove the same delegates that SetUp added.
    Delegate<int32_t> recordAdd{[this](int32_t add) { shares.push_back(add); }};
    Delegate<> recordLife{[this] { ++lifeRaised; }};
};

TEST_F(RewardAnimation, CoinSharesAddUpToTheAmountAndTheCounterReachesTheTotal) {
    // The shares are the whole-number quotient, and the last coin carries the remainder as well.
    // For 45 over 10 coins the quotient is 4, nine coins bring 36 and the last brings 9; for 100
    // over 12, eleven coins bring 88 and the last brings 12.
    const struct {
        int32_t shown, real;
        std::vector<int32_t> shares;
    } cases[] = {
        {3, 10, {3, 3, 4}},
        {10, 45, {4, 4, 4, 4, 4, 4, 4, 4, 4, 9}},
        {12, 100, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 12}},
    };
    for (const auto& c : cases) {
        shares.clear();
        // Puts the counter back to 40 before the next flight. Without it the second case would
        // start from the 50 reached by the first and miss its expected 85.
        counter->OnFresh();
        int calls = 0;
        items->FlyCoin(c.shown, c.real, &show->transform(), {-200.0f, -300.0f}, Icon(), [&] { ++calls; });
        // Thirty frames are half a second, well inside the 1.5 s bounce, so the coins are up and
        // no share has been raised yet.
        app->RunFrames(30);
        EXPECT_EQ(ActiveCoins(), c.shown) << "every coin is up while it bounces";
        EXPECT_TRUE(shares.empty()) << "no coin lands before its bounce";
        ASSERT_TRUE(app->RunUntil([&] { return calls > 0; }, 60 * 4)) << c.real;
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(counter->Current(), 40 + c.real);
        EXPECT_EQ(counter->coinText->text, std::to_string(40 + c.real));
        EXPECT_EQ(ActiveCoins(), 0) << "arrived coins go back to the pool";
        // A further second in which a repeated callback would be counted.
        app->RunFrames(60);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_GE(items->coinPoolLst.size(), 12u) << "the pool grew to the largest flight and kept every coin";
}

TEST_F(RewardAnimation, CoinsLandOnTheCounterAfterTheirBounce) {
    items->FlyCoin(3, 10, &show->transform(), {-200.0f, -300.0f}, Icon(), nullptr);
    // Each coin bounces for 1.5 s, then flies for 0.7 s; the first lands at 2.2 s.
    const double start = Time::time();
    // The first recorded share marks the first landing. The limit of 240 frames is four seconds,
    // so a flight that never lands fails here instead of hanging the test.
    ASSERT_TRUE(app->RunUntil([&] { return !shares.empty(); }, 60 * 4));
    EXPECT_NEAR(Time::time() - start, 2.2, 0.05);
    ASSERT_NE(items->coinHitEff, nullptr);
    EXPECT_TRUE(items->coinHitEff->isPlaying()) << "the counter sparkles as coins land";
    EXPECT_LT(glm::distance(items->coinHitEff->rectTransform()->canvasPosition(), Icon()), 1.0f);
    ASSERT_TRUE(app->RunUntil([&] { return shares.size() == 3u; }, 60 * 2));
    EXPECT_FALSE(items->coinHitEff->isPlaying()) << "the sparkle ends with the last coin";
}

TEST_F(RewardAnimation, TooFewCoinsToShowStillReachTheCounterAndGoOn) {
    // The table gives 0 coins for an amount of 2, so there is nothing to fly and no last coin to
    // carry the amount or trigger the callback.
    const int32_t shown = UIItemManager::GetCoinShowCount(2);
    int calls = 0;
    items->FlyCoin(shown, 2, &show->transform(), {0.0f, 0.0f}, Icon(), [&] { ++calls; });
    // No frame has run since the call, so the share of 2 and the callback both have to come from
    // inside FlyCoin itself.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shares, std::vector<int32_t>{2});
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(RewardAnimation, LevelClearOverlayLastsItsClipAndCallsBackOnce) {
    // The expected length is the half-second wait plus the clip's own length, 2.7 s without stars
    // and 3.2 s with them. The star count also picks the clip and decides whether the star element
    // is shown.
    const struct {
        int32_t stars;
        const char* clip;
        double seconds;
        const char* starText;
    } cases[] = {
        {0, LevelClearAnimation::LevelClear, 0.5 + 2.2, ""},
        {4, LevelClearAnimation::LevelClearAddStar, 0.5 + 2.7, "4"},
    };
    LevelClearAnimation* overlay = items->levelClearAnimation;
    ASSERT_NE(overlay, nullptr);
    for (const auto& c : cases) {
        EXPECT_FALSE(overlay->gameObject().activeSelf());
        int calls = 0;
        const double start = Time::time();
        items->ShowLevelClear(c.stars, [&] { ++calls; });
        // 24 frames are 0.4 s, just before the overlay is due, and the 12 after them bring it to
        // 0.6 s, just past it. The two checks bracket the half second from both sides.
        app->RunFrames(24);
        EXPECT_FALSE(overlay->gameObject().activeSelf()) << "the overlay waits half a second";
        app->RunFrames(12);
        ASSERT_TRUE(overlay->gameObject().activeSelf());
        EXPECT_TRUE(overlay->animator()->IsPlaying(c.clip)) << c.clip;
        EXPECT_EQ(overlay->starTrans->gameObject().activeSelf(), c.stars > 0);
        ASSERT_TRUE(app->RunUntil([&] { return calls > 0; }, 60 * 5));
        EXPECT_NEAR(Time::time() - start, c.seconds, 0.05) << c.clip;
        EXPECT_FALSE(overlay->gameObject().activeSelf());
        EXPECT_EQ(overlay->starText->text, c.starText);
        app->RunFrames(120);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(RewardAnimation, HeartGainShowsTheAmountFliesToTheLifeCounterAndRefreshesIt) {
    RectTransform* lives =
        UIKit::Element(app->scene(), "Lives", canvas->transform(), {-350.0f, 850.0f}, {300.0f, 96.0f});
    // The heart's target has to be set before the call below; the final position is compared with
    // this element.
    items->heartAimTrans = lives;
    items->ShowHeartGet(5, {0.0f, 0.0f});
    Transform& group = items->heartGroup->transform();
    // The label is found by its place as the third child of the heart group, so reordering those
    // children breaks this line.
    EXPECT_EQ(group.GetChild(2)->gameObject().GetComponent<Text>()->text, "+5");
    EXPECT_TRUE(items->heartGet->gameObject().activeSelf());
    app->RunFrames(60);
    EXPECT_EQ(lifeRaised, 0) << "the counter refreshes when the heart gets there";
    ASSERT_TRUE(app->RunUntil([&] { return lifeRaised > 0; }, 60 * 3));
    EXPECT_LT(glm::distance(items->heartGroup->canvasPosition(), lives->canvasPosition()), 1.0f);
    // The heart shrinks on its way and arrives at 0.45 of its size, to match the counter.
    EXPECT_NEAR(group.localScale().x, 0.45f, 1e-3f);
    app->RunFrames(60);
    EXPECT_EQ(lifeRaised, 1);
    EXPECT_FALSE(items->heartGet->gameObject().activeSelf()) << "the overlay goes once the heart is in";
}

TEST_F(RewardAnimation, HitBurstsAreLentForTwoSecondsAndComeBack) {
    for (int i = 0; i < 3; ++i) items->ShowHitEff({100.0f * i, 0.0f}, 1.5f);
    EXPECT_TRUE(items->hitEffPool.empty()) << "three at once: the pool of two grew by one";
    // 125 frames are about 2.08 s, just past the two-second loan, so the three bursts must be back
    // in the pool and inactive.
    app->RunFrames(125);
    ASSERT_EQ(items->hitEffPool.size(), 3u);
    for (UIParticles* burst : items->hitEffPool) EXPECT_FALSE(burst->gameObject().activeSelf());
}

}  // namespace

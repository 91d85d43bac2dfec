/*
 * Exercises the static ZELQADCustom calls against whatever broker ZELQADManager::SetInstance last
 * registered: first none at all, then a FakeBroker that records what reaches it. The registered
 * pointer is shared by the whole process and the fake lives on the test's own stack, so a test
 * that registers one sets the instance back to null before it returns. The banner test also runs
 * an Application, because the repeated hide is driven by frames.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/ads/ZELQADCustom.h"
#include "game/ads/ZELQADManager.h"

namespace {
struct FakeBroker : ZELQADManager {
    bool interReady = true;
    int hides = 0, shows = 0;
    std::string lastInter;
    bool IsInterReady(const std::string&, const std::string&) override { return interReady; }
    void ShowInter(const std::string& position, std::function<void(bool)>, bool, float,
                   const std::string&) override {
        lastInter = position;
    }
    bool IsRewardReady(const std::string&, const std::string&) override { return true; }
    void ShowReward(const std::string&, std::function<void(bool)> cb, const std::string& stage) override {
        // The reward is earned only for the stage "default", so a true result shows that this
        // stage arrived although the test named none.
        if (cb) cb(stage == "default");
    }
    void ShowBanner() override { ++shows; }
    void HideBanner() override { ++hides; }
};

AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}
}  // namespace

TEST(ZELQADCustom, WithoutBrokerEveryRequestFailsAfterItsErrorLine) {
    ZELQADManager::SetInstance(nullptr);
    Log::Capture log;
    int called = 0;
    bool earned = true;
    ZELQADCustom::ShowReward("revive", [&](bool ok) {
        ++called;
        earned = ok;
    });
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(earned);
    EXPECT_FALSE(ZELQADCustom::IsRewardReady("revive"));
    EXPECT_FALSE(ZELQADCustom::IsInterReady("game_fail"));
    ZELQADCustom::ShowInter("game_fail");
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Do Not Load ZELQADManager!"));
    // Counted after the reward and interstitial calls have logged, so that the banner calls are
    // judged alone.
    size_t errors = log.Lines().size();
    ZELQADCustom::ShowBanner();
    ZELQADCustom::HideBanner();
    EXPECT_EQ(log.Lines().size(), errors) << "banner calls are silent without a broker";
}

TEST(ZELQADCustom, HideRepeatsEveryIntervalUntilShown) {
    Application app(Headless());
    FakeBroker broker;
    ZELQADManager::SetInstance(&broker);
    ZELQADCustom::HideBanner();
    EXPECT_EQ(broker.hides, 1);
    // 605 frames are about 10.1 s, room for one repeat after the immediate hide.
    app.RunFrames(60 * 10 + 5);  // a little over one interval
    EXPECT_EQ(broker.hides, 2);
    Log::Capture log;
    ZELQADCustom::ShowBanner();
    EXPECT_TRUE(log.Contains("Stop HideBanner Animation"));
    EXPECT_EQ(broker.shows, 1);
    // 25 s would hold two more repeats if the show had not ended them.
    app.RunFrames(60 * 25);
    EXPECT_EQ(broker.hides, 2);
    EXPECT_FALSE(ZELQADCustom::IsHidingBanner());
    ZELQADManager::SetInstance(nullptr);
}

TEST(ZELQADCustom, ForwardsWithTheDefaultStage) {
    FakeBroker broker;
    ZELQADManager::SetInstance(&broker);
    bool earned = false;
    ZELQADCustom::ShowReward("coins", [&](bool ok) { earned = ok; });
    EXPECT_TRUE(earned);
    ZELQADCustom::ShowInter("game_success");
    EXPECT_EQ(broker.lastInter, "game_success");
    ZELQADManager::SetInstance(nullptr);
}

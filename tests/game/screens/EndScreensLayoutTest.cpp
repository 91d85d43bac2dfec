// The screens that end a level and the ad break on the screens players have: the level-clear
// overlay, both level-complete screens through their stages and the ad-break card keep every label
// readable and every control finger-sized and reachable, with larger text off and on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameMain.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/LevelClearAnimation.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/LevelAnimComplete.h"
#include "game/ui/popups/LevelComplete.h"
#include "tests/fixtures/FingerTargets.h"
#include "tests/fixtures/HeadlessGame.h"
#include "tests/fixtures/LabelHeights.h"
#include "tests/fixtures/Phones.h"

namespace {

class EndScreensLayout : public ::testing::Test {
protected:
    /// Level 30 (a hard level: the coin stage shows) at `phone`, up to the player's turn.
    void Open(const Phone& phone, int variant, bool largeText) {
        app.reset();
        FreshProgress();
        ApplicationModel::SetLevel(30);
        ApplicationModel::SetComfortOn(ComfortSetting::LargeText, largeText);
        app = std::make_unique<Application>(HeadlessAt(phone));
        ASSERT_TRUE(app->Open());
        GameOptions options;
        options.level = 30;
        options.levelCompleteVariant = variant;
        ASSERT_TRUE(BuildGame(*app, options));
        ASSERT_TRUE(app->RunUntil(
            [] { return GameManager::Instance() && GameManager::Instance()->IsPlayerTime(); }, 300));
    }
    void TearDown() override {
        app.reset();
        Text::interfaceScale = 1.0f;
    }
    template <class T>
    T* Top() {
        UIManager* ui = UIManager::Instance();
        return ui && !ui->Stack().empty() ? dynamic_cast<T*>(ui->Stack().back()) : nullptr;
    }
    /// Checks the screen under `root`, which shows labels and, unless `passive`, controls.
    void Check(GameObject& root, const std::string& where, bool passive = false) {
        EXPECT_GT(LabelHeights::ExpectReadable(root, where), 0) << where;
        const int controls = FingerTargets::ExpectReachable(root, where);
        if (!passive) EXPECT_GT(controls, 0) << where;
    }

    std::unique_ptr<Application> app;
};

TEST_F(EndScreensLayout, EveryEndScreenAndTheAdBreakReadAndTakeAFinger) {
    for (const bool largeText : {false, true})
        for (const Phone& phone : PlayerScreens())
            for (const int variant : {1, 2}) {
                Open(phone, variant, largeText);
                if (HasFatalFailure()) return;
                const std::string where = std::string(phone.name) + ", variant " + std::to_string(variant) +
                                          (largeText ? ", larger text" : "");
                GameManager::Instance()->GameComplete();
                // The level-clear overlay, once it is up.
                auto* clear = app->scene().FindObjectOfType<LevelClearAnimation>(true);
                ASSERT_NE(clear, nullptr);
                app->RunFrames(int(60 * (LevelClearAnimation::ShowDelay + 1.0f)));
                Check(clear->gameObject(), where + ", level clear", true);
                ASSERT_TRUE(app->RunUntil(
                    [&] { return Top<LevelComplete>() != nullptr || Top<LevelAnimComplete>() != nullptr; },
                    60 * 6))
                    << where;
                if (LevelComplete* screen = Top<LevelComplete>()) {
                    for (int stage : {2, 5}) {
                        app->RunUntil([&] { return screen->stage >= stage; }, 60 * 8);
                        app->RunFrames(30);
                        Check(screen->gameObject(),
                              where + ", complete stage " + std::to_string(screen->stage));
                    }
                } else {
                    app->RunFrames(60);
                    Check(Top<LevelAnimComplete>()->gameObject(), where + ", animated complete");
                }
                if (variant == 1) {
                    GameObject* adbreak = UIManager::Instance()->adbreak;
                    ASSERT_NE(adbreak, nullptr);
                    adbreak->SetActive(true);
                    app->Frame();
                    Check(*adbreak, where + ", ad break", true);
                    UIManager::Instance()->HideAdbreak();
                }
            }
}

}  // namespace

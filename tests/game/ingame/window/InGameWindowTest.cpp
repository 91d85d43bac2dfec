// The in-game display drawn in a window (Xvfb in the test run): a sequential level on a notched
// 9:19.5 screen keeps every control inside the safe area, the shot controls are invisible while
// the balls roll and back on the player's turn, and the pause popup opens over the level. Each
// step writes its picture to the temp folder for a look. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/balls/BillardController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/InGame.h"
#include "game/ui/InGameSettingPopUp.h"
#include "game/ui/UIManager.h"

namespace {

BillardInitData Ball(int number, glm::vec3 at) {
    BillardInitData d;
    d.number = number;
    d.positionArray = {at.x, at.y, at.z};
    d.targetArray = {0.0f, 0.0f, 1.0f};
    return d;
}

std::string picture(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("pp_ingame_" + name + ".png")).string();
}

}  // namespace

TEST(InGameWindow, NotchedScreenControlsHideWhileRollingAndPause) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    PlayerPrefs::Open(":memory:");
    ApplicationModel::Reload();
    LevelData level;
    level.id = 20;
    level.tableId = 1;
    level.cueNumber = 5;
    level.goalType = GoalType::Sequentially;
    level.firstGoalPocketId = -1;
    level.cueBillardData = Ball(0, {0.0f, 0.0f, -0.45f});
    BillardGroupData goals;
    goals.initDatas = {Ball(3, {-0.25f, 0.0f, 0.35f}), Ball(5, {0.3f, 0.0f, -0.2f}), Ball(9, {0.1f, 0.0f, 0.7f})};
    level.goalGroupDatas.push_back(goals);

    AppConfig cfg;
    cfg.width = 405;
    cfg.height = 878;
    cfg.safeArea = {60, 30, 0, 0};
    Application app(cfg);
    ASSERT_TRUE(app.Open());
    GameOptions options;
    options.level = 0;
    ASSERT_TRUE(BuildGame(app, options));
    GameManager* game = GameManager::Instance();
    game->SetLevelData(&level);
    ASSERT_TRUE(app.RunUntil([&] { return game->IsPlayerTime(); }, 120));
    app.RunFrames(40);
    auto* inGame = dynamic_cast<InGame*>(UIManager::Instance()->getUiBase(UIType::InGame));
    ASSERT_NE(inGame, nullptr);
    ASSERT_TRUE(app.SaveScreenshot(picture("start_notch")));

    // Every control lies inside the safe rectangle (canvas units: the panel the screens sit in).
    RectTransform* safe = inGame->transform().parent()->gameObject().GetComponent<RectTransform>();
    Rect area = safe->canvasRect();
    ASSERT_NE(inGame->topRectRrans, nullptr);
    EXPECT_LT(area.y + area.height, inGame->topRectRrans->canvas()->transform().gameObject().GetComponent<RectTransform>()->canvasRect().height) << "the notch band is left out";
    for (Button* b : inGame->gameObject().GetComponentsInChildren<Button>()) {
        Rect r = b->GetComponent<RectTransform>()->canvasRect();
        EXPECT_GE(r.y, area.y - 0.5f) << b->gameObject().name();
        EXPECT_LE(r.y + r.height, area.y + area.height + 0.5f) << b->gameObject().name();
        EXPECT_GE(r.x, area.x - 0.5f) << b->gameObject().name();
        EXPECT_LE(r.x + r.width, area.x + area.width + 0.5f) << b->gameObject().name();
    }
    EXPECT_FLOAT_EQ(inGame->bottomGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(inGame->rightGroup->alpha, 1.0f);

    game->StepStart(0.7f);
    ASSERT_TRUE(app.RunUntil([&] { return ZELQ::BillardController::Instance()->IsBillardsMoving(); }, 60));
    // A windowed run goes by the wall clock: wait for the 0.6 s fade rather than a frame count.
    auto* balls = ZELQ::BillardController::Instance();
    app.RunUntil([&] { return inGame->bottomGroup->alpha == 0.0f || !balls->IsBillardsMoving(); }, 600);
    ASSERT_TRUE(balls->IsBillardsMoving());
    EXPECT_FLOAT_EQ(inGame->bottomGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(inGame->rightGroup->alpha, 0.0f);
    ASSERT_TRUE(app.SaveScreenshot(picture("rolling")));

    ASSERT_TRUE(app.RunUntil([&] { return game->IsPlayerTime(); }, 1200));
    app.RunUntil([&] { return inGame->rightGroup->alpha == 1.0f && inGame->bottomGroup->alpha == 1.0f; }, 600);
    EXPECT_FLOAT_EQ(inGame->bottomGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(inGame->rightGroup->alpha, 1.0f);
    ASSERT_TRUE(app.SaveScreenshot(picture("turn_back")));

    inGame->pauseBtn->Press();
    app.RunFrames(20);
    EXPECT_TRUE(UIManager::Instance()->getUiBase(UIType::InGamePause)->gameObject().activeSelf());
    EXPECT_FALSE(game->IsPlayerTime());
    ASSERT_TRUE(app.SaveScreenshot(picture("pause")));
}

// The in-game display drawn in a window (Xvfb in the test run): a sequential level on a notched
// 9:19.5 screen keeps every control inside the safe area, the shot controls are invisible while
// the balls roll and back on the player's turn, and the pause popup opens over the level. Each
// step writes its picture to the temp folder for a look. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/balls/BillardController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/ShotPlayer.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/InGame.h"
#include "game/ui/InGameSettingPopUp.h"
#include "game/ui/UIManager.h"
#include "tests/fixtures/HeadlessGame.h"
#include "tests/fixtures/PictureFolder.h"
#include "tests/game/ingame/LayoutChecks.h"

namespace {

// The pictures end in <tmp>/pp_ingame/.
std::string picture(const PictureFolder& pictures, const std::string& name) {
    return pictures.Path(name + ".png");
}

}  // namespace

TEST(InGameWindow, NotchedScreenControlsHideWhileRollingAndPause) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const PictureFolder pictures("ingame");
    FreshProgress();
    LevelData level;
    level.id = 20;
    level.tableId = 1;
    level.cueNumber = 5;
    level.goalType = GoalType::Sequentially;
    level.firstGoalPocketId = -1;
    level.cueBillardData = Ball(0, {0.0f, 0.0f, -0.45f});
    BillardGroupData goals;
    goals.initDatas = {Ball(3, {-0.25f, 0.0f, 0.35f}), Ball(5, {0.3f, 0.0f, -0.2f}),
                       Ball(9, {0.1f, 0.0f, 0.7f})};
    level.goalGroupDatas.push_back(goals);

    AppConfig cfg;
    cfg.width = 405;
    cfg.height = 878;
    cfg.safeArea = {60, 30, 0, 0};
    Application app(cfg);
    ASSERT_TRUE(app.Open());
    ShotPlayer::FinishTutorials();
    GameOptions options;
    options.level = 0;
    ASSERT_TRUE(BuildGame(app, options));
    GameManager* game = GameManager::Instance();
    game->SetLevelData(&level);
    ASSERT_TRUE(app.RunUntil([&] { return game->IsPlayerTime(); }, 120));
    app.RunFrames(40);
    auto* inGame = dynamic_cast<InGame*>(UIManager::Instance()->getUiBase(UIType::InGame));
    ASSERT_NE(inGame, nullptr);
    ASSERT_TRUE(app.SaveScreenshot(picture(pictures, "start_notch")));

    // Every control lies inside the safe rectangle (canvas units: the panel the screens sit in).
    RectTransform* safe = inGame->transform().parent()->gameObject().GetComponent<RectTransform>();
    Rect area = safe->canvasRect();
    ASSERT_NE(inGame->topRectRrans, nullptr);
    EXPECT_LT(area.y + area.height, inGame->topRectRrans->canvas()
                                        ->transform()
                                        .gameObject()
                                        .GetComponent<RectTransform>()
                                        ->canvasRect()
                                        .height)
        << "the notch band is left out";
    LayoutChecks::ExpectButtonsInsideSafeArea(*inGame, "notched 9:19.5");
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
    ASSERT_TRUE(app.SaveScreenshot(picture(pictures, "rolling")));

    ASSERT_TRUE(app.RunUntil([&] { return game->IsPlayerTime(); }, 1200));
    app.RunUntil([&] { return inGame->rightGroup->alpha == 1.0f && inGame->bottomGroup->alpha == 1.0f; },
                 600);
    EXPECT_FLOAT_EQ(inGame->bottomGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(inGame->rightGroup->alpha, 1.0f);
    ASSERT_TRUE(app.SaveScreenshot(picture(pictures, "turn_back")));

    inGame->pauseBtn->Press();
    app.RunFrames(20);
    EXPECT_TRUE(UIManager::Instance()->getUiBase(UIType::InGamePause)->gameObject().activeSelf());
    EXPECT_FALSE(game->IsPlayerTime());
    ASSERT_TRUE(app.SaveScreenshot(picture(pictures, "pause")));
}

namespace {

struct Frame {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    glm::ivec3 at(int x, int yFromTop) const {
        size_t i = (size_t(yFromTop) * size_t(w) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

}  // namespace

// Packaged levels on the screens players have: the start of a sequential level at 9:16, 3:4 and
// on a notched 9:19.5 screen, and a level with a locked prop. Pausing dims everything outside
// the popup's panel, the table and the cue on it as much as the display, notch band included;
// so does the hit-point editor around its frame.
TEST(InGameWindow, PackagedLevelsOnEachScreenAndThePauseDim) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const PictureFolder pictures("ingame");
    struct Row {
        const char* name;
        int level, width, height;
        SafeInsets insets;
        bool musicOn;
    } rows[] = {
        {"seq_9x16", 61, 405, 720, {}, true},
        {"seq_3x4", 61, 540, 720, {}, true},
        {"seq_notch", 61, 405, 878, {60, 30, 0, 0}, false},
        {"locked_prop", 9, 405, 720, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshProgress();
        ApplicationModel::SetMusicOn(row.musicOn);
        AppConfig cfg;
        cfg.width = row.width;
        cfg.height = row.height;
        cfg.safeArea = row.insets;
        Application app(cfg);
        ASSERT_TRUE(OpenLevel(app, row.level));
        GameManager* game = GameManager::Instance();
        app.RunFrames(40);
        auto* inGame = dynamic_cast<InGame*>(UIManager::Instance()->getUiBase(UIType::InGame));
        ASSERT_NE(inGame, nullptr);
        LayoutChecks::ExpectButtonsInsideSafeArea(*inGame, row.name);
        ASSERT_TRUE(app.SaveScreenshot(picture(pictures, std::string(row.name) + "_start")));
        Frame before;
        ASSERT_TRUE(app.platform().ReadPixels(before.rgba, before.w, before.h));
        Canvas* canvas = inGame->topRectRrans->canvas()->rootCanvas();
        // Outside `keep` (a rectangle, widened a little for its rounded edge) every pixel of
        // `after` is at most `share` of what it was.
        auto expectDimmed = [&](const Frame& after, RectTransform* keep, float share, const char* what) {
            const Rect r = keep->canvasRect();
            const glm::vec2 lo = canvas->CanvasToScreen(r.min()) - 4.0f,
                            hi = canvas->CanvasToScreen(r.max()) + 4.0f;
            int bright = 0, seen = 0;
            for (int y = 0; y < after.h; y += 3)
                for (int x = 0; x < after.w; x += 3) {
                    const float sy = float(after.h - 1 - y);
                    if (x >= lo.x && x <= hi.x && sy >= lo.y && sy <= hi.y) continue;
                    const glm::ivec3 a = before.at(x, y), b = after.at(x, y);
                    ++seen;
                    for (int c = 0; c < 3; ++c)
                        if (b[c] > share * a[c] + 6.0f) {
                            ++bright;
                            break;
                        }
                }
            EXPECT_GT(seen, 1000) << what;
            EXPECT_EQ(bright, 0) << "pixels left undimmed by " << what;
        };

        // The hit-point editor dims the screen around it.
        inGame->OnPointSetClick();
        app.RunFrames(5);
        ASSERT_TRUE(app.SaveScreenshot(picture(pictures, std::string(row.name) + "_hitpoint")));
        Frame editing;
        ASSERT_TRUE(app.platform().ReadPixels(editing.rgba, editing.w, editing.h));
        ASSERT_NE(inGame->pointPanel, nullptr);
        RectTransform* editor = nullptr;
        for (RectTransform* r : inGame->pointPanel->GetComponentsInChildren<RectTransform>())
            if (r->gameObject().name() == "Frame") editor = r;
        ASSERT_NE(editor, nullptr);
        expectDimmed(editing, editor, 0.55f, "the hit-point editor");
        inGame->OnPointCloseClick();
        app.RunFrames(5);

        inGame->pauseBtn->Press();
        auto* pause =
            dynamic_cast<InGameSettingPopUp*>(UIManager::Instance()->getUiBase(UIType::InGamePause));
        ASSERT_NE(pause, nullptr);
        ASSERT_NE(pause->bgTrans, nullptr);
        // Its entrance is over once the fade lets it take presses and the panel's overshoot has
        // settled; the picture is the frame after.
        ASSERT_TRUE(app.RunUntil(
            [&] {
                return pause->canvasGroup()->interactable &&
                       !Tween::IsTweening(&pause->bgTrans->gameObject());
            },
            60 * 10));
        app.Frame();
        ASSERT_TRUE(app.SaveScreenshot(picture(pictures, std::string(row.name) + "_pause")));
        Frame paused;
        ASSERT_TRUE(app.platform().ReadPixels(paused.rgba, paused.w, paused.h));
        ASSERT_EQ(paused.w, before.w);

        expectDimmed(paused, pause->bgTrans->gameObject().GetComponent<RectTransform>(), 0.4f,
                     "the pause popup");

        inGame->pauseBtn->interactable = true;
        pause->OnBackBtnClick();
        app.RunFrames(10);
    }
}

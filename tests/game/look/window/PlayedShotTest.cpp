// Level 1 played in a window with scripted pointer input, as a person plays it with the mouse:
// the slider pulled and let go, a picture mid-shot and one after the win. Skipped without a
// display; the pictures go to the temporary folder (pp_played_shot/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/cue/CueController.h"
#include "game/cue/PowerSlider.h"
#include "game/level/GameManager.h"
#include "tests/fixtures/PictureFolder.h"

TEST(PlayedShot, LevelOneWonWithTheMouse) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // The progress store in a folder under the pictures', which goes with them.
    const PictureFolder pictures("played_shot");
    std::filesystem::create_directories(pictures.Path("data"));
    AppConfig cfg;
    cfg.width = 405;
    cfg.height = 720;
    cfg.dataDir = pictures.Path("data");
    Application app(cfg);
    ASSERT_TRUE(app.Open());
    GameOptions options;
    options.level = 1;
    ASSERT_TRUE(BuildGame(app, options));
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(app.RunUntil(
        [&] {
            return game->IsPlayerTime() && CueController::Instance() &&
                   CueController::Instance()->CanRotate();
        },
        120));

    PowerSlider* slider = app.scene().FindObjectOfType<PowerSlider>();
    Canvas* canvas = app.scene().FindObjectOfType<Canvas>();
    ASSERT_TRUE(slider && canvas);
    const Rect r = slider->gameObject().GetComponent<RectTransform>()->canvasRect();
    const glm::vec2 bottom = canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + 2.0f});
    const glm::vec2 top = canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.6f});
    Input::Press(bottom);
    app.Frame();
    for (int i = 1; i <= 10; ++i) {
        Input::Move(bottom + (top - bottom) * (static_cast<float>(i) / 10.0f));
        app.Frame();
    }
    ASSERT_TRUE(app.SaveScreenshot(pictures.Path("pulled.png")));
    Input::Release(top);
    app.RunFrames(14);
    ASSERT_TRUE(app.SaveScreenshot(pictures.Path("mid_shot.png")));
    ASSERT_TRUE(app.RunUntil([&] { return game->JudgedShots() == 1; }, 60 * 20));
    app.RunFrames(10);
    ASSERT_TRUE(app.SaveScreenshot(pictures.Path("won.png")));
    EXPECT_TRUE(game->IsGoalComplete());
}

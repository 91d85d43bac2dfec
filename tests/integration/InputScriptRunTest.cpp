// Scripts played into the real game: on the home screen, a tap where the level button shows on a
// screenshot opens the pre-level popup; the committed road script still plays the road.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SourceTree.h"
#include "engine/app/Application.h"
#include "engine/app/InputScript.h"
#include "engine/app/InputScriptPlayer.h"
#include "engine/core/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/events/ABTestUtils.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/PreLoading.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/MainMenu.h"
#include "game/ui/popups/GameBeforePopUp.h"
#include "game/ui/popups/LevelComplete.h"
#include "tests/fixtures/LaunchOn.h"

namespace {
UIBase* Top() {
    UIManager* ui = UIManager::Instance();
    return ui && !ui->Stack().empty() ? ui->Stack().back() : nullptr;
}
}  // namespace

TEST(InputScriptRun, ATapOnTheLevelButtonOpensThePreLevelPopup) {
    const auto dir = std::filesystem::temp_directory_path() / ("pp_script_run_" + std::to_string(::getpid()));
    AppConfig config;
    config.headless = true;
    const auto launched = LaunchOn(config, dir, true);
    ASSERT_NE(launched, nullptr);
    Application& app = *launched;
    ApplicationModel::Tutorial1Finish();  // not a first launch: the start ends on the home screen
    GameOptions options;
    options.startup = true;
    ASSERT_TRUE(BuildGame(app, options));
    ASSERT_TRUE(app.RunUntil(
        [&] { return GameManager::Instance() && !app.scene().FindObjectOfType<PreLoading>(); }, 60 * 10));
    MainMenu* home = dynamic_cast<MainMenu*>(Top());
    ASSERT_NE(home, nullptr);
    app.RunFrames(60);  // the level button's pop

    // Where a player would see the button's centre on a screenshot: pixels from the top-left.
    auto* rect = home->homePanel->playBtnTrans->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    const glm::vec2 bottomLeft = rect->canvas()->CanvasToScreen(rect->canvasRect().center());
    const int x = int(bottomLeft.x), y = int(float(Screen::height()) - bottomLeft.y);
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("wait 0.2\ntap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.5\n",
                           "home.txt", steps, error))
        << error;
    InputScriptPlayer player(app, steps);
    app.AddSystem(&player);
    app.RunFrames(6);
    EXPECT_EQ(Top(), home) << "nothing happens before the tap";
    ASSERT_TRUE(app.RunUntil([&] { return player.Finished(); }, 60 * 2));
    app.RemoveSystem(&player);
    EXPECT_NE(dynamic_cast<GameBeforePopUp*>(Top()), nullptr);

    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

// scripts/play/first_launch.txt replayed headless on a fresh folder ends where it does in a
// window: level 1 won through its tutorial, level 2's panels stepped through and the level lost
// (a life gone), home, and the pre-level popup open again.
// A layout change that moves a button the script taps shows up here.
TEST(InputScriptRun, TheRoadScriptPlaysTheRoad) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pp_script_road_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(
        InputScript::Load(std::string(PP_SOURCE_TREE) + "/scripts/play/first_launch.txt", steps, error))
        << error;
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().verb, ScriptStep::Verb::Quit);
    AppConfig config;
    config.headless = true;
    const auto launched = LaunchOn(config, dir);
    ASSERT_NE(launched, nullptr);
    Application& app = *launched;
    GameOptions options;
    options.startup = true;
    ASSERT_TRUE(BuildGame(app, options));
    InputScriptPlayer player(app, steps);
    app.AddSystem(&player);
    bool sawComplete = false;
    for (long frame = 0; frame < 60 * 120 && !app.IsQuitting(); ++frame) {
        app.Frame();
        sawComplete = sawComplete || dynamic_cast<LevelComplete*>(Top()) != nullptr;
    }
    app.RemoveSystem(&player);
    EXPECT_TRUE(player.Finished());
    EXPECT_TRUE(sawComplete);
    EXPECT_EQ(ApplicationModel::CurrentLevel, 2);
    EXPECT_EQ(ApplicationModel::CurrentLife, 4);
    EXPECT_NE(dynamic_cast<GameBeforePopUp*>(Top()), nullptr);
    // Headless there is no frame to save: each shot is skipped and counted.
    EXPECT_EQ(player.FailedShots(), 19);

    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

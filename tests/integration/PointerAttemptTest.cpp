// An attempt played with the pointer alone, as a person plays it: the cue already points at
// level 1's goal ball, the power slider is pulled up and let go, and the level is won.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/cue/CueController.h"
#include "game/cue/PowerSlider.h"
#include "game/level/GameManager.h"
#include "game/level/ShotPlayer.h"

namespace {

TEST(PointerAttempt, SliderPulledAndReleasedWinsLevelOne) {
    ShotPlayer player;
    std::string error;
    ASSERT_TRUE(player.Start(1, 0, error)) << error;
    Application& app = player.app();
    PowerSlider* slider = app.scene().FindObjectOfType<PowerSlider>();
    Canvas* canvas = app.scene().FindObjectOfType<Canvas>();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(canvas, nullptr);
    auto* bar = slider->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(bar, nullptr);
    const Rect r = bar->canvasRect();
    const glm::vec2 bottom = canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + 2.0f});
    const glm::vec2 top = canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.6f});

    GameManager& game = player.game();
    ASSERT_TRUE(game.IsPlayerTime());
    Input::Press(bottom);
    app.Frame();
    for (int i = 1; i <= 10; ++i) {
        Input::Move(bottom + (top - bottom) * (static_cast<float>(i) / 10.0f));
        app.Frame();
    }
    EXPECT_GT(slider->value(), 0.3f);
    EXPECT_EQ(game.JudgedShots(), 0);
    Input::Release(top);
    app.Frame();
    EXPECT_NE(game.State(), GameState::Player) << "the release shot";
    ASSERT_TRUE(app.RunUntil([&] { return game.JudgedShots() == 1; }, 60 * 20));
    EXPECT_TRUE(game.IsGoalComplete());
    EXPECT_EQ(game.CueRest(), game.LevelData()->cueNumber - 1);
}

}  // namespace

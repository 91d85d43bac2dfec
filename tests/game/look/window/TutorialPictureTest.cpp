// Every step of the tutorials as the player sees it, on a 9:16 phone and on a notched 9:19.5 one:
// tutorial 1's turn and power steps, tutorial 2's cues, goal, order and power panels, and tutorial
// 3 for each prop with the cue-ball step of prop 100. Each picture lands in the temp folder
// (pp_tutorial/<shape>_<step>.png) for a look, and the dim is checked to leave its hole clear.
// Skipped without a display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/cue/CueController.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIManager.h"
#include "tests/fixtures/WindowGame.h"
#include "tests/support/TutorialInput.h"

namespace {

class TutorialPicture : public WindowGame, public ::testing::WithParamInterface<Phone> {
protected:
    TutorialPicture() : WindowGame("tutorial") {}

    /// A start on a fresh data folder; `level` 0 goes through the loading screen as a first
    /// launch, any other straight into that level for a player past tutorial 1.
    void Open(int32_t level) {
        WindowGame::Open(GetParam(), true);
        if (HasFatalFailure()) return;
        GameOptions options;
        if (level == 0) {
            options.startup = true;
        } else {
            ApplicationModel::Tutorial1Finish();
            ApplicationModel::SetLevel(level);
            options.level = level;
        }
        Build(options);
        if (HasFatalFailure()) return;
        PastLoading();
    }

    /// Saves the frame as <shape>_<name>.png and keeps its pixels.
    void Shot(const std::string& name) {
        ASSERT_TRUE(Tutorial()->IsShown()) << name;
        const std::string picture = std::string(GetParam().name) + "_" + name;
        WindowGame::Shot(picture);
        ASSERT_TRUE(Read(picture, rgba, w, h));
    }
    /// Brightness of the last picture at a table point.
    int Brightness(const glm::vec3& world) const {
        const glm::vec2 p(Camera::main()->WorldToScreenPoint(world));
        const size_t i = (size_t(h - 1 - int(p.y)) * size_t(w) + size_t(p.x)) * 4;
        return i + 2 < rgba.size() ? rgba[i] + rgba[i + 1] + rgba[i + 2] : -1;
    }
    static ::Tutorial* Tutorial() { return TutorialInput::Overlay(); }
    static glm::vec3 CueBall() {
        return ZELQ::BillardController::Instance()->GetWhitBillard()->transform().position();
    }

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
};

TEST_P(TutorialPicture, EveryStep) {
    // Tutorial 1: the hole about the cue ball leaves the cloth beside it bright, the rest dimmed.
    ASSERT_NO_FATAL_FAILURE(Open(0));
    ASSERT_NO_FATAL_FAILURE(Shot("1_turn"));
    const glm::vec3 ball = CueBall();
    const glm::vec3 beside = ball + glm::vec3(Tutorial::cueHoleRadius * 0.6f, 0.0f, 0.0f);
    // Across from where the cue lies behind the ball.
    const glm::vec3 far = ball + glm::vec3(0.35f, 0.0f, -0.3f);
    EXPECT_GT(Brightness(beside), Brightness(far) * 3 / 2) << "the cloth in the hole is left clear";
    TutorialInput::Sweep(*app, 8.0f);
    ASSERT_EQ(Tutorial()->Step(), 2);
    Settle(0.8);
    ASSERT_NO_FATAL_FAILURE(Shot("1_power"));

    // Tutorial 2 on level 2: the cues, then the goal; then the order and power panels.
    ASSERT_NO_FATAL_FAILURE(Open(2));
    ASSERT_NO_FATAL_FAILURE(Shot("2_cues"));
    Tutorial()->OnLevel2Step2Click();
    Settle(0.3);
    ASSERT_NO_FATAL_FAILURE(Shot("2_goal"));
    for (const auto& [index, name] : {std::pair{1, "2_order"}, std::pair{3, "2_power"}}) {
        Tutorial()->Hide();
        ApplicationModel::Tutorial2 = index;
        UIManager::Instance()->TutorialShow(2, 1);
        Settle(0.3);
        ASSERT_NO_FATAL_FAILURE(Shot(name));
    }

    // Tutorial 3: each prop at its level; prop 100 goes on to the cue ball.
    ASSERT_NO_FATAL_FAILURE(Open(12));
    ASSERT_NO_FATAL_FAILURE(Shot("3_prop100"));
    Tutorial()->OnPropBtnClick(100);
    Settle(0.5);
    ASSERT_NO_FATAL_FAILURE(Shot("3_prop100_ball"));
    ASSERT_NO_FATAL_FAILURE(Open(6));
    ASSERT_NO_FATAL_FAILURE(Shot("3_prop101"));
    ASSERT_NO_FATAL_FAILURE(Open(4));
    // The turn must have begun (the cue slid in) for the shot to be struck.
    ASSERT_TRUE(app->RunUntil([&] { return CueController::Instance()->CanRotate(); }, 60 * 60));
    GameManager::Instance()->StepStart(0.15f);
    ASSERT_TRUE(app->RunUntil([&] { return Tutorial()->IsShown(); }, 60 * 60));
    Settle(0.8);
    ASSERT_NO_FATAL_FAILURE(Shot("3_prop102"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialPicture,
                         ::testing::Values(Phone{"9x16", 405, 720, {}},
                                           Phone{"9x19_5_notch", 405, 878, {60, 30, 0, 0}}),
                         [](const ::testing::TestParamInfo<Phone>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// A whole level attempt started headless through the shot player, with helpers to lay the balls
// out where a test wants them, hand the turn over again, and drive the pointer in table points.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/cue/CueController.h"
#include "game/cue/PowerSlider.h"
#include "game/level/GameManager.h"
#include "game/level/ShotPlayer.h"
#include "game/physics/GamePhysics.h"

namespace cue_test {

struct CueFixture : ::testing::Test {
    ShotPlayer player;
    CueController* cue = nullptr;
    ZELQ::BillardController* balls = nullptr;
    const float R = ZELQ::GamePhysics::R();

    /// Level 1 with cue skin `skin` (1102 has power 20).
    void Start(int skin = 1102) {
        Input::Reset();
        std::string error;
        ASSERT_TRUE(player.Start(1, skin, error)) << error;
        cue = CueController::Instance();
        balls = ZELQ::BillardController::Instance();
        ASSERT_NE(cue, nullptr);
        ASSERT_NE(balls, nullptr);
    }
    void SetUp() override { Start(); }
    void TearDown() override { Input::Reset(); }

    Application& app() { return player.app(); }
    GameManager& game() { return player.game(); }
    ZELQ::Billard* white() { return balls->GetWhitBillard(); }

    /// Puts the cue ball at `cuePos`, the other balls of the level at `others` in order (the
    /// rest parked in the near corners), then hands the turn over aiming along `direction`.
    void Layout(glm::vec3 cuePos, std::vector<glm::vec3> others, glm::vec3 direction = {0, 0, 1}) {
        static const glm::vec3 parking[] = {{-0.36f, 0, -0.72f}, {0.36f, 0, -0.72f}, {-0.36f, 0, -0.56f},
                                            {0.36f, 0, -0.56f},  {-0.2f, 0, -0.72f}, {0.2f, 0, -0.72f}};
        size_t next = 0, park = 0;
        for (ZELQ::Billard* b : balls->GetAllBillards()) {
            if (b == white()) continue;
            glm::vec3 at = next < others.size() ? others[next++] : parking[park++ % 6];
            b->InitPosition(at, false);
        }
        white()->InitPosition(cuePos, false);
        HandOver(direction);
    }

    /// Adds a ball numbered `number` at `at` (a struck-ball colour needs its number).
    ZELQ::Billard* AddBall(int number, glm::vec3 at) { return balls->SetObstacleBillard(number, at); }

    void HandOver(glm::vec3 direction) {
        cue->StartCheck(direction);
        ASSERT_TRUE(app().RunUntil([this] { return cue->CanRotate(); }, 60));
    }

    static glm::vec2 Screen(glm::vec3 world) {
        const glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static glm::vec2 Screen(const RectTransform& rect) {
        const Canvas* canvas = rect.canvas();
        return canvas->CanvasToScreen(rect.canvasRect().center());
    }

    /// Press, `holdFrames` frames held, release, all at one table point.
    void Tap(glm::vec3 at, int holdFrames = 1) {
        Input::Press(Screen(at));
        app().Frame();
        for (int i = 0; i < holdFrames; ++i) app().Frame();
        Input::Release(Screen(at));
        app().Frame();
    }

    /// Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(glm::vec3 from, glm::vec3 to, int steps = 8) {
        Input::Press(Screen(from));
        app().Frame();
        for (int i = 1; i <= steps; ++i) {
            Input::Move(Screen(glm::mix(from, to, float(i) / float(steps))));
            app().Frame();
        }
        Input::Release(Screen(to));
        app().Frame();
    }

    static float YawTo(glm::vec3 from, glm::vec3 to) {
        float a = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
        return a < 0.0f ? a + 360.0f : a;
    }
    /// Signed difference of two headings, -180..180.
    static float AngleDiff(float a, float b) {
        float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
        return d;
    }
};

}  // namespace cue_test

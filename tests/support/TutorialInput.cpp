/*
 * Plays the tutorial through Input, running one frame after every pointer change so that press,
 * move and release are each seen on their own. Sweep and PullSlider find the overlay through
 * Overlay and return before pressing when something they need is absent, so a missing piece shows
 * only as nothing having happened. WinningPower leaves the pointer alone and replays level 1 in
 * LevelSolver.
 */
#include "tests/support/TutorialInput.h"

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelSolver.h"
#include "game/progress/DataBase.h"
#include "game/ui/Tutorial.h"

namespace TutorialInput {

Tutorial* Overlay() {
    Application* app = Application::Instance();
    return app ? app->scene().FindObjectOfType<Tutorial>(true) : nullptr;
}

void Sweep(Application& app, float degrees, int steps) {
    Tutorial* t = Overlay();
    ZELQ::BillardController* balls = ZELQ::BillardController::Instance();
    const Camera* camera = Camera::main();
    if (!t || !balls || !balls->GetWhitBillard() || !camera) return;
    // Centre and start angle are read once, before the press, so the arc stays fixed while the cue
    // turns under the pointer.
    const glm::vec3 c = balls->GetWhitBillard()->transform().position();
    const float start = t->CueAngle();
    // Headings run from +z towards +x: 0 degrees is +z, 90 is +x. The point lies 0.3 from the
    // ball's centre.
    auto at = [&](float heading) {
        const float a = glm::radians(heading);
        return glm::vec2(camera->WorldToScreenPoint(c + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * 0.3f));
    };
    Input::Press(at(start));
    app.Frame();
    for (int i = 1; i <= steps; ++i) {
        Input::Move(at(start + degrees * float(i) / float(steps)));
        app.Frame();
    }
    Input::Release(at(start + degrees));
    app.Frame();
}

void TapAt(Application& app, float x, float y) {
    Input::Press({x, y});
    app.Frame();
    Input::Release({x, y});
    app.Frame();
}

void Tap(Application& app, const RectTransform& rect) {
    const glm::vec2 p = rect.canvas()->CanvasToScreen(rect.canvasRect().center());
    TapAt(app, p.x, p.y);
}

void PullSlider(Application& app, float value) {
    Tutorial* t = Overlay();
    if (!t || !t->tutorialSlider || !t->tutorialSlider->handleRect) return;
    auto* area =
        t->tutorialSlider->handleRect->transform().parent()->gameObject().GetComponent<RectTransform>();
    const Rect r = area->canvasRect();
    const Canvas* canvas = area->canvas();
    const glm::vec2 bottom = canvas->CanvasToScreen({r.center().x, r.y});
    // With a value of 0.5, an area 200 high gives a point 100 above its bottom edge.
    const glm::vec2 top = canvas->CanvasToScreen({r.center().x, r.y + r.height * value});
    Input::Press(bottom);
    app.Frame();
    for (int i = 1; i <= 10; ++i) {
        Input::Move(bottom + (top - bottom) * (float(i) / 10.0f));
        app.Frame();
    }
    Input::Release(top);
    app.Frame();
}

float WinningPower() {
    const LevelData* level = Data::DataBase::LoadLevelDataById(1);
    if (!level || !level->cueBillardData) return 0.0f;
    const glm::vec3 aim = level->cueBillardData->Target();
    // x comes before z to match the headings in Sweep: an aim of (1, 0, 1) gives 45 degrees.
    const float heading = glm::degrees(std::atan2(aim.x, aim.z));
    // The widest run of winning powers in steps of 0.05 above the tutorial's 0.2, and its middle.
    constexpr int count = 15;
    int bestFrom = -1, bestLength = 0, from = -1;
    // The pass at i == count replays nothing and counts as a miss. It closes a run that reaches
    // the last power, 0.95, which would otherwise never be measured.
    for (int i = 0; i <= count; ++i) {
        LevelSolver::Shot shot;
        shot.aim = heading;
        shot.power = 0.25f + 0.05f * float(i);
        const bool wins = i < count && LevelSolver::Replays(1, nullptr, {shot});
        if (wins && from < 0) from = i;
        if (!wins && from >= 0) {
            if (i - from > bestLength) {
                bestLength = i - from;
                bestFrom = from;
            }
            from = -1;
        }
    }
    if (bestFrom < 0) return 0.0f;
    // Wins from i = 4 to 8 give a start of 4 and a length of 5, so 0.25 + 0.05 * 6 = 0.55.
    return 0.25f + 0.05f * (float(bestFrom) + float(bestLength - 1) * 0.5f);
}

}  // namespace TutorialInput

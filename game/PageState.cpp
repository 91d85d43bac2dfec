/*
 * Turns the running game into a JSON report and hands it to the platform. Update compares a small
 * key from Now with the last one each frame, so the scene is searched only when that key changes
 * or the frame count runs out. Describe then reads the singletons and the scene afresh. The
 * helpers above it turn world points and canvas rectangles into the same screen shares, and give
 * null for a thing that is absent or cannot be placed.
 */
#include "game/PageState.h"

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/cue/CueController.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"

namespace {

using Json = nlohmann::json;

// Screen pixels (from the bottom left) to shares of the screen from the top left.
Json share(glm::vec2 px) {
    const float w = float(Screen::width()), h = float(Screen::height());
    // A screen without a size would divide by zero, so the point becomes null. On 800 by 600,
    // pixel (200, 450) gives [0.25, 0.25], because y is flipped.
    if (w <= 0.0f || h <= 0.0f) return nullptr;
    return Json::array({px.x / w, 1.0f - px.y / h});
}

Json ballAt(const ZELQ::Billard* ball) {
    const Camera* camera = Camera::main();
    if (!ball || !camera || !ball->gameObject().activeInHierarchy()) return nullptr;
    const glm::vec3 p = camera->WorldToScreenPoint(ball->transform().position());
    return share({p.x, p.y});
}

// The slider a finger would pull: the last active one (an overlay's lies over the level's own).
Json slider(Scene& scene) {
    Slider* top = nullptr;
    // There is no break, so a later match replaces an earlier one and the result depends on the
    // order of the search.
    for (Slider* s : scene.FindObjectsOfType<Slider>())
        if (s->gameObject().activeInHierarchy() && s->handleRect) top = s;
    if (!top) return nullptr;
    // The handle's parent is the area it travels in, so that rectangle gives the two ends of the
    // pull.
    auto* area = top->handleRect->transform().parent()->gameObject().GetComponent<RectTransform>();
    Canvas* canvas = area ? area->canvas() : nullptr;
    if (!area || !canvas) return nullptr;
    const Rect r = area->canvasRect();
    // Canvas units times the root canvas's scale give screen pixels. An area at (10, 20), 40 wide
    // and 200 high, at scale 2 runs from (60, 40) to (60, 440).
    const float s = canvas->rootCanvas()->scaleFactor();
    const glm::vec2 bottom{(r.x + r.width * 0.5f) * s, r.y * s},
        topEnd{(r.x + r.width * 0.5f) * s, (r.y + r.height) * s};
    return Json{{"from", share(bottom)}, {"to", share(topEnd)}, {"value", top->value()}};
}

// The pressable buttons of the screen on top, by object name.
Json buttons(const UIBase* top) {
    Json out = Json::object();
    if (!top) return out;
    for (Button* b : top->gameObject().GetComponentsInChildren<Button>()) {
        auto* rect = b->GetComponent<RectTransform>();
        Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (!rect || !canvas || !b->interactable) continue;
        const Rect r = rect->canvasRect();
        const float s = canvas->rootCanvas()->scaleFactor();
        // Buttons that share an object name share one key, and the later one replaces the earlier.
        out[b->gameObject().name()] = share({(r.x + r.width * 0.5f) * s, (r.y + r.height * 0.5f) * s});
    }
    return out;
}

}  // namespace

std::string PageState::Describe() {
    Json j;
    j["currentLevel"] = ApplicationModel::CurrentLevel;
    GameManager* game = GameManager::Instance();
    // The id of the loaded level data, which is 0 until there is any; currentLevel above comes
    // from the progress store instead.
    j["level"] = game && game->LevelData() ? game->LevelData()->id : 0;
    j["state"] = game ? int(game->State()) : 0;
    j["playerTime"] = game && game->IsPlayerTime();
    UIManager* ui = UIManager::Instance();
    const UIBase* top = ui && !ui->Stack().empty() ? ui->Stack().back() : nullptr;
    j["screen"] = top ? top->gameObject().name() : "";
    j["buttons"] = buttons(top);
    Json goals = Json::array();
    Json cue = nullptr;
    if (auto* balls = ZELQ::BillardController::Instance()) {
        for (ZELQ::Billard* b : balls->GetAllBillards()) {
            if (b->NormalType() == ZELQ::BillardNormalType::Cue) cue = ballAt(b);
        }
        // Balls that ballAt cannot place are left out, so an index in goals does not have to match
        // the index in the controller's list.
        for (ZELQ::Billard* b : balls->GetGoalBillardLst())
            if (Json at = ballAt(b); !at.is_null()) goals.push_back(at);
    }
    j["cueBall"] = cue;
    // A point a short way along the aim, so a test can tell which way the cue points.
    j["aim"] = nullptr;
    const Camera* camera = Camera::main();
    // Without a cue ball in play there is nothing to aim from, so the aim stays null.
    if (CueController* aim = CueController::Instance(); aim && camera && !cue.is_null()) {
        const glm::vec3 p = camera->WorldToScreenPoint(aim->transform().position() + aim->Towards() * 0.3f);
        j["aim"] = share({p.x, p.y});
    }
    j["goals"] = goals;
    if (Application* app = Application::Instance()) j["power"] = slider(app->scene());
    return j.dump();
}

// Reads the same sources as Describe's currentLevel, level, state and screen. A moving ball or
// slider does not change the key and waits for the timed report.
PageState::Key PageState::Now() {
    GameManager* game = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    const UIBase* top = ui && !ui->Stack().empty() ? ui->Stack().back() : nullptr;
    return {ApplicationModel::CurrentLevel, game && game->LevelData() ? game->LevelData()->id : 0,
            game ? int(game->State()) : 0, top ? top->gameObject().name() : ""};
}

void PageState::Update() {
    Key now = Now();
    // The count goes up before the comparison: after a report, 29 unchanged frames are skipped and
    // the 30th sends again. A report sent early restarts the count.
    if (++frames < everyFrames && now == last) return;
    frames = 0;
    last = std::move(now);
    if (Application* app = Application::Instance()) app->platform().PublishState(Describe());
}

#include "game/ui/PreLoading.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/ui/UIKit.h"

void PreLoading::Start() {
    // Release start-up prints nothing from here on; a line that ends the game still reaches the
    // console (Application::Quit).
    Log::SetEnabled(false);
    Input::SetMultiTouchEnabled(false);
    if (Application* app = Application::Instance()) app->SetTargetFrameRate(60);
    loadHandle = StartRoutine(load());
}

float PreLoading::BarValue(float elapsed, float real, float current) {
    const float b = elapsed / minTime;
    // Steady to 0.9 over nine tenths of the minimum time, then only as fast as the real work.
    if (elapsed < minTime * 0.9f) return b;
    if (current >= 0.95f) return current;
    return std::clamp(std::min(b, real), 0.9f, 0.99f);
}

void PreLoading::Update() {
    if (!begun || !slider) return;
    const float elapsed = static_cast<float>(Time::realtimeSinceStartup()) - startTime;
    value = BarValue(elapsed, realProg, value);
    // The bar grows from its left end; the rounded ends stay round at any length.
    if (RectTransform* rect = slider->rectTransform()) rect->sizeDelta.x = barWidth * std::max(value, 0.08f);
    if (percentText) percentText->SetText(std::to_string(static_cast<int>(value * 100.0f)) + "%");
}

Routine PreLoading::load() {
    gameObject().scene().DontDestroyOnLoad(&gameObject());
    startTime = -1.0f;
    begun = false;
    realProg = 0.0f;
    if (std::isnan(shownSince)) {
        co_await NextFrame();
        startTime = static_cast<float>(Time::realtimeSinceStartup());
    } else {
        // The page's picture of this screen was up already: its bar goes on from where the page
        // left it, in this very frame.
        startTime = static_cast<float>(shownSince);
    }
    begun = true;
    co_await NextFrame();
    for (size_t i = 0; i < activeGos.size(); ++i) {
        if (activeGos[i]) activeGos[i]->SetActive(true);
        realProg = 0.3f * static_cast<float>(i) / static_cast<float>(activeGos.size());
        co_await NextFrame();
    }
    // The scene's core is built in one go; its screens follow one per frame in the level
    // controller's first preparation step.
    realProg = 0.3f;
    Log::Info("loading");
    if (loadMainScene && !loadMainScene()) co_return;
    realProg = 0.3f + 0.3f * 0.99f;
    co_await NextFrame();
    co_await Until([] { return GameManager::Instance() != nullptr; });
    GameManager* game = GameManager::Instance();
    co_await game->InitStartAsyncStep1([this](float q) { realProg = 0.6f + 0.35f * q; });
    loadDoneTime = Time::realtimeSinceStartup();
    co_await Until(
        [this] { return static_cast<float>(Time::realtimeSinceStartup()) - startTime >= minTime; });
    realProg = 0.99f;
    if (GameManager* g = GameManager::Instance()) co_await g->InitStartAsyncStep2();
    for (float t = 0.0f; t < 0.15f; t += Time::unscaledDeltaTime()) {
        if (group) group->alpha = 1.0f - t / 0.15f;
        co_await NextFrame();
    }
    if (group) group->alpha = 0.0f;
    gameObject().scene().Destroy(&gameObject());
}

PreLoading* PreLoading::Build(Scene& scene) {
    GameObject* go = scene.CreateObject("PreLoading");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;
    auto* preloading = go->AddComponent<PreLoading>();
    RectTransform* root = UIKit::ScreenRoot(scene, "Screen", go->transform(), 0.0f);
    preloading->group = root->gameObject().GetComponent<CanvasGroup>();
    auto* bg = root->gameObject().AddComponent<Image>();
    bg->color = Colors::Hex(0x0B3D2A);
    Transform& r = root->transform();
    // A disc half the size, scaled up: this soft background does not need a four-megabyte picture
    // painted and uploaded before the first frame.
    UIKit::Picture(scene, "Glow", r, {0.0f, 200.0f}, {1000.0f, 1000.0f}, Colors::Hex(0x12603F),
                   Shapes::Circle(500))
        ->raycastTarget = false;
    // A rack of balls as the splash picture.
    static constexpr uint32_t colors[] = {0xFACC15, 0x2563EB, 0xDC2626, 0x7C3AED, 0xF97316, 0x16A34A};
    int k = 0;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i <= row; ++i, ++k) {
            const float x = (static_cast<float>(i) - static_cast<float>(row) * 0.5f) * 150.0f;
            const float y = 380.0f - static_cast<float>(row) * 130.0f;
            RectTransform* ball = UIKit::Element(scene, "Ball", r, {x, y}, {140.0f, 140.0f});
            auto* img = ball->gameObject().AddComponent<Image>();
            img->sprite = Shapes::Circle(128);
            img->color = Colors::Hex(colors[k % 6]);
            img->raycastTarget = false;
            RectTransform* spot =
                UIKit::Element(scene, "Spot", ball->transform(), {0.0f, 0.0f}, {70.0f, 70.0f});
            auto* s = spot->gameObject().AddComponent<Image>();
            s->sprite = Shapes::Circle(64);
            s->raycastTarget = false;
            UIKit::Label(scene, "N", spot->transform(), {0.0f, 0.0f}, {70.0f, 70.0f}, std::to_string(k + 1),
                         40.0f, Colors::black);
        }
    }
    UIKit::Label(scene, "Title", r, {0.0f, -80.0f}, {1060.0f, 200.0f}, "POCKET PUZZLE", 112.0f);
    Image* track =
        UIKit::Panel(scene, "Track", r, {0.0f, -600.0f}, {barWidth, 64.0f}, Colors::Hex(0x05140E), 32);
    track->raycastTarget = false;
    Image* fill = UIKit::Panel(scene, "Fill", track->gameObject().transform(), {0.0f, 0.0f}, {0.0f, 64.0f},
                               UIKit::gold, 32);
    fill->rectTransform()->Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                               {barWidth * 0.08f, 64.0f});
    fill->raycastTarget = false;
    preloading->slider = fill;
    preloading->percentText =
        UIKit::Label(scene, "Percent", r, {0.0f, -680.0f}, {400.0f, 70.0f}, "0%", 44.0f);
    UIKit::Label(scene, "Loading", r, {0.0f, -530.0f}, {600.0f, 60.0f}, "Loading...", 40.0f,
                 Color(1.0f, 1.0f, 1.0f, 0.7f), false);
    return preloading;
}

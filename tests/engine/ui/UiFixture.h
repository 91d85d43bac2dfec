// A headless application with the event system and one canvas, and helpers that drive the
// pointer through the real input queue.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"

struct UiFixture {
    explicit UiFixture(int width = 405, int height = 720) {
        AppConfig c;
        c.headless = true;
        c.width = width;
        c.height = height;
        app = std::make_unique<Application>(c);
        app->Open();
        Presentation::Install(*app);
        canvasObject = app->scene().CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    ~UiFixture() {
        Presentation::Uninstall(*app);
        Input::Reset();
    }

    /// A child element with a plain image, anchored and sized in canvas units.
    Image* Panel(const char* name, Transform* parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pos,
                 glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
        GameObject* go = app->scene().CreateObject(name, parent ? parent : &canvasObject->transform());
        auto* rt = EnsureRect(*go);
        rt->Set(aMin, aMax, pivot, pos, size);
        return go->AddComponent<Image>();
    }
    /// Screen pixels of a canvas point.
    glm::vec2 Screen(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    void Press(glm::vec2 screen) {
        Input::Press(screen);
        app->Frame();
    }
    void MoveTo(glm::vec2 screen) {
        Input::Move(screen);
        app->Frame();
    }
    void Release(glm::vec2 screen) {
        Input::Release(screen);
        app->Frame();
    }
    /// Press, move in `steps` frames, release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 6) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / steps));
        Release(to);
    }

    std::unique_ptr<Application> app;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

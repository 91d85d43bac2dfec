// Applications made one after another in one process (tests, the level tool's pictures): each
// one that installs the presentation gets its own working event system and renderer, also when
// it is made where the previous one lived and that one never uninstalled.
#include <gtest/gtest.h>

#include <optional>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"

TEST(Presentation, EachApplicationInTurnTakesThePointer) {
    AppConfig c;
    c.headless = true;
    // Made where the last one lived, then somewhere else.
    std::optional<Application> slots[2];
    for (int slot : {0, 0, 1}) {
        SCOPED_TRACE(slot);
        std::optional<Application>& app = slots[slot];
        app.emplace(c);
        ASSERT_TRUE(app->Open());
        Presentation::Install(*app);
        EXPECT_EQ(Renderer::Instance(), Presentation::renderer());
        EXPECT_EQ(EventSystem::current(), Presentation::eventSystem());
        ASSERT_NE(EventSystem::current(), nullptr);

        GameObject* root = app->scene().CreateObject("Canvas");
        auto* canvas = root->AddComponent<Canvas>();
        GameObject* go = app->scene().CreateObject("Button", &root->transform());
        EnsureRect(*go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 200.0f});
        go->AddComponent<Image>();
        int clicks = 0;
        go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        app->Frame();
        const glm::vec2 at = canvas->CanvasToScreen(canvas->size() * 0.5f);
        Input::Press(at);
        app->Frame();
        Input::Release(at);
        app->Frame();
        EXPECT_EQ(clicks, 1);
        // Left installed on purpose: the next one must not mistake itself for this one.
        app.reset();
        Input::Reset();
    }
    Application last(c);
    Presentation::Install(last);
    Presentation::Uninstall(last);
    EXPECT_EQ(Presentation::renderer(), nullptr);
}

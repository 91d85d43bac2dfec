#include "engine/ui/Presentation.h"

#include <memory>

#include "engine/app/Application.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/EventSystem.h"

namespace {
std::unique_ptr<Renderer> theRenderer;
std::unique_ptr<EventSystem> theEvents;
Application* installedIn = nullptr;
}  // namespace

namespace Presentation {
void Install(Application& app) {
    if (installedIn == &app && theRenderer) return;
    // An earlier application is gone or being replaced; its systems go with it.
    if (installedIn && installedIn == Application::Instance() && installedIn != &app) Uninstall(*installedIn);
    theRenderer = std::make_unique<Renderer>();
    theEvents = std::make_unique<EventSystem>();
    theRenderer->AddOverlay(CanvasBatcher::Build);
    app.AddSystem(theEvents.get());
    app.AddSystem(theRenderer.get());
    Application::SetScreenshotWriter(PngWriter::Write);
    installedIn = &app;
}

void Uninstall(Application& app) {
    if (installedIn != &app) return;
    app.RemoveSystem(theRenderer.get());
    app.RemoveSystem(theEvents.get());
    theRenderer.reset();
    theEvents.reset();
    installedIn = nullptr;
}

Renderer* renderer() { return theRenderer.get(); }
EventSystem* eventSystem() { return theEvents.get(); }
}  // namespace Presentation

#include "engine/ui/Presentation.h"

#include <cstdint>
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
// An application made where the last one lived has the same address; its serial differs.
uint64_t installedSerial = 0;

bool installedInto(const Application& app) { return installedIn == &app && installedSerial == app.Serial(); }
}  // namespace

namespace Presentation {
void Install(Application& app) {
    if (installedInto(app) && theRenderer) return;
    // An earlier application still running is being replaced; its systems go with it. One that
    // is gone took nothing with it: its systems are simply dropped below.
    if (Application* live = Application::Instance(); live && live != &app && installedInto(*live))
        Uninstall(*live);
    // The old systems go first: each new one becomes its type's current instance only when
    // no other is alive.
    theRenderer.reset();
    theEvents.reset();
    theRenderer = std::make_unique<Renderer>();
    theEvents = std::make_unique<EventSystem>();
    theRenderer->AddOverlay(CanvasBatcher::Build);
    app.AddSystem(theEvents.get());
    app.AddSystem(theRenderer.get());
    Application::SetScreenshotWriter(PngWriter::Write);
    installedIn = &app;
    installedSerial = app.Serial();
}

void Uninstall(Application& app) {
    if (!installedInto(app)) return;
    app.RemoveSystem(theRenderer.get());
    app.RemoveSystem(theEvents.get());
    theRenderer.reset();
    theEvents.reset();
    installedIn = nullptr;
    installedSerial = 0;
}

Renderer* renderer() { return theRenderer.get(); }
EventSystem* eventSystem() { return theEvents.get(); }
}  // namespace Presentation

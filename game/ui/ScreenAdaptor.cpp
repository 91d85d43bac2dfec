/*
 * Asks the application, when there is one, for 60 frames per second.
 */
#include "game/ui/ScreenAdaptor.h"

#include "engine/app/Application.h"

void ScreenAdaptor::Awake() {
    if (Application* app = Application::Instance()) app->SetTargetFrameRate(60);
}

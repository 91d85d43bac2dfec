// Installs what draws and what takes the pointer into an application: the renderer (with the
// interface as its overlay), the event system and the PNG screenshot writer. The game calls
// Install once after opening the application; headless the same systems run and nothing draws.
#pragma once

class Application;
class EventSystem;
class Renderer;

namespace Presentation {
void Install(Application& app);
/// Removes the systems from `app` and frees them.
void Uninstall(Application& app);
Renderer* renderer();
EventSystem* eventSystem();
}  // namespace Presentation

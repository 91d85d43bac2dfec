// Builds the in-level display and its pause popup under the canvas (inside a safe-area panel)
// and registers both with the screen manager, which must not have woken yet. Start-up calls it.
#pragma once

class Canvas;
class InGame;
class InGameSettingPopUp;
class Scene;
class UIManager;
struct ShotControls;

class InGameTemplate {
public:
    struct Built {
        InGame* inGame = nullptr;
        InGameSettingPopUp* pause = nullptr;
    };
    /// `controls` (optional): the shot controls, moved into the display's columns.
    static Built Build(Scene& scene, Canvas& canvas, UIManager& manager,
                       const ShotControls* controls = nullptr);
};

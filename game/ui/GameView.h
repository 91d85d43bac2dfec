// The two cameras the player looks through: the table camera (orthographic, straight down at
// the table, fitted every frame into the part of the screen the in-game bars leave free) and
// the interface canvas over it. Start-up builds them once; screens parent themselves under the canvas.
#pragma once

#include "engine/core/Component.h"

class Camera;
class Canvas;
class Scene;

class GameView {
public:
    /// Height of the table camera above the cloth, world units.
    static constexpr float cameraHeight = 10.0f;

    /// Creates "Main Camera" (tag MainCamera) looking down at the table.
    static Camera* CreateTableCamera(Scene& scene);
    /// Creates the interface root "Canvas".
    static Canvas* CreateCanvas(Scene& scene);
};

/// Keeps the table camera fitted between the in-game display's bars, inside the safe area. The
/// room depends only on the screen's size and safe rectangle, so headless runs and pictures map
/// table points to the same pixels.
class TableCameraFit : public Component {
public:
    void Awake() override { fit(); }
    void LateUpdate() override { fit(); }

private:
    void fit();
};

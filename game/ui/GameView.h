// The two cameras the player looks through: the table camera (orthographic, straight down from
// above the table's centre, sized for the screen's shape every frame) and the interface canvas
// over it. Start-up builds them once; screens parent themselves under the canvas.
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

/// Keeps the table camera's orthographic size fitted to the window's aspect.
class TableCameraFit : public Component {
public:
    void Awake() override { fit(); }
    void LateUpdate() override { fit(); }

private:
    void fit();
};

/*
 * Creates the table camera and the interface canvas, both kept across scene loads, and refits the
 * camera on Awake and after each frame's updates. The fit takes the screen size and safe area, has
 * InGame work out the free rectangle and passes that to CameraAutoFix.
 */
#include "game/ui/GameView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/table/CameraAutoFix.h"
#include "game/ui/InGame.h"
#include "game/ui/SafeAreaAdaptor.h"

Camera* GameView::CreateTableCamera(Scene& scene) {
    GameObject* go = scene.CreateObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, cameraHeight, 0});
    // Looking down: screen right is +x, screen up is +z.
    go->transform().SetEulerAngles({90, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    // From a height of 10 looking down, these planes show what lies between y = 9.9 and y = -20.
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 30.0f;
    cam->backgroundColor = Colors::Hex(0x141a24);
    go->AddComponent<CameraAutoFix>();
    // Added after the Camera, which fit() looks up on the same object and cannot work without.
    go->AddComponent<TableCameraFit>();
    scene.DontDestroyOnLoad(go);
    return cam;
}

Canvas* GameView::CreateCanvas(Scene& scene) {
    GameObject* go = scene.CreateObject("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    scene.DontDestroyOnLoad(go);
    return canvas;
}

void TableCameraFit::fit() {
    auto* cam = GetComponent<Camera>();
    if (!cam) return;
    const float w = float(Screen::width()), h = float(Screen::height());
    CameraAutoFix::FitInto(*cam, InGame::TableArea(w, h, SafeAreaAdaptor::Instance()->SafeArea()));
}

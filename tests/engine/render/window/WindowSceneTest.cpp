// Draws small scenes in a real window (under Xvfb in the test run) and checks pixels whose
// colours follow from the scene: the cloth's colour, a white ball's centre, a dark hole with a
// smoothed outline, an interface panel on top; a "Sphere" ball's smoothed outline and the depth
// of its own surface. Skipped when there is no display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/Text.h"
#include "tests/fixtures/Picture.h"
#include "tests/fixtures/PictureFolder.h"

namespace {
bool near(glm::ivec3 got, glm::ivec3 want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

// A camera straight above the origin, two units of the scene from top to bottom.
Camera* cameraAbove(Scene& scene) {
    GameObject* camObject = scene.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 5, 0});
    camObject->transform().SetEulerAngles({90, 0, 0});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 1.0f;
    return cam;
}

// Flat unlit green cloth at height `y`, `half` to either side of the origin in x and z.
void cloth(Scene& scene, glm::vec2 half, float y) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-half.x, y, -half.y}, {-half.x, y, half.y}, {half.x, y, half.y}, {half.x, y, -half.y}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    auto material = Material::Create("Unlit");
    material->SetColor(Colors::Hex(0x1f8a4c));
    auto* renderer = scene.CreateObject("cloth")->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = material;
}

}  // namespace

TEST(WindowScene, DrawsTheTableBallsAndInterface) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    AppConfig cfg;
    cfg.width = 405;
    cfg.height = 720;
    Application app(cfg);
    ASSERT_TRUE(app.Open());
    Presentation::Install(app);
    Scene& scene = app.scene();

    Camera* cam = cameraAbove(scene);
    cam->backgroundColor = Colors::Hex(0x000000);

    // Cloth: a flat green square 1.2 wide below the balls.
    cloth(scene, {0.6f, 0.6f}, -0.03f);

    // A hole: a black disc on the cloth at (0.4, 0.4).
    auto* hole = scene.CreateObject("hole");
    hole->transform().SetPosition({0.4f, -0.02f, 0.4f});
    hole->transform().SetLocalScale(glm::vec3(0.08f));
    auto holeMat = Material::Create("Unlit");
    holeMat->SetColor(Colors::Hex(0x050505));
    auto* holeR = hole->AddComponent<MeshRenderer>();
    holeR->mesh = Mesh::Disc();
    holeR->material = holeMat;

    // A white lit ball at (-0.3, 0, 0); its top faces the camera and the light.
    auto* ball = scene.CreateObject("ball");
    ball->transform().SetPosition({-0.3f, 0, 0});
    ball->transform().SetLocalScale(glm::vec3(0.1f));
    auto ballMat = Material::Create("Lit");
    ballMat->SetFloat("_Glossiness", 0.0f);
    auto* ballR = ball->AddComponent<MeshRenderer>();
    ballR->mesh = Mesh::Sphere();
    ballR->material = ballMat;

    // A red transparent sprite laid on the cloth at (0.3, -0.4): half-way between red and cloth.
    auto* marker = scene.CreateObject("marker");
    marker->transform().SetPosition({0.3f, -0.03f, -0.4f});
    marker->transform().SetEulerAngles({90, 0, 0});
    auto* sprite = marker->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromTexture(Texture::Create(20, 20, Colors::white), 100.0f);
    sprite->color = {1, 0, 0, 0.5f};

    // Interface: a blue bar along the top of the canvas with a label.
    GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* bar = scene.CreateObject("bar", &canvasObject->transform());
    EnsureRect(*bar)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
    bar->AddComponent<Image>()->color = Colors::Hex(0x2050e0);
    GameObject* label = scene.CreateObject("label", &bar->transform());
    EnsureRect(*label)->Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = "Level <b>1</b>";
    text->fontSize = 90;

    app.RunFrames(3);
    const PictureFolder pictures("window_scene");
    const std::string path = pictures.Path("window_scene.png");
    ASSERT_TRUE(app.SaveScreenshot(path));
    Picture pic;
    ASSERT_TRUE(pic.Load(path));
    ASSERT_EQ(pic.w, 405);
    ASSERT_EQ(pic.h, 720);

    // World point to pixel through the camera, the same conversion the game uses.
    auto px = [&](glm::vec3 world) {
        glm::vec3 s = cam->WorldToScreenPoint(world);
        return pic.at(int(s.x), int(s.y));
    };
    EXPECT_TRUE(near(px({0.0f, 0, -0.2f}), {0x1f, 0x8a, 0x4c}, 3)) << Show(px({0.0f, 0, -0.2f}));
    EXPECT_TRUE(near(px({-0.3f, 0, 0}), {255, 255, 255}, 16)) << Show(px({-0.3f, 0, 0}));
    EXPECT_TRUE(near(px({0.4f, 0, 0.4f}), {5, 5, 5}, 4)) << Show(px({0.4f, 0, 0.4f}));
    EXPECT_TRUE(near(px({0.3f, 0, -0.4f}), {(255 + 0x1f) / 2, 0x8a / 2, 0x4c / 2}, 4))
        << Show(px({0.3f, 0, -0.4f}));
    EXPECT_TRUE(near(px({0.9f, 0, -0.9f}), {0, 0, 0}, 2)) << Show(px({0.9f, 0, -0.9f}));  // off the cloth
    // The hole's outline is smoothed: pixels between the hole's black and the cloth's green ring
    // it (a stair-stepped edge has none).
    const glm::vec3 holeAt = cam->WorldToScreenPoint({0.4f, 0, 0.4f});
    const int holePx = int(cam->WorldToScreenPoint({0.48f, 0, 0.4f}).x - holeAt.x);
    int between = 0;
    for (int y = int(holeAt.y) - holePx - 3; y <= int(holeAt.y) + holePx + 3; ++y)
        for (int x = int(holeAt.x) - holePx - 3; x <= int(holeAt.x) + holePx + 3; ++x) {
            const glm::ivec3 c = pic.at(x, y);
            between += c.g > 0x8a / 5 && c.g < 0x8a * 4 / 5;
        }
    EXPECT_GT(between, holePx * 2) << "outline pixels between the hole and the cloth";
    // The bar is 200 of 1920 canvas units: the top 75 pixels; its left end has no text.
    EXPECT_TRUE(near(pic.at(5, 719 - 20), {0x20, 0x50, 0xe0}, 2)) << Show(pic.at(5, 699));
    // The label draws white glyphs somewhere in the middle of the bar.
    int white = 0;
    for (int x = 100; x < 305; ++x)
        for (int y = 650; y < 715; ++y) white += near(pic.at(x, y), {255, 255, 255}, 30);
    EXPECT_GT(white, 200);
    EXPECT_GT(Presentation::renderer()->drawCalls(), 4);
    Presentation::Uninstall(app);
}

TEST(WindowScene, SphereBallIsSmoothAndHidesWhatLiesUnderItsSurface) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    AppConfig cfg;
    cfg.width = 405;
    cfg.height = 720;
    Application app(cfg);
    ASSERT_TRUE(app.Open());
    Presentation::Install(app);
    Scene& scene = app.scene();
    Camera* cam = cameraAbove(scene);
    cloth(scene, {1.0f, 1.5f}, -0.2f);

    // A white ball 0.2 across at the origin, lit by its sky alone: white on top, 37.5 % grey at
    // its outline.
    auto* ball = scene.CreateObject("ball");
    ball->transform().SetLocalScale(glm::vec3(0.2f));
    auto ballMat = Material::Create("Sphere");
    ballMat->renderQueue = 3000;
    ballMat->SetFloat("_ZWrite", 1.0f);
    ballMat->SetFloat("_Glossiness", 0.0f);
    ballMat->SetFloat("_Ambient", 1.0f);
    auto* ballR = ball->AddComponent<MeshRenderer>();
    ballR->mesh = Mesh::Quad();
    ballR->material = ballMat;

    // A red square drawn after the ball, flat at half the ball's height over x -0.05 to 0.35:
    // the ball's top hides it, its lower sides do not.
    auto* marker = scene.CreateObject("marker");
    marker->transform().SetPosition({0.15f, 0.1f, 0.0f});
    marker->transform().SetEulerAngles({90, 0, 0});
    marker->transform().SetLocalScale(glm::vec3(2.0f));
    auto* sprite = marker->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromTexture(Texture::Create(20, 20, Colors::white), 100.0f);
    sprite->color = {1, 0, 0, 1};
    sprite->sortingOrder = 10;

    app.RunFrames(3);
    const PictureFolder pictures("window_scene");
    const std::string path = pictures.Path("sphere_ball.png");
    ASSERT_TRUE(app.SaveScreenshot(path));
    Picture pic;
    ASSERT_TRUE(pic.Load(path));
    auto px = [&](glm::vec3 world) { return pic.at(cam->WorldToScreenPoint(world)); };
    EXPECT_TRUE(near(px({0.0f, 0, 0.0f}), {255, 255, 255}, 12)) << Show(px({0.0f, 0, 0.0f}));
    EXPECT_TRUE(near(px({0.19f, 0, 0.0f}), {255, 0, 0}, 2)) << Show(px({0.19f, 0, 0.0f}));
    EXPECT_TRUE(near(px({0.3f, 0, 0.0f}), {255, 0, 0}, 2)) << Show(px({0.3f, 0, 0.0f}));
    EXPECT_TRUE(near(px({-0.3f, 0, 0.0f}), {0x1f, 0x8a, 0x4c}, 2)) << Show(px({-0.3f, 0, 0.0f}));
    // The outline on the cloth's side (x < 0) is smoothed: pixels between the ball's grey rim
    // (red 96) and the cloth (red 31) ring it.
    const glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    const float radius = cam->WorldToScreenPoint({0.2f, 0, 0}).x - centre.x;
    int between = 0;
    for (int y = int(centre.y - radius - 3); y <= int(centre.y + radius + 3); ++y)
        for (int x = int(centre.x - radius - 3); x < int(centre.x); ++x) {
            const glm::ivec3 c = pic.at(x, y);
            between += c.r > 31 + 12 && c.r < 96 - 12;
        }
    EXPECT_GT(between, int(radius)) << "outline pixels between the ball and the cloth";
    Presentation::Uninstall(app);
}

TEST(WindowScene, ScreenshotOptionWritesTheLastFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const PictureFolder pictures("window_scene");
    const std::string path = pictures.Path("run_shot.png");
    AppConfig cfg;
    cfg.width = 200;
    cfg.height = 300;
    cfg.frames = 2;
    cfg.screenshot = path;
    Application app(cfg);
    ASSERT_TRUE(app.Open());
    Presentation::Install(app);
    Presentation::renderer()->backgroundColor = Colors::Hex(0x336699);
    EXPECT_EQ(app.Run(), 0);
    Picture pic;
    ASSERT_TRUE(pic.Load(path));
    EXPECT_EQ(pic.w, 200);
    EXPECT_TRUE(near(pic.at(100, 150), {0x33, 0x66, 0x99}, 1)) << Show(pic.at(100, 150));
    Presentation::Uninstall(app);

    // Headless there is nothing to read: the run fails with an error line.
    AppConfig off = cfg;
    off.headless = true;
    Application quiet(off);
    quiet.Open();
    EXPECT_EQ(quiet.Run(), 1);
}

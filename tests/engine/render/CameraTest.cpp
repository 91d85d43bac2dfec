/*
 * Checks the camera's pixel mapping and the renderer's draw list in a headless application. A
 * helper hangs an orthographic camera ten units above the plane y = 0, looking straight down, and
 * both tests build on it. The first takes world points to the screen and back, then compares a ray
 * with them; the second fills a scene with drawables and compares the collected order.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {
AppConfig headless(int w = 405, int h = 720) {
    AppConfig c;
    c.headless = true;
    c.width = w;
    c.height = h;
    return c;
}

Camera* tableCamera(Scene& scene, float size) {
    GameObject* go = scene.CreateObject("cam");
    go->transform().SetPosition({0.2f, 10, -0.1f});
    // A quarter turn about x points the view along -y, which leaves world +z as screen up.
    go->transform().SetEulerAngles({90, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
}
}  // namespace

TEST(Camera, TopDownScreenAxesAndRoundTrip) {
    Application app(headless());
    app.Open();
    Camera* cam = tableCamera(app.scene(), 1.24f);
    // Pixels per metre: 720 / 2.48.
    const float ppm = 720.0f / 2.48f;
    struct Case {
        glm::vec3 world;
        glm::vec2 screen;
    } cases[] = {
        {{0.2f, 0, -0.1f}, {202.5f, 360.0f}},
        {{0.7f, 0, -0.1f}, {202.5f + 0.5f * ppm, 360.0f}},  // +x is screen right
        {{0.2f, 0, 0.9f}, {202.5f, 360.0f + 1.0f * ppm}},   // +z is screen up
        {{-0.3f, 0.02f, -0.6f}, {202.5f - 0.5f * ppm, 360.0f - 0.5f * ppm}},
    };
    // Height changes only the depth here: the last point, at y = 0.02, has depth 9.98, while its
    // pixel still follows from x and z alone.
    for (const Case& c : cases) {
        glm::vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f);
        EXPECT_NEAR(s.y, c.screen.y, 0.01f);
        EXPECT_NEAR(s.z, 10.0f - c.world.y, 1e-4f);  // distance along the view
        glm::vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-4f);
    }
    // A screen point at distance 10 lands on the table plane.
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 10}).y, 0.0f, 1e-4f);
    auto [origin, dir] = cam->ScreenPointToRay({100, 100});
    EXPECT_NEAR(dir.y, -1.0f, 1e-5f);
    // The ray's start can share x with the point at depth 10 only because the ray runs straight
    // down.
    EXPECT_NEAR(origin.x, cam->ScreenToWorldPoint({100, 100, 10}).x, 1e-4f);
}

TEST(Camera, DrawOrderAndLayers) {
    Application app(headless());
    app.Open();
    Camera* cam = tableCamera(app.scene(), 1.0f);
    auto opaque = [&](const char* name, int order) {
        GameObject* go = app.scene().CreateObject(name);
        auto* r = go->AddComponent<MeshRenderer>();
        r->material = Material::Create("Lit");
        r->sortingOrder = order;
        return r;
    };
    auto sprite = [&](const char* name, float y) {
        GameObject* go = app.scene().CreateObject(name);
        go->transform().SetPosition({0, y, 0});
        return go->AddComponent<SpriteRenderer>();
    };
    Drawable* farSprite = sprite("far", -0.5f);
    Drawable* nearSprite = sprite("near", 0.5f);
    Drawable* late = opaque("late", 5);
    Drawable* early = opaque("early", -1);
    Drawable* hidden = opaque("hidden", 0);
    hidden->gameObject().SetLayer(3);
    cam->cullingMask = ~(1u << 3);
    // Sprites come after opaque meshes although they were created first, and the farther goes
    // first: from y = 10, "far" is 10.5 away and "near" 9.5.
    std::vector<Drawable*> want{early, late, farSprite, nearSprite};
    EXPECT_EQ(Renderer::Collect(*cam), want);
    nearSprite->sortingOrder = -10;  // sorting order beats distance within a queue
    // Even -10, lower than early's -1, doesn't lift the sprite above the opaque meshes: the queue
    // is compared before the sorting order.
    want = {early, late, nearSprite, farSprite};
    EXPECT_EQ(Renderer::Collect(*cam), want);
}

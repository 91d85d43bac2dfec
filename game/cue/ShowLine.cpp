/*
 * Stretches a dashed strip between two table points and keeps the dashes moving. DrawLine and
 * DrawCheckLine bring both points to line height and pass them to place, which centres and turns
 * the strip and calls SetLength for its scale and texture repeats. Scroll offset and repeats meet
 * in applyUv, which rewrites the four texture coordinates of the line's own mesh after each
 * change, so lines can share one dash texture and still scroll separately.
 */
#include "game/cue/ShowLine.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/physics/GamePhysics.h"

namespace {

constexpr int cushionMask = 1 << 10;

// A dash with soft ends and soft sides, repeated along the strip.
std::shared_ptr<Texture> dashTexture() {
    static std::shared_ptr<Texture> texture = [] {
        constexpr int w = 64, h = 16;
        auto t = Texture::Create(w, h);
        t->name = "GuideDash";
        t->wrap = Texture::Wrap::Repeat;
        t->filter = Texture::Filter::Bilinear;
        for (int y = 0; y < h; ++y) {
            const float v = (float(y) + 0.5f) / float(h) * 2.0f - 1.0f;
            // Solid over the middle two thirds of the width, fading to clear across the outer
            // sixth on either side.
            const float side = std::clamp((1.0f - std::abs(v)) * 3.0f, 0.0f, 1.0f);
            for (int x = 0; x < w; ++x) {
                const float u = (float(x) + 0.5f) / float(w);
                // Solid from about u = 0.04 to 0.61 and clear from 0.65 on, so 35 % of each repeat
                // is the gap between dashes.
                const float along = std::clamp(std::min(u, 0.65f - u) * 24.0f, 0.0f, 1.0f);
                t->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, side * along));
            }
        }
        t->Apply();
        return t;
    }();
    return texture;
}

}  // namespace

float ShowLine::Height() { return -0.98f * ZELQ::GamePhysics::R(); }

ShowLine* ShowLine::Create(Scene& scene, const char* name, Transform* parent, float width) {
    GameObject* go = scene.CreateObject(name, parent);
    GameObject* strip = scene.CreateObject("Strip", &go->transform());
    const float R = ZELQ::GamePhysics::R();
    auto mesh = std::make_shared<Mesh>();
    // One ball diameter long along x at unit scale, flat in x-z, facing up.
    mesh->vertices = {
        {-R, 0, -width * 0.5f}, {-R, 0, width * 0.5f}, {R, 0, width * 0.5f}, {R, 0, -width * 0.5f}};
    mesh->normals.assign(4, {0, 1, 0});
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    auto* renderer = strip->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = Material::Create("Line");
    renderer->material->renderQueue = 3000;
    renderer->material->SetMainTexture(dashTexture());
    renderer->sortingOrder = 5;
    // Added last, when the strip and its renderer already exist as the first child, where
    // ensureMaterial looks for them.
    auto* line = go->AddComponent<ShowLine>();
    line->mesh = mesh;
    return line;
}

Material* ShowLine::ensureMaterial() {
    if (!material && transform().childCount() > 0) {
        if (auto* r = transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()) {
            material = r->material;
            if (!mesh) mesh = r->mesh;
        }
    }
    return material.get();
}

void ShowLine::OnEnable() {
    offset = glm::vec2(0.0f);
    applyUv();
}

void ShowLine::Update() {
    // Resting windows draw rarely: the ambient motion holds still rather than stutter.
    if (const Application* app = Application::Instance(); app && app->idle().Idle()) return;
    // Subtracting the floor brings the offset back between 0 and 1: 0.02 less 0.05 gives -0.03,
    // whose floor is -1, so it becomes 0.97. The texture repeats, so a whole-number jump does not
    // show.
    offset.x -= velocity * Time::deltaTime();
    // Keeps the offset small so the texture coordinates keep their precision.
    offset.x -= std::floor(offset.x);
    applyUv();
}

void ShowLine::applyUv() {
    if (!mesh && !ensureMaterial()) return;
    if (!mesh || mesh->uv.size() != 4) return;
    const float u0 = offset.x, u1 = offset.x + textureScale.x;
    const float v0 = offset.y, v1 = offset.y + textureScale.y;
    // Same corner order as the vertices set in Create; another order would twist or mirror the
    // dashes.
    mesh->uv = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    mesh->Apply();
}

void ShowLine::place(const glm::vec3& from, const glm::vec3& u, float d, const glm::vec3& face) {
    const glm::vec3 mid = from + u * (d * 0.5f);
    transform().SetPosition(mid);
    glm::vec3 look = face - mid;
    look.y = 0.0f;
    if (glm::dot(look, look) > 1e-12f)
        transform().LookAt(face);
    else if (glm::dot(u, u) > 0.0f)
        transform().LookAt(mid + u);
    // LookAt aims the z axis, but the strip's length runs along x, hence the quarter turn.
    transform().Rotate(glm::vec3(0.0f, 90.0f, 0.0f));
    startPoint = from;
    direction = u;
    SetLength(d);
}

void ShowLine::DrawLine(const glm::vec3& start, const glm::vec3& end) {
    const float h = Height();
    const glm::vec3 a(start.x, h, start.z), b(end.x, h, end.z);
    const float d = glm::length(b - a);
    const glm::vec3 u = d > 0.0f ? (b - a) / d : glm::vec3(0.0f);
    place(a, u, d, b);
}

void ShowLine::DrawCheckLine(const glm::vec3& start, const glm::vec3& end) {
    const float h = Height();
    const glm::vec3 a(start.x, h, start.z), b(end.x, h, end.z);
    float d = glm::length(b - a);
    const glm::vec3 u = d > 0.0f ? (b - a) / d : glm::vec3(0.0f);
    RaycastHit hit;
    if (d > 0.0f && Physics::Raycast(a, u, hit, d, cushionMask, QueryTriggerInteraction::Ignore))
        d = hit.distance + 2.0f * ZELQ::GamePhysics::R();
    place(a, u, d, b);
}

void ShowLine::SetLength(float distance) {
    const float R = ZELQ::GamePhysics::R();
    length = distance;
    // The mesh is 2 R long at unit scale. A distance of 10 R gives 5 diameters, so scale 5 and 3
    // texture repeats; tying the repeats to the length keeps the dashes the same size on lines of
    // any length.
    const float diameters = distance / R * 0.5f;
    transform().SetLocalScale(glm::vec3(diameters, 1.0f, 1.0f));
    textureScale = glm::vec2(diameters * 0.6f, 1.0f);
    applyUv();
}

void ShowLine::SetColor(const Color& color, float mixed) {
    Material* m = ensureMaterial();
    if (!m) return;
    m->SetFloat("_MixedRate", mixed);
    m->SetColor("_MainColor", color);
    // The strip's own colour follows too, so an unmixed line still shows its tint.
    m->SetColor("_Color", color);
}

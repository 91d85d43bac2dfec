/*
 * Turns the simulation's particles into one mesh of camera-facing squares. Update moves the
 * particles; Draw rebuilds the arrays in world space from the camera's right and up axes and sends
 * them as a single draw call. The material and the dot sprite have defaults that can be replaced.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

ParticleBurst::ParticleBurst() : mesh(std::make_shared<Mesh>()) {
    material = Material::Create("Unlit");
    // The renderer honours "_Additive" on transparent surfaces alone, so the queue must stay at
    // 2500 or more.
    material->renderQueue = 3100;
    material->SetFloat("_Additive", 1.0f);
    // The multiplication spreads neighbouring ids into distant seeds, so two bursts do not move
    // alike.
    sim.Seed(uint32_t(instanceId() * 2654435761u));
}

std::shared_ptr<Sprite> ParticleBurst::SoftDot() {
    static std::shared_ptr<Sprite> dot = [] {
        constexpr int n = 32;
        auto t = Texture::Create(n, n, {1, 1, 1, 0});
        t->name = "soft_dot";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                // A solid core that fades out over the outer two thirds.
                float r = std::sqrt(dx * dx + dy * dy);
                // The smoothstep below gives alpha 1 up to r = 0.3, 0.5 at r = 0.65 and 0 from r =
                // 1, so the corners are clear.
                float e = std::clamp((r - 0.3f) / 0.7f, 0.0f, 1.0f);
                t->SetPixel(x, y, {1, 1, 1, 1.0f - e * e * (3 - 2 * e)});
            }
        return Sprite::FromTexture(t, float(n));
    }();
    return dot;
}

void ParticleBurst::OnEnable() {
    Drawable::OnEnable();
    if (playOnEnable) Play();
}

void ParticleBurst::Update() { sim.Step(Time::deltaTime()); }

void ParticleBurst::Draw(RenderContext& ctx) {
    if (!sim.alive() || !material) return;
    const Sprite& s = sprite ? *sprite : *SoftDot();
    glm::vec3 right = ctx.camera->transform().right(), up = ctx.camera->transform().up();
    glm::vec4 uv = s.uv();
    mesh->vertices.clear();
    mesh->uv.clear();
    mesh->colors.clear();
    mesh->indices.clear();
    for (const Particle& p : sim.particles) {
        float half = sim.SizeOf(p) * 0.5f;
        Color c = sim.ColorOf(p);
        // Indices count from this particle's first vertex: the second particle starts at 4.
        auto base = uint32_t(mesh->vertices.size());
        mesh->vertices.push_back(p.position - right * half - up * half);
        mesh->vertices.push_back(p.position - right * half + up * half);
        mesh->vertices.push_back(p.position + right * half + up * half);
        mesh->vertices.push_back(p.position + right * half - up * half);
        mesh->uv.insert(mesh->uv.end(), {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}});
        mesh->colors.insert(mesh->colors.end(), {c, c, c, c});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->normals.assign(mesh->vertices.size(), glm::vec3(0, 1, 0));
    // Without the new version Mesh::Draw would keep showing the previous frame's squares.
    mesh->Apply();
    // The vertices are already in world space, hence the identity matrix.
    ctx.renderer->DrawMesh(ctx, *mesh, *material, glm::mat4(1.0f), s.texture.get());
}

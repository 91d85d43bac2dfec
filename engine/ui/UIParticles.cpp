/*
 * Update steps the simulation by the frame time, and Populate turns its particles into quads of
 * one sprite, tinted by the element's colour.
 */
#include "engine/ui/UIParticles.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleBurst.h"

UIParticles::UIParticles() {
    raycastTarget = false;
    sim.settings.planeNormal = {0, 0, 1};
    sim.settings.speedMin = 200.0f;
    sim.settings.speedMax = 600.0f;
    sim.settings.sizeStart = 40.0f;
    // Multiplying by an odd number, modulo 2^32, keeps different 32-bit ids different, so each
    // element gets its own seed.
    sim.Seed(uint32_t(instanceId() * 2246822519u));
}

void UIParticles::Awake() { Graphic::Awake(); }

void UIParticles::OnEnable() {
    if (playOnEnable) Play();
}

void UIParticles::Update() { sim.Step(Time::deltaTime()); }

void UIParticles::Populate(UIMesh& mesh, const Color& drawColor) {
    const Sprite& s = sprite ? *sprite : *ParticleBurst::SoftDot();
    mesh.UseTexture(s.texture.get());
    for (const Particle& p : sim.particles) {
        float half = sim.SizeOf(p) * 0.5f;
        glm::vec2 c{p.position.x, p.position.y};
        mesh.AddQuad(c - half, c + half, s.uv(), sim.ColorOf(p) * drawColor);
    }
}

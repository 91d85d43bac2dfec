// A particle effect on the table: Play emits a burst at the object's position; the particles
// live on the CPU and draw as camera-facing sprites (additive by default). Headless they still
// move, so effects finish on time, and draw nothing.
#pragma once

#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSim.h"
#include "engine/render/Sprite.h"

class ParticleBurst : public Drawable {
public:
    ParticleBurst();

    ParticleSettings& settings() { return sim.settings; }
    bool playOnEnable = false;
    /// Null: a soft white dot.
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Material> material;

    void OnEnable() override;
    void Update() override;

    void Play() { Emit(sim.settings.burstCount); }
    void Emit(int count) { sim.Emit(count, transform().position()); }
    void Stop() { sim.Clear(); }
    bool isPlaying() const { return sim.alive(); }
    int particleCount() const { return int(sim.particles.size()); }

    const Material* drawMaterial() const override { return material.get(); }
    void Draw(RenderContext& ctx) override;

    /// A soft round dot, shared by particle effects.
    static std::shared_ptr<Sprite> SoftDot();

private:
    ParticleSim sim;
    std::shared_ptr<Mesh> mesh;
};

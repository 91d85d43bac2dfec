// A particle burst in the interface (a star's arrival, a reward's sparkle): the same particles
// as on the table, in canvas units around the element's pivot, drawn with the interface.
#pragma once

#include <memory>

#include "engine/render/ParticleSim.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

class UIParticles : public Graphic {
public:
    UIParticles();
    ParticleSettings& settings() { return sim.settings; }
    bool playOnEnable = false;
    /// Null: a soft white dot.
    std::shared_ptr<Sprite> sprite;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Play() { sim.Emit(sim.settings.burstCount, glm::vec3(0.0f)); }
    void Stop() { sim.Clear(); }
    bool isPlaying() const { return sim.alive(); }
    int particleCount() const { return int(sim.particles.size()); }

    void Populate(UIMesh& mesh, const Color& drawColor) override;

private:
    ParticleSim sim;
};

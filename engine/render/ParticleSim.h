// Simple CPU particles: a burst leaves a point (or a disc around it) with random speeds and
// lives, slows by drag, falls by gravity, and fades and shrinks from its start to its end look.
// Shared by the table's particle bursts and the interface's.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Color.h"

struct ParticleSettings {
    int burstCount = 24;
    /// Speed range, units per second (world units, or canvas units in the interface).
    float speedMin = 0.2f, speedMax = 0.6f;
    /// Lifetime range, seconds.
    float lifeMin = 0.4f, lifeMax = 0.8f;
    float sizeStart = 0.03f, sizeEnd = 0.0f;
    Color startColor = Colors::white;
    Color endColor{1, 1, 1, 0};
    glm::vec3 gravity{0.0f};
    /// Share of the speed lost per second.
    float drag = 1.5f;
    /// Particles start on a disc of this radius around the origin.
    float radius = 0.0f;
    /// Directions lie in the plane across this axis (y for the table, z for the interface).
    glm::vec3 planeNormal{0, 1, 0};
};

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age = 0.0f;
    float life = 1.0f;
    float spin = 0.0f;
};

class ParticleSim {
public:
    ParticleSettings settings;
    std::vector<Particle> particles;

    /// Emits `count` particles around `origin`.
    void Emit(int count, const glm::vec3& origin);
    /// Advances by `dt` seconds and drops the particles whose life is over.
    void Step(float dt);
    void Clear() { particles.clear(); }
    bool alive() const { return !particles.empty(); }
    /// Size and colour of a particle now.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    void Seed(uint32_t s) { rng = s ? s : 1u; }

private:
    float random01();
    uint32_t rng = 0x2545F491u;
};

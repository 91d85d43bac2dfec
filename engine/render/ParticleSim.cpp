/*
 * Emits particles on a disc in a chosen plane, moves them and blends their look by age. Emit draws
 * its values from a small generator whose state carries on between calls, so one seed and one
 * order of calls give the same burst.
 */
#include "engine/render/ParticleSim.h"

#include <algorithm>
#include <cmath>

float ParticleSim::random01() {
    // Xorshift would stay at zero forever from a zero state, which is why Seed replaces 0 by 1.
    rng ^= rng << 13, rng ^= rng >> 17, rng ^= rng << 5;
    return float(rng & 0xFFFFFF) / float(0x1000000);
}

void ParticleSim::Emit(int count, const glm::vec3& origin) {
    glm::vec3 n = glm::normalize(settings.planeNormal);
    // The helper axis must not be parallel to n, or the cross product would vanish.
    glm::vec3 a = std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 e1 = glm::normalize(glm::cross(n, a)), e2 = glm::cross(n, e1);
    for (int i = 0; i < count; ++i) {
        float angle = random01() * 6.2831853f;
        glm::vec3 dir = e1 * std::cos(angle) + e2 * std::sin(angle);
        Particle p;
        // The square root spreads particles evenly by area: a quarter of them fall within half the
        // radius.
        p.position = origin + dir * (settings.radius * std::sqrt(random01()));
        p.velocity = dir * (settings.speedMin + (settings.speedMax - settings.speedMin) * random01());
        p.life = settings.lifeMin + (settings.lifeMax - settings.lifeMin) * random01();
        p.spin = random01() * 6.2831853f;
        particles.push_back(p);
    }
}

void ParticleSim::Step(float dt) {
    if (dt <= 0) return;
    // With drag 1.5 and dt 0.1 this keeps 0.85; a long step stops at 0 instead of reversing the
    // motion.
    float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity = p.velocity * keep + settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
}

float ParticleSim::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / std::max(1e-6f, p.life), 0.0f, 1.0f);
    return settings.sizeStart + (settings.sizeEnd - settings.sizeStart) * t;
}

Color ParticleSim::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / std::max(1e-6f, p.life), 0.0f, 1.0f);
    return glm::mix(settings.startColor, settings.endColor, t);
}

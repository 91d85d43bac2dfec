// While shown, leaves a trail: a steady stream of particles from a burst that lives on another
// object (so the trail fades out on its own once the mover stops). The flying buff uses it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ParticleBurst;

class EffectTrail : public Component {
public:
    /// Where the particles live, on an object of its own (the trail moves it to each emission).
    ParticleBurst* burst = nullptr;
    /// Particles per second.
    float rate = 60.0f;

    void OnEnable() override { carry = 0.0f; }
    void Update() override;

private:
    float carry = 0.0f;
};

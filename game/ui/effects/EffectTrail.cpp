#include "game/ui/effects/EffectTrail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleBurst.h"

void EffectTrail::Update() {
    if (!burst) return;
    carry += rate * Time::deltaTime();
    const int count = static_cast<int>(carry);
    if (count <= 0) return;
    carry -= static_cast<float>(count);
    // The burst emits where its own object is (an object of its own): bring it to the mover.
    burst->transform().SetPosition(transform().position());
    burst->Emit(count);
}

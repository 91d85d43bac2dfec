/*
 * Restarts an effect's animator clip and its particle bursts, on request or when shown.
 */
#include "game/ui/effects/EffectPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleBurst.h"

void EffectPlayer::OnEnable() {
    if (playOnEnable) PlayAnimation();
}

bool EffectPlayer::PlayAnimation() {
    auto* animator = GetComponent<Animator>();
    return animator && animator->Play(Clip);
}

bool EffectPlayer::PlayParticle() {
    bool any = false;
    for (ParticleBurst* burst : gameObject().GetComponentsInChildren<ParticleBurst>()) {
        burst->Stop();
        burst->Play();
        any = true;
    }
    // Reached only with a burst found, so an effect without bursts returns false and its clip
    // stays untouched.
    if (any) PlayAnimation();
    return any;
}

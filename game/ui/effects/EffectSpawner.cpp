/*
 * Asks the effect manager, when there is one, to play the named effect here.
 */
#include "game/ui/effects/EffectSpawner.h"

#include "engine/core/GameObject.h"
#include "game/ui/effects/EffectManager.h"

void EffectSpawner::OnEnable() {
    if (EffectManager* effects = EffectManager::Instance())
        effects->PlayParticleAt(effName, transform().position());
}

/*
 * Copies the template into the active scene and returns the copy's player, or null after logging
 * an error.
 */
#include "game/ui/effects/EffectPlayerFactorySO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

EffectPlayer* EffectPlayerFactorySO::Create() {
    if (!effTemplate) {
        Log::Error("effect factory {} has no template", name);
        return nullptr;
    }
    GameObject* go = Scene::Active().Instantiate(effTemplate);
    EffectPlayer* player = go ? go->GetComponent<EffectPlayer>() : nullptr;
    if (!player) {
        Log::Error("effect factory {} template carries no EffectPlayer", name);
        if (go) Scene::Active().Destroy(go);
        return nullptr;
    }
    player->Init(effTemplate);
    // The first successful copy fills an empty name, so until then Name() may be empty.
    if (effName.empty()) effName = player->effName;
    return player;
}

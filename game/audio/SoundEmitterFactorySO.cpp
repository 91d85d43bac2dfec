/*
 * Builds emitters by instantiating a template in the active scene and checking that the copy
 * carries a SoundEmitter. StandardTemplate supplies a template that passes this check.
 */
#include "game/audio/SoundEmitterFactorySO.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/SoundEmitter.h"

SoundEmitter* SoundEmitterFactorySO::Create() {
    if (!soundEmitterTemplate) {
        Log::Error("SoundEmitterFactorySO {} has no emitter template", name);
        return nullptr;
    }
    GameObject* copy = Scene::Active().Instantiate(soundEmitterTemplate);
    SoundEmitter* emitter = copy ? copy->GetComponent<SoundEmitter>() : nullptr;
    if (!emitter) {
        Log::Error("SoundEmitterFactorySO {}: the emitter template carries no SoundEmitter", name);
        // The copy is already in the scene by now, so a failed Create must remove it or leave a
        // stray object behind.
        if (copy) Scene::Active().Destroy(copy);
        return nullptr;
    }
    return emitter;
}

Template SoundEmitterFactorySO::StandardTemplate() {
    return [](Transform* parent) {
        GameObject* root = Scene::Active().CreateObject("SoundEmitter", parent);
        root->AddComponent<AudioSource>()->playOnAwake = false;
        root->AddComponent<SoundEmitter>();
        return root;
    };
}

/*
 * Applies the assigned audio configuration to the AudioSource on the same object, when both exist.
 */
#include "game/audio/AudioConfigApplier.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioConfigurationSO.h"

void AudioConfigApplier::OnValidate() {
    if (!config) return;
    if (AudioSource* source = gameObject().GetComponent<AudioSource>()) config->ApplyTo(*source);
}

// Applies an audio configuration to the audio source of its object when it starts (and when the
// configuration is edited while the game runs).
#pragma once

#include "engine/core/Component.h"

class AudioConfigurationSO;

class AudioConfigApplier : public Component {
public:
    AudioConfigurationSO* config = nullptr;

    void Start() override { OnValidate(); }
    /// Copies `config` onto the object's audio source, when both exist.
    void OnValidate();
};

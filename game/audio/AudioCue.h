// Plays one sound cue from a scene object, at the object's position, when asked (or when it
// starts, with _playOnStart).
#pragma once

#include "engine/core/Component.h"

class AudioCueSO;
class AudioConfigurationSO;
class AudioCueEventChannelSO;

class AudioCue : public Component {
public:
    AudioCueSO* _audioCue = nullptr;
    bool _playOnStart = false;
    AudioCueEventChannelSO* _audioCueEventChannel = nullptr;
    AudioConfigurationSO* _audioConfiguration = nullptr;

    void Start() override;
    /// Raises the channel with the cue, the configuration and this object's position.
    void PlayAudioCue();
};

/*
 * Turns a scene object's cue into a request on its channel; without a channel the call does
 * nothing.
 */
#include "game/audio/AudioCue.h"

#include "engine/core/Transform.h"
#include "game/events/AudioCueEventChannelSO.h"

void AudioCue::Start() {
    if (_playOnStart) PlayAudioCue();
}

void AudioCue::PlayAudioCue() {
    if (_audioCueEventChannel)
        _audioCueEventChannel->RaiseEvent(_audioCue, _audioConfiguration, transform().position());
}

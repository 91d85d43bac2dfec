/*
 * Hands a sound request to the subscribers; when there are none it logs a warning and drops the
 * request, so the caller learns nothing beyond the log line.
 */
#include "game/events/AudioCueEventChannelSO.h"

#include "engine/core/Log.h"

void AudioCueEventChannelSO::RaiseEvent(AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration,
                                        glm::vec3 positionInSpace) {
    if (OnAudioCueRequested) {
        OnAudioCueRequested.Invoke(audioCue, audioConfiguration, positionInSpace);
        return;
    }
    Log::Warning(
        "An AudioCue was requested, but nobody picked it up. Check why there is no AudioManager already "
        "loaded, "
        "and make sure it's listening on this AudioCue Event channel.");
}

/*
 * Collects the clips that one playing of a cue needs.
 */
#include "game/audio/AudioCueSO.h"

std::vector<AudioClipRef> AudioCueSO::GetClips() {
    std::vector<AudioClipRef> clips;
    clips.reserve(_audioClipGroups.size());
    // Null clips are skipped, so result indexes need not match group indexes.
    for (AudioClipsGroup& group : _audioClipGroups)
        if (AudioClipRef clip = group.GetNextClip()) clips.push_back(std::move(clip));
    return clips;
}

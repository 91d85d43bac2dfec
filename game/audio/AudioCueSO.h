// One logical sound of the game ("button_click", "collision_billard_2", ...): playing it plays one
// clip from each of its groups at once, looping when the cue loops.
#pragma once

#include <string>
#include <vector>

#include "game/audio/AudioClipsGroup.h"

class AudioCueSO {
public:
    /// The cue's name; tests and the sound tool read it.
    std::string name;
    bool looping = false;
    std::vector<AudioClipsGroup> _audioClipGroups;

    /// One clip per group, in group order (a group without clips gives none).
    std::vector<AudioClipRef> GetClips();
};

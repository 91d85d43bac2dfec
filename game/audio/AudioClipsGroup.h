// A set of clips of which one plays each time its cue plays, chosen by the group's mode.
// RandomNoImmediateRepeat keeps a repeated sound (ball clicks in a break) from machine-gunning.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

enum class SequenceMode { Random = 0, RandomNoImmediateRepeat = 1, Sequential = 2 };

class AudioClipsGroup {
public:
    SequenceMode sequenceMode = SequenceMode::RandomNoImmediateRepeat;
    std::vector<AudioClipRef> audioClips;

    /// The next clip by the group's mode; null for an empty group.
    AudioClipRef GetNextClip();

    /// Restarts the draws of every group (headless runs repeat exactly).
    static void Seed(uint32_t seed);

    int32_t _nextClipToPlay = -1;
    int32_t _lastClipPlayed = -1;
};

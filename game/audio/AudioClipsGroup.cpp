/*
 * Picks the next clip of a group from its mode and the index it played last. The random modes draw
 * from one engine shared by all groups, so a draw in one group shifts what the others get.
 */
#include "game/audio/AudioClipsGroup.h"

#include <random>

namespace {
std::mt19937& draws() {
    static std::mt19937 engine(1);
    return engine;
}
int32_t drawIndex(size_t n) {
    return static_cast<int32_t>(std::uniform_int_distribution<size_t>(0, n - 1)(draws()));
}
}  // namespace

void AudioClipsGroup::Seed(uint32_t seed) { draws().seed(seed); }

AudioClipRef AudioClipsGroup::GetNextClip() {
    const size_t n = audioClips.size();
    if (n == 0) return nullptr;
    // Returned early because the no-repeat loop below could never end with a single clip.
    if (n == 1) return audioClips[0];
    int32_t index = 0;
    if (_nextClipToPlay == -1) {
        index = sequenceMode == SequenceMode::Sequential ? 0 : drawIndex(n);
    } else {
        switch (sequenceMode) {
            case SequenceMode::Random:
                index = drawIndex(n);
                break;
            case SequenceMode::RandomNoImmediateRepeat:
                do index = drawIndex(n);
                while (index == _lastClipPlayed);
                break;
            case SequenceMode::Sequential:
                // Wraps to the start: with four clips, index 3 is followed by (3 + 1) % 4 = 0.
                index = static_cast<int32_t>((static_cast<size_t>(_nextClipToPlay) + 1) % n);
                break;
        }
    }
    _nextClipToPlay = index;
    _lastClipPlayed = index;
    return audioClips[static_cast<size_t>(index)];
}

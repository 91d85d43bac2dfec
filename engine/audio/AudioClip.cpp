/*
 * Plays a clip through its stream renderer if one is set, otherwise copies its samples, with zeros
 * outside the range.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

void AudioClip::Render(int64_t start, float* out, int count) const {
    if (stream) {
        stream(start, out, count);
        return;
    }
    const int64_t n = static_cast<int64_t>(samples.size());
    for (int i = 0; i < count; ++i) {
        const int64_t at = start + i;
        out[i] = at >= 0 && at < n ? samples[static_cast<size_t>(at)] : 0.0f;
    }
}

// A sound as the device plays it: mono float samples in -1..1 at one rate, or a stream that
// renders a looping piece on demand (music, which would cost too much to render at start-up).
// Clips are made in code and shared between the voices that play them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AudioClip {
    /// Renders `frames` samples starting at sample `start` of the piece; `start` may lie past
    /// the end, a looping stream answers the sample at `start` modulo its length.
    using StreamRenderer = std::function<void(int64_t start, float* out, int frames)>;

    std::string name;
    /// Samples per second (44100 for the game's sounds).
    int sampleRate = 44100;
    /// The whole sound; empty for a stream.
    std::vector<float> samples;
    /// Set for a stream, whose length is `streamFrames`.
    StreamRenderer stream;
    int64_t streamFrames = 0;

    int64_t frames() const { return stream ? streamFrames : static_cast<int64_t>(samples.size()); }
    /// Seconds of one pass through the clip.
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
    bool IsStream() const { return static_cast<bool>(stream); }
    /// Renders `frames` samples from `start` for either kind (a buffer clip reads zeros past its end).
    void Render(int64_t start, float* out, int count) const;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Building blocks for sounds made in code: deterministic noise, oscillators, filters and
// envelopes over mono float buffers. Every sound the game plays is made from these at start-up,
// so the repository carries no recorded media.
//
// Times are seconds, frequencies hertz, gains linear unless a name says dB.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace Synth {

constexpr float Pi = 3.14159265358979f;
constexpr float TwoPi = 2.0f * Pi;

using Buffer = std::vector<float>;

/// A buffer of `seconds` of silence at `rate`.
inline Buffer Silence(float seconds, int rate) {
    return Buffer(static_cast<size_t>(std::lround(seconds * rate)), 0.0f);
}

/// sin(x) from a table with linear interpolation (about -90 dB of error), for oscillators whose
/// phase is bent per sample (frequency modulation).
float FastSin(float x);

/// A repeatable white-noise source (xorshift), uniform in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state(seed ? seed : 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
    }
    /// Uniform in lo..hi.
    float Range(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }

private:
    uint32_t state;
};

/// A second-order filter section (RBJ cookbook forms), run one sample at a time.
class Biquad {
public:
    static Biquad LowPass(float freq, float q, int rate);
    static Biquad HighPass(float freq, float q, int rate);
    static Biquad BandPass(float freq, float q, int rate);
    /// Re-tunes a band-pass while it runs (a sweep), keeping its state.
    void SetBandPass(float freq, float q, int rate);
    void SetLowPass(float freq, float q, int rate);
    float Process(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    void set(float nb0, float nb1, float nb2, float na0, float na1, float na2);
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

/// Adds a decaying sine (one resonant mode of a struck body) starting at `at` seconds:
/// amplitude × e^(-t / decay), frequency gliding from `freq` towards `freq` × `glide`.
void AddMode(Buffer& out, int rate, float at, float freq, float amplitude, float decay, float glide = 1.0f,
             float phase = 0.0f);

/// Adds a burst of filtered noise starting at `at`: `attack` seconds up, then e^(-t / decay),
/// shaped by a band-pass at `freq` with quality `q` (q <= 0: unfiltered).
void AddNoiseBurst(Buffer& out, int rate, Noise& noise, float at, float amplitude, float attack, float decay,
                   float freq, float q);

/// Adds a tone with an attack-decay-sustain-release envelope; `harmonics` are the amplitudes of
/// partials 1, 2, 3, ... (a sine is {1}).
struct Tone {
    float freq = 440.0f;
    float amplitude = 0.5f;
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0.0f;
    /// Seconds from the start to the release.
    float hold = 0.2f;
    float release = 0.1f;
    std::vector<float> harmonics{1.0f};
    /// Vibrato depth (fraction of the frequency) and rate.
    float vibrato = 0.0f;
    float vibratoRate = 5.0f;
    /// Each partial above the first decays this much faster (brightness falls over the note).
    float partialDamping = 0.0f;
};
void AddTone(Buffer& out, int rate, float at, const Tone& tone);

/// Seconds a tone sounds, release included.
inline float ToneLength(const Tone& t) { return t.hold + t.release; }

/// Runs `filter` over the buffer in place.
void Filter(Buffer& buffer, Biquad filter);
/// Removes the mean (a DC offset) and fades the first and last `edge` seconds, so that no clip
/// starts or stops with a click.
void Finish(Buffer& buffer, int rate, float edge = 0.002f);
/// Scales the buffer so that its peak sits at `peakDb` dBFS (nothing for silence).
void Normalize(Buffer& buffer, float peakDb);
/// Mixes `src` × `gain` into `dst` from `at` seconds, growing `dst` when needed.
void MixInto(Buffer& dst, const Buffer& src, int rate, float at, float gain = 1.0f);
/// Frequency of MIDI note `note` (69 = A4 = 440 Hz).
inline float NoteHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

}  // namespace Synth

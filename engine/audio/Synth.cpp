/*
 * Synthesises sound by summing into mono float buffers that the caller owns, so layers build up
 * through repeated calls. The Add functions convert a start time to a sample index and clip at the
 * buffer's end without growing it, whereas MixInto extends its target. Filter, Finish and
 * Normalize then rework a whole buffer in place. Finish alters levels, so Normalize has to follow
 * it for the requested peak to hold.
 */
#include "engine/audio/Synth.h"

#include <algorithm>

namespace Synth {

namespace {
constexpr int sineTableSize = 4096;
const std::vector<float>& sineTable() {
    static const std::vector<float> table = [] {
        // The extra entry closes the cycle, so interpolating from index 4095 can read index 4096
        // without wrapping.
        std::vector<float> t(sineTableSize + 1);
        for (int i = 0; i <= sineTableSize; ++i)
            t[static_cast<size_t>(i)] =
                static_cast<float>(std::sin(2.0 * 3.14159265358979 * i / sineTableSize));
        return t;
    }();
    return table;
}
}  // namespace

float FastSin(float x) {
    const std::vector<float>& t = sineTable();
    // Converts radians to table steps, then wraps with floor so negative phases land in range too:
    // x = -pi/2 gives -1024, which becomes 3072, where the table holds -1.
    float u = x * (sineTableSize / TwoPi);
    u -= std::floor(u / sineTableSize) * sineTableSize;
    // Rounding can leave u at exactly 4096 for a tiny negative x. The index then stays at 4095 and
    // f becomes 1, which yields the closing entry instead of reading past it.
    const int i = std::min(static_cast<int>(u), sineTableSize - 1);
    const float f = u - static_cast<float>(i);
    return t[static_cast<size_t>(i)] + f * (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]);
}

// Dividing by na0 here saves Process a division per sample. The history x1, x2, y1, y2 is left
// untouched, which is what lets a running filter be retuned.
void Biquad::set(float nb0, float nb1, float nb2, float na0, float na1, float na2) {
    b0 = nb0 / na0;
    b1 = nb1 / na0;
    b2 = nb2 / na0;
    a1 = na1 / na0;
    a2 = na2 / na0;
}

void Biquad::SetLowPass(float freq, float q, int rate) {
    // The cap keeps the corner below half the sample rate: at 48000 Hz, anything above 21600 is
    // treated as 21600. q is a divisor and must not be zero.
    const float w = TwoPi * std::min(freq, 0.45f * rate) / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(float freq, float q, int rate) {
    const float w = TwoPi * std::min(freq, 0.45f * rate) / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::LowPass(float freq, float q, int rate) {
    Biquad f;
    f.SetLowPass(freq, q, rate);
    return f;
}

Biquad Biquad::HighPass(float freq, float q, int rate) {
    Biquad f;
    const float w = TwoPi * std::min(freq, 0.45f * rate) / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    // The three feed-forward terms add up to zero, so a constant input settles to silence.
    f.set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

Biquad Biquad::BandPass(float freq, float q, int rate) {
    Biquad f;
    f.SetBandPass(freq, q, rate);
    return f;
}

void AddMode(Buffer& out, int rate, float at, float freq, float amplitude, float decay, float glide,
             float phase) {
    const int64_t start = std::lround(at * rate);
    // Long enough for the mode to fall 70 dB.
    const int64_t n =
        std::min<int64_t>(std::lround(decay * 8.0f * rate), static_cast<int64_t>(out.size()) - start);
    // A start before the buffer drops the whole mode rather than trimming its beginning. A
    // frequency at or above half the rate would alias, so it is skipped.
    if (start < 0 || n <= 0 || freq >= 0.5f * rate) return;
    // A rotating, shrinking phasor: one complex multiply a sample. A glide re-aims the rotation
    // every few samples.
    const double dt = 1.0 / rate;
    const double shrink = std::exp(-dt / decay);
    const double glideTime = std::max(decay * 4.0, 1e-4);
    // k is chosen so that the frequency reaches freq × glide exactly at glideTime and then holds.
    // With freq 200, glide 0.5 and decay 0.1, it falls to 100 Hz at 0.4 s. The floor on glide
    // keeps the logarithm finite.
    const double k = std::log(std::max(static_cast<double>(glide), 1e-3)) / glideTime;
    // The imaginary part is what gets heard, so phase 0 begins at zero and a quarter turn begins
    // at full amplitude.
    double re = std::cos(phase) * amplitude, im = std::sin(phase) * amplitude;
    constexpr int64_t block = 64;
    float* o = out.data() + start;
    for (int64_t b0 = 0; b0 < n; b0 += block) {
        const double t = static_cast<double>(b0) * dt;
        const double f = glide == 1.0f ? freq : freq * std::exp(k * std::min(t, glideTime));
        const double w = 2.0 * 3.14159265358979 * f * dt;
        const double rotRe = shrink * std::cos(w), rotIm = shrink * std::sin(w);
        const int64_t b1 = std::min(n, b0 + block);
        for (int64_t i = b0; i < b1; ++i) {
            o[i] += static_cast<float>(im);
            // The old re is still needed for im on the next line, hence the temporary.
            const double nr = re * rotRe - im * rotIm;
            im = re * rotIm + im * rotRe;
            re = nr;
        }
        // A mode that has died away leaves the rest of the buffer alone.
        if (re * re + im * im < 1e-6 * amplitude * amplitude) break;
    }
}

// Each sample written draws one value from the shared noise source, so the order of calls changes
// what later bursts sound like, while the same seed and order repeat exactly.
void AddNoiseBurst(Buffer& out, int rate, Noise& noise, float at, float amplitude, float attack, float decay,
                   float freq, float q) {
    const int64_t start = std::lround(at * rate);
    const int64_t n = std::min<int64_t>(std::lround((attack + decay * 8.0f) * rate),
                                        static_cast<int64_t>(out.size()) - start);
    if (start < 0 || n <= 0) return;
    Biquad band = q > 0.0f ? Biquad::BandPass(freq, q, rate) : Biquad{};
    // At least one rise sample keeps the division below valid when attack is zero.
    const int64_t rise = std::max<int64_t>(1, std::lround(attack * rate));
    const float shrink = std::exp(-1.0f / (decay * rate));
    float fall = 1.0f;
    for (int64_t i = 0; i < n; ++i) {
        float env;
        if (i < rise) {
            env = static_cast<float>(i) / static_cast<float>(rise);
        } else {
            // fall stays at 1 throughout the rise, so the decay starts from the peak whatever the
            // attack length.
            env = fall;
            fall *= shrink;
        }
        const float s = q > 0.0f ? band.Process(noise.Next()) : noise.Next();
        out[static_cast<size_t>(start + i)] += amplitude * env * s;
    }
}

void AddTone(Buffer& out, int rate, float at, const Tone& tone) {
    const int64_t start = std::lround(at * rate);
    const int64_t n =
        std::min<int64_t>(std::lround(ToneLength(tone) * rate), static_cast<int64_t>(out.size()) - start);
    if (start < 0 || n <= 0) return;
    const float dt = 1.0f / rate;
    const size_t partials = tone.harmonics.size();
    std::vector<double> re(partials, 0.0), im(partials, 0.0), rotRe(partials, 1.0), rotIm(partials, 0.0);
    for (size_t h = 0; h < partials; ++h) re[h] = 1.0;
    std::vector<float> weight(tone.harmonics);
    const float decayShrink = std::exp(-dt / std::max(tone.decay, 1e-4f));
    float decayPart = 1.0f;
    float releaseFrom = 0.0f;
    constexpr int64_t block = 16;
    for (int64_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * dt;
        if (i % block == 0) {
            // Vibrato changes only the rotation step, not the phasors themselves, so pitch moves
            // without a jump in the waveform.
            const float f = tone.freq * (1.0f + tone.vibrato * std::sin(TwoPi * tone.vibratoRate * t));
            for (size_t h = 0; h < partials; ++h) {
                const float fh = f * static_cast<float>(h + 1);
                // Partials too high for the sample rate get no rotation and zero weight, but can
                // return if vibrato brings them back under the limit.
                const double w = fh < 0.45f * rate ? 2.0 * 3.14159265358979 * fh * dt : 0.0;
                rotRe[h] = std::cos(w);
                rotIm[h] = std::sin(w);
                // h is zero for the first partial, which therefore keeps its level. With damping
                // 5, the third partial at 0.1 s is scaled by e^-1, about 0.37.
                const float damp = tone.partialDamping > 0.0f
                                       ? std::exp(-t * tone.partialDamping * static_cast<float>(h))
                                       : 1.0f;
                weight[h] = fh < 0.45f * rate ? tone.harmonics[h] * damp : 0.0f;
            }
        }
        float env;
        if (i * dt < tone.attack) {
            env = t / tone.attack;
        } else {
            env = tone.sustain + (1.0f - tone.sustain) * decayPart;
            decayPart *= decayShrink;
        }
        // Remembering the last held level lets the release ramp linearly from wherever the
        // envelope stood, even in mid-attack. With hold 0.2 and release 0.1, t = 0.25 gives half
        // that level.
        if (t < tone.hold)
            releaseFrom = env;
        else
            env = releaseFrom * std::max(0.0f, 1.0f - (t - tone.hold) / std::max(tone.release, 1e-4f));
        float s = 0.0f;
        for (size_t h = 0; h < partials; ++h) {
            s += weight[h] * static_cast<float>(im[h]);
            const double nr = re[h] * rotRe[h] - im[h] * rotIm[h];
            im[h] = re[h] * rotIm[h] + im[h] * rotRe[h];
            re[h] = nr;
        }
        out[static_cast<size_t>(start + i)] += tone.amplitude * env * s;
    }
}

// The filter is taken by value, so the caller's copy keeps its own history.
void Filter(Buffer& buffer, Biquad filter) {
    for (float& s : buffer) s = filter.Process(s);
}

void Finish(Buffer& buffer, int rate, float edge) {
    if (buffer.empty()) return;
    // Limiting each fade to half the buffer stops the two from overlapping in short clips.
    const size_t n = std::min(buffer.size() / 2, static_cast<size_t>(edge * rate));
    auto window = [&](size_t i) {
        const size_t fromEnd = buffer.size() - 1 - i;
        const size_t d = std::min(i, fromEnd);
        // At 48000 Hz a 0.002 s edge gives n = 96, so sample 48 is halved. When n is zero the test
        // fails first and no division happens.
        return d < n ? static_cast<float>(d) / static_cast<float>(n) : 1.0f;
    };
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] *= window(i);
    // The offset comes out under the same window, so the faded ends stay at zero.
    double sum = 0.0, weight = 0.0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        sum += buffer[i];
        weight += window(i);
    }
    // Subtracting c × window removes c × weight in total, which is exactly sum. The guard covers a
    // two-sample buffer with n = 1, where both weights are zero.
    const float c = weight > 0.0 ? static_cast<float>(sum / weight) : 0.0f;
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] -= c * window(i);
}

void Normalize(Buffer& buffer, float peakDb) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f) return;
    // Peak 0.25 with a target of -6 dB gives 0.501 / 0.25, a gain of about 2.
    const float g = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& s : buffer) s *= g;
}

void MixInto(Buffer& dst, const Buffer& src, int rate, float at, float gain) {
    // A negative time is moved to the start, unlike in the Add functions, which drop the sound.
    const size_t start = static_cast<size_t>(std::max<long>(0, std::lround(at * rate)));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

}  // namespace Synth

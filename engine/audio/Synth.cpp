#include "engine/audio/Synth.h"

#include <algorithm>

namespace Synth {

void Biquad::set(float nb0, float nb1, float nb2, float na0, float na1, float na2) {
    b0 = nb0 / na0;
    b1 = nb1 / na0;
    b2 = nb2 / na0;
    a1 = na1 / na0;
    a2 = na2 / na0;
}

void Biquad::SetLowPass(float freq, float q, int rate) {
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
    if (start < 0 || n <= 0 || freq >= 0.5f * rate) return;
    const float dt = 1.0f / rate;
    const float k = std::log(std::max(glide, 1e-3f)) / std::max(decay * 4.0f, 1e-4f);
    float ph = phase;
    for (int64_t i = 0; i < n; ++i) {
        const float t = i * dt;
        const float f = freq * std::exp(k * std::min(t, decay * 4.0f));
        ph += TwoPi * f * dt;
        out[static_cast<size_t>(start + i)] += amplitude * std::exp(-t / decay) * std::sin(ph);
    }
}

void AddNoiseBurst(Buffer& out, int rate, Noise& noise, float at, float amplitude, float attack, float decay,
                   float freq, float q) {
    const int64_t start = std::lround(at * rate);
    const int64_t n = std::min<int64_t>(std::lround((attack + decay * 8.0f) * rate),
                                        static_cast<int64_t>(out.size()) - start);
    if (start < 0 || n <= 0) return;
    Biquad band = q > 0.0f ? Biquad::BandPass(freq, q, rate) : Biquad{};
    const float dt = 1.0f / rate;
    for (int64_t i = 0; i < n; ++i) {
        const float t = i * dt;
        const float env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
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
    std::vector<float> phases(tone.harmonics.size(), 0.0f);
    float releaseFrom = 0.0f;
    for (int64_t i = 0; i < n; ++i) {
        const float t = i * dt;
        float env;
        if (t < tone.attack)
            env = t / tone.attack;
        else
            env = tone.sustain +
                  (1.0f - tone.sustain) * std::exp(-(t - tone.attack) / std::max(tone.decay, 1e-4f));
        if (t < tone.hold)
            releaseFrom = env;
        else
            env = releaseFrom * std::max(0.0f, 1.0f - (t - tone.hold) / std::max(tone.release, 1e-4f));
        const float f = tone.freq * (1.0f + tone.vibrato * std::sin(TwoPi * tone.vibratoRate * t));
        float s = 0.0f;
        for (size_t h = 0; h < tone.harmonics.size(); ++h) {
            const float fh = f * static_cast<float>(h + 1);
            if (fh >= 0.45f * rate) break;
            phases[h] += TwoPi * fh * dt;
            const float damp = tone.partialDamping > 0.0f
                                   ? std::exp(-t * tone.partialDamping * static_cast<float>(h))
                                   : 1.0f;
            s += tone.harmonics[h] * damp * std::sin(phases[h]);
        }
        out[static_cast<size_t>(start + i)] += tone.amplitude * env * s;
    }
}

void Filter(Buffer& buffer, Biquad filter) {
    for (float& s : buffer) s = filter.Process(s);
}

void Finish(Buffer& buffer, int rate, float edge) {
    if (buffer.empty()) return;
    const size_t n = std::min(buffer.size() / 2, static_cast<size_t>(edge * rate));
    auto window = [&](size_t i) {
        const size_t fromEnd = buffer.size() - 1 - i;
        const size_t d = std::min(i, fromEnd);
        return d < n ? static_cast<float>(d) / static_cast<float>(n) : 1.0f;
    };
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] *= window(i);
    // The offset comes out under the same window, so the faded ends stay at zero.
    double sum = 0.0, weight = 0.0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        sum += buffer[i];
        weight += window(i);
    }
    const float c = weight > 0.0 ? static_cast<float>(sum / weight) : 0.0f;
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] -= c * window(i);
}

void Normalize(Buffer& buffer, float peakDb) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f) return;
    const float g = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& s : buffer) s *= g;
}

void MixInto(Buffer& dst, const Buffer& src, int rate, float at, float gain) {
    const size_t start = static_cast<size_t>(std::max<long>(0, std::lround(at * rate)));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

}  // namespace Synth

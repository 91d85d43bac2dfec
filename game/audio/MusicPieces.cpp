#include "game/audio/MusicPieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/audio/Synth.h"

using namespace Synth;

namespace {

enum class Instrument { Keys, Bass, Pad, Pluck, Shaker, Kick, Bell };

struct Note {
    int64_t start = 0;  // frame in the loop
    Instrument instrument = Instrument::Keys;
    int midi = 60;
    /// Held length in beats (the release follows).
    float beats = 1.0f;
    /// 0..3: how hard it is played (brightness as well as level).
    int force = 2;
    float gain = 1.0f;
    /// Frames the note's sound lasts.
    int64_t frames = 0;
};

// --- Instruments: each renders one note at unit level into its own buffer ----------------------

// An electric piano: a sine carrier phase-modulated by a sine at the same frequency, the
// modulation (the bark of the tine) fading faster than the tone.
Buffer keys(int rate, float freq, float hold, int force) {
    const float release = 0.35f;
    Buffer b = Silence(hold + release, rate);
    const float index0 = 0.6f + 0.35f * force;
    const float body = std::exp(-1.0f / (1.6f * rate)), bark = std::exp(-1.0f / (0.35f * rate)),
                tineFall = std::exp(-1.0f / (0.08f * rate));
    float bodyEnv = 1.0f, barkEnv = 1.0f, tineEnv = 0.05f;
    const float w = TwoPi * freq / rate;
    const int64_t attack = std::max(1, static_cast<int>(0.004f * rate)), holdEnd = std::lround(hold * rate),
                  releaseLen = std::lround(release * rate);
    float p = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const int64_t k = static_cast<int64_t>(i);
        float env = bodyEnv * std::min(1.0f, static_cast<float>(k) / attack);
        if (k >= holdEnd) env *= std::max(0.0f, 1.0f - static_cast<float>(k - holdEnd) / releaseLen);
        const float index = index0 * barkEnv + 0.15f;
        p += w;
        if (p > TwoPi) p -= TwoPi;
        const float s = FastSin(p);
        b[i] = env * (FastSin(p + index * s) + tineEnv * FastSin(7.0f * p));
        bodyEnv *= body;
        barkEnv *= bark;
        tineEnv *= tineFall;
    }
    return b;
}

// A round bass: sine with a touch of its octave and twelfth, soft attack.
Buffer bass(int rate, float freq, float hold, int) {
    const float release = 0.12f;
    Buffer b = Silence(hold + release, rate);
    const float w = TwoPi * freq / rate;
    const float fall = std::exp(-1.0f / (0.25f * rate));
    float pluckPart = 1.0f, p = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float env = std::min(1.0f, t / 0.012f) * (0.65f + 0.35f * pluckPart) *
                          (t < hold ? 1.0f : std::max(0.0f, 1.0f - (t - hold) / release));
        pluckPart *= fall;
        p += w;
        if (p > TwoPi) p -= TwoPi;
        const float s1 = FastSin(p), c1 = FastSin(p + Pi / 2.0f);
        const float s2 = 2.0f * s1 * c1, s3 = s1 * (3.0f - 4.0f * s1 * s1);
        b[i] = env * (s1 + 0.22f * s2 + 0.06f * s3);
    }
    return b;
}

// Band-limited sawtooth step (polyBLEP).
inline float blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// A warm pad: three slightly detuned saws under a low-pass that opens a little as it swells.
Buffer pad(int rate, float freq, float hold, int) {
    const float attack = 0.6f, release = 1.2f;
    Buffer b = Silence(hold + release, rate);
    const float detune[3] = {0.996f, 1.0f, 1.0045f};
    float phase[3] = {0.0f, 0.33f, 0.71f};
    Biquad lp = Biquad::LowPass(900.0f, 0.6f, rate);
    Biquad lp2 = Biquad::LowPass(1400.0f, 0.5f, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float env =
            std::min(1.0f, t / attack) * (t < hold ? 1.0f : std::max(0.0f, 1.0f - (t - hold) / release));
        float s = 0.0f;
        for (int v = 0; v < 3; ++v) {
            const float dt = freq * detune[v] / rate;
            phase[v] += dt;
            if (phase[v] >= 1.0f) phase[v] -= 1.0f;
            s += (2.0f * phase[v] - 1.0f) - blep(phase[v], dt);
        }
        b[i] = env * lp2.Process(lp.Process(s / 3.0f));
    }
    return b;
}

// A plucked string (Karplus-Strong): a noise burst circulating in a delay line that loses its
// highs on every pass.
Buffer pluck(int rate, float freq, float hold, int force) {
    const float release = 0.25f;
    Buffer b = Silence(hold + release + 0.6f, rate);
    const int period = std::max(2, static_cast<int>(std::lround(rate / freq)));
    std::vector<float> line(static_cast<size_t>(period));
    Noise n(static_cast<uint32_t>(period * 977 + force));
    Biquad soften = Biquad::LowPass(1200.0f + 600.0f * force, 0.7f, rate);
    for (float& s : line) s = soften.Process(n.Next());
    const float damping = 0.4985f + 0.0003f * force;
    size_t at = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const size_t next = (at + 1) % line.size();
        const float out = line[at];
        line[at] = damping * (line[at] + line[next]);
        at = next;
        const float gate = t < hold + 0.6f ? 1.0f : std::max(0.0f, 1.0f - (t - hold - 0.6f) / release);
        b[i] = out * gate;
    }
    return b;
}

// A soft shaker: high noise with a short swell.
Buffer shaker(int rate, float, float, int force) {
    Buffer b = Silence(0.09f, rate);
    Noise n(4242u + static_cast<uint32_t>(force));
    Biquad hp = Biquad::HighPass(5000.0f, 0.7f, rate);
    Biquad lp = Biquad::LowPass(11000.0f, 0.7f, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float env = std::min(1.0f, t / 0.012f) * std::exp(-t / 0.022f);
        b[i] = env * lp.Process(hp.Process(n.Next()));
    }
    return b;
}

// A soft kick: a sine dropping from 110 to 50 Hz.
Buffer kick(int rate, float, float, int) {
    Buffer b = Silence(0.3f, rate);
    float p = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float f = 50.0f + 60.0f * std::exp(-t / 0.03f);
        p += TwoPi * f / rate;
        b[i] = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.09f) * std::sin(p);
    }
    return b;
}

// A quiet celesta-like bell for melodies.
Buffer bell(int rate, float freq, float hold, int) {
    Buffer b = Silence(hold + 1.2f, rate);
    AddMode(b, rate, 0.0f, freq, 1.0f, 0.6f);
    AddMode(b, rate, 0.0f, freq * 2.0f, 0.25f, 0.25f);
    AddMode(b, rate, 0.0f, freq * 3.0f, 0.08f, 0.12f);
    // The first milliseconds ramp up so the bell speaks without a click.
    for (size_t i = 0; i < std::min<size_t>(b.size(), 88); ++i) b[i] *= static_cast<float>(i) / 88.0f;
    return b;
}

// Seconds each instrument's note lasts for a held length, release and ringing included; the
// instruments above make buffers of exactly this length.
float soundSeconds(Instrument instrument, float hold) {
    switch (instrument) {
        case Instrument::Keys:
            return hold + 0.35f;
        case Instrument::Bass:
            return hold + 0.12f;
        case Instrument::Pad:
            return hold + 1.2f;
        case Instrument::Pluck:
            return hold + 0.85f;
        case Instrument::Shaker:
            return 0.09f;
        case Instrument::Kick:
            return 0.3f;
        case Instrument::Bell:
            return hold + 1.2f;
    }
    return hold;
}

// --- A score that renders itself ---------------------------------------------------------------

class Piece {
public:
    Piece(int rate, float bpm, int bars) : rate(rate), framesPerBeat(rate * 60.0 / bpm) {
        loopFrames = static_cast<int64_t>(std::llround(framesPerBeat * 4.0 * bars));
    }

    int64_t Frames() const { return loopFrames; }
    int64_t At(double beat) const { return static_cast<int64_t>(std::llround(beat * framesPerBeat)); }
    double SecondsPerBeat() const { return framesPerBeat / rate; }

    void Add(double beat, Instrument instrument, int midi, float beats, int force, float gain) {
        Note n{At(beat), instrument, midi, beats, force, gain};
        n.frames = static_cast<int64_t>(
            std::lround(soundSeconds(instrument, static_cast<float>(beats * SecondsPerBeat())) * rate));
        notes.push_back(n);
    }
    /// A note and its two fading echoes (a dotted-eighth delay), the piece's only room.
    void AddWithEcho(double beat, Instrument instrument, int midi, float beats, int force, float gain) {
        Add(beat, instrument, midi, beats, force, gain);
        Add(beat + 0.75, instrument, midi, beats, std::max(0, force - 1), gain * 0.28f);
        Add(beat + 1.5, instrument, midi, beats, std::max(0, force - 2), gain * 0.1f);
    }
    void SetLevel(float g) { level = g; }

    void Render(int64_t start, float* out, int count) {
        std::fill(out, out + count, 0.0f);
        playhead = start;
        forgetUnused();
        int64_t pos = ((start % loopFrames) + loopFrames) % loopFrames;
        int done = 0;
        while (done < count) {
            const int n = static_cast<int>(std::min<int64_t>(count - done, loopFrames - pos));
            renderSegment(pos, out + done, n);
            done += n;
            pos = 0;
        }
        // A gentle limiter keeps any chance pile-up of notes from clipping.
        for (int i = 0; i < count; ++i) out[i] = std::tanh(out[i] * level);
    }

private:
    const Buffer& soundOf(const Note& note) {
        const auto key = std::make_tuple(static_cast<int>(note.instrument), note.midi,
                                         static_cast<int>(std::lround(note.beats * 8.0f)), note.force);
        auto it = cache.find(key);
        if (it != cache.end()) {
            it->second.lastUse = playhead;
            return it->second.sound;
        }
        const float freq = NoteHz(static_cast<float>(note.midi));
        const float hold = static_cast<float>(note.beats * SecondsPerBeat());
        Buffer b;
        switch (note.instrument) {
            case Instrument::Keys:
                b = keys(rate, freq, hold, note.force);
                break;
            case Instrument::Bass:
                b = bass(rate, freq, hold, note.force);
                break;
            case Instrument::Pad:
                b = pad(rate, freq, hold, note.force);
                break;
            case Instrument::Pluck:
                b = pluck(rate, freq, hold, note.force);
                break;
            case Instrument::Shaker:
                b = shaker(rate, freq, hold, note.force);
                break;
            case Instrument::Kick:
                b = kick(rate, freq, hold, note.force);
                break;
            case Instrument::Bell:
                b = bell(rate, freq, hold, note.force);
                break;
        }
        // No note leaves an offset behind (a plucked string keeps the mean of its first noise).
        Filter(b, Biquad::HighPass(25.0f, 0.7f, rate));
        return cache.emplace(key, Cached{std::move(b), playhead}).first->second.sound;
    }

    // A sound not heard for a while is let go, so the cache holds about what the last stretch of
    // the piece used (the chords come round every eight bars and stay) instead of every note.
    void forgetUnused() {
        const int64_t keep = static_cast<int64_t>(keepSeconds * rate);
        for (auto it = cache.begin(); it != cache.end();)
            it = playhead - it->second.lastUse > keep ? cache.erase(it) : std::next(it);
    }

    void renderSegment(int64_t pos, float* out, int n) {
        const int64_t end = pos + n;
        for (const Note& note : notes) {
            // A note sounds from its start, and once more a loop earlier for the tail that rings
            // past the loop point into the next pass.
            for (const int64_t shift : {int64_t{0}, loopFrames}) {
                const int64_t s = note.start - shift;
                if (s >= end || s + note.frames <= pos) continue;
                const Buffer& b = soundOf(note);
                const int64_t e = s + std::min<int64_t>(note.frames, static_cast<int64_t>(b.size()));
                const int64_t from = std::max(pos, s), to = std::min(end, e);
                for (int64_t f = from; f < to; ++f) out[f - pos] += note.gain * b[static_cast<size_t>(f - s)];
            }
        }
    }

    int rate;
    double framesPerBeat;
    int64_t loopFrames = 0;
    float level = 1.0f;
    std::vector<Note> notes;
    struct Cached {
        Buffer sound;
        /// The stream position (frames since the piece started) that last used it.
        int64_t lastUse = 0;
    };
    static constexpr float keepSeconds = 30.0f;
    int64_t playhead = 0;
    std::map<std::tuple<int, int, int, int>, Cached> cache;
};

// A seeded choice that every build repeats.
class Dice {
public:
    explicit Dice(uint32_t seed) : n(seed) {}
    int Pick(int count) { return static_cast<int>((n.Next() * 0.5f + 0.5f) * 0.9999f * count); }
    bool Chance(float p) { return n.Next() * 0.5f + 0.5f < p; }

private:
    Noise n;
};

struct Chord {
    int root;                  // MIDI note of the bass
    std::array<int, 4> tones;  // voicing around middle C
};

// A melody line over the chords: chord tones on the strong beats, scale steps between them,
// moving mostly by step so that it sings; a phrase breathes every second bar.
void addMelody(Piece& p, const std::vector<Chord>& chords, const std::vector<int>& scale, int firstBar,
               int bars, Instrument instrument, uint32_t seed, float gain, bool echo) {
    Dice dice(seed);
    int current = 76;
    // Rhythms of one bar in beats (start, length).
    const std::vector<std::vector<std::pair<double, float>>> rhythms = {
        {{0.0, 1.5f}, {1.5, 0.5f}, {2.0, 2.0f}},
        {{0.0, 1.0f}, {1.0, 1.0f}, {2.0, 1.0f}, {3.0, 1.0f}},
        {{0.5, 1.0f}, {1.5, 1.0f}, {2.5, 1.5f}},
        {{0.0, 3.0f}, {3.0, 1.0f}},
        {{0.0, 0.5f}, {0.5, 0.5f}, {1.0, 1.0f}, {2.5, 1.5f}},
    };
    auto nearest = [](const std::vector<int>& pool, int target) {
        int best = pool.front();
        for (int v : pool)
            if (std::abs(v - target) < std::abs(best - target)) best = v;
        return best;
    };
    for (int bar = firstBar; bar < firstBar + bars; ++bar) {
        const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
        // Every fourth bar rests on a long chord tone, closing the phrase.
        const auto& rhythm =
            (bar - firstBar) % 4 == 3 ? rhythms[3] : rhythms[static_cast<size_t>(dice.Pick(5))];
        for (size_t k = 0; k < rhythm.size(); ++k) {
            const auto [beat, length] = rhythm[k];
            const bool strong = std::fmod(beat, 2.0) == 0.0;
            std::vector<int> pool;
            if (strong) {
                for (int t : chord.tones)
                    for (int o : {12, 24})
                        if (t + o >= 69 && t + o <= 86) pool.push_back(t + o);
            } else {
                for (int s : scale)
                    for (int o : {60, 72, 84})
                        if (s + o >= 69 && s + o <= 86) pool.push_back(s + o);
            }
            if (pool.empty()) continue;
            const int step = dice.Pick(5) - 2;  // -2..2 scale-ish steps
            current = nearest(pool, current + step * 2);
            const double at = bar * 4.0 + beat;
            const int force = strong ? 2 : 1;
            if (echo)
                p.AddWithEcho(at, instrument, current, length * 0.9f, force, gain);
            else
                p.Add(at, instrument, current, length * 0.9f, force, gain);
        }
    }
}

}  // namespace

namespace MusicPieces {

AudioClipRef Home(int sampleRate) {
    // Relaxed and warm, 92 beats a minute in F major: Fmaj7, Dm9, Gm7, C9sus4 and back, with a
    // turn to Bbmaj7 and Am7 in the second half of each eight bars.
    constexpr int bars = 32;
    auto piece = std::make_shared<Piece>(sampleRate, 92.0f, bars);
    const std::vector<Chord> chords = {
        {41, {57, 60, 64, 69}},  // Fmaj7
        {38, {57, 60, 62, 65}},  // Dm9 (no root)
        {43, {58, 62, 65, 69}},  // Gm7 / 9
        {36, {58, 60, 65, 67}},  // C9sus4
        {46, {57, 62, 65, 69}},  // Bbmaj7
        {45, {55, 60, 64, 67}},  // Am7
        {43, {58, 62, 65, 67}},  // Gm7
        {36, {58, 60, 64, 67}},  // C7
    };
    const std::vector<int> scale = {0, 2, 4, 5, 7, 9, 11};  // relative to C; F major shares it but B flat
    const std::vector<int> fMajor = {0, 2, 4, 5, 7, 9, 10};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar) % chords.size()];
        const double b0 = bar * 4.0;
        // The piano: a held chord on one, a lighter push on the "and" of two.
        for (int t : c.tones) {
            piece->Add(b0, Instrument::Keys, t, 1.9f, 2, 0.11f);
            piece->Add(b0 + 2.5, Instrument::Keys, t, 1.4f, 1, 0.07f);
        }
        // The bass: root on one, fifth before the next bar, root again on three.
        piece->Add(b0, Instrument::Bass, c.root, 1.4f, 2, 0.32f);
        piece->Add(b0 + 2.0, Instrument::Bass, c.root, 1.0f, 1, 0.26f);
        piece->Add(b0 + 3.5, Instrument::Bass, c.root + 7, 0.45f, 1, 0.2f);
        // Brushes and a soft kick, quieter in the first and last eight bars.
        const float drums = bar < 8 || bar >= 28 ? 0.6f : 1.0f;
        for (int e = 0; e < 8; ++e)
            piece->Add(b0 + e * 0.5, Instrument::Shaker, 0, 0.1f, e % 2, (e % 2 ? 0.05f : 0.03f) * drums);
        piece->Add(b0, Instrument::Kick, 0, 0.2f, 1, 0.28f * drums);
        piece->Add(b0 + 2.0, Instrument::Kick, 0, 0.2f, 1, 0.2f * drums);
    }
    (void)scale;
    addMelody(*piece, chords, fMajor, 8, 8, Instrument::Keys, 11u, 0.16f, true);
    addMelody(*piece, chords, fMajor, 16, 8, Instrument::Bell, 23u, 0.2f, true);
    addMelody(*piece, chords, fMajor, 24, 4, Instrument::Keys, 37u, 0.14f, true);
    piece->SetLevel(0.9f);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "music_home";
    clip->sampleRate = sampleRate;
    clip->streamFrames = piece->Frames();
    clip->stream = [piece](int64_t start, float* out, int frames) { piece->Render(start, out, frames); };
    return clip;
}

AudioClipRef Level(int sampleRate) {
    // Calm and unobtrusive for aiming, 80 beats a minute in A minor: Am9, Fmaj7, Cmaj7, G6; a pad
    // under a plucked arpeggio, a low bass and a faint shaker.
    constexpr int bars = 32;
    auto piece = std::make_shared<Piece>(sampleRate, 80.0f, bars);
    const std::vector<Chord> chords = {
        {45, {57, 60, 64, 71}},  // Am9
        {41, {57, 60, 64, 65}},  // Fmaj7
        {48, {55, 59, 64, 67}},  // Cmaj7
        {43, {55, 59, 62, 64}},  // G6
        {45, {57, 60, 64, 67}},  // Am7
        {38, {57, 60, 62, 65}},  // Dm7
        {41, {57, 60, 64, 69}},  // Fmaj7
        {40, {56, 59, 62, 64}},  // E7sus
    };
    const std::vector<int> aMinor = {0, 2, 4, 5, 7, 9, 11};
    const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 3, 2};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar) % chords.size()];
        const double b0 = bar * 4.0;
        for (int t : c.tones) piece->Add(b0, Instrument::Pad, t, 3.9f, 1, 0.08f);
        piece->Add(b0, Instrument::Bass, c.root, 3.0f, 1, 0.3f);
        // The arpeggio rests for the first four bars and thins out in the last four.
        if (bar >= 4) {
            for (int e = 0; e < 8; ++e) {
                if (bar >= 28 && e % 2) continue;
                const int tone = c.tones[static_cast<size_t>(arpeggio[e])] + 12;
                piece->AddWithEcho(b0 + e * 0.5, Instrument::Pluck, tone, 0.45f, e == 0 ? 2 : 1,
                                   e == 0 ? 0.2f : 0.15f);
            }
        }
        if (bar >= 8 && bar < 28)
            for (int e = 0; e < 4; ++e) piece->Add(b0 + e + 0.5, Instrument::Shaker, 0, 0.1f, 0, 0.035f);
    }
    addMelody(*piece, chords, aMinor, 12, 8, Instrument::Bell, 51u, 0.16f, true);
    addMelody(*piece, chords, aMinor, 20, 4, Instrument::Bell, 67u, 0.13f, true);
    piece->SetLevel(0.9f);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "music_level";
    clip->sampleRate = sampleRate;
    clip->streamFrames = piece->Frames();
    clip->stream = [piece](int64_t start, float* out, int frames) { piece->Render(start, out, frames); };
    return clip;
}

}  // namespace MusicPieces

#include "game/audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/MusicPieces.h"

using namespace Synth;

namespace {

constexpr int R = GameSounds::sampleRate;

// Peak levels (dBFS) of the families: the table sounds carry the game, the interface stays
// beneath them, the fanfares sit on top. Nothing reaches -1 dBFS.
constexpr float uiPeak = -9.0f;
constexpr float rewardPeak = -6.0f;
constexpr float fanfarePeak = -3.0f;

AudioClipRef clipOf(std::string name, Buffer samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = R;
    clip->samples = std::move(samples);
    return clip;
}

Buffer finished(Buffer b, float peakDb) {
    // A decaying low mode leaves a mean behind; taking it out below hearing first keeps the
    // clip's remaining offset too small to step.
    Filter(b, Biquad::HighPass(20.0f, 0.7f, R));
    Finish(b, R);
    Normalize(b, peakDb);
    return b;
}

// --- The table --------------------------------------------------------------------------------

// Two resin balls meeting: a hard, short click. The modes of a ball ring high (2.5 to 9 kHz) and
// die within a few milliseconds; a harder hit excites more of the upper modes and rings a little
// longer. `grade` 0..3, `variant` changes the tuning slightly so repeats differ.
Buffer ballClick(int grade, int variant) {
    Noise n(1000u + 17u * static_cast<uint32_t>(grade) + 101u * static_cast<uint32_t>(variant));
    Buffer b = Silence(0.09f, R);
    const float g = static_cast<float>(grade) / 3.0f;
    const float detune = 1.0f + 0.035f * (static_cast<float>(variant) - 1.0f);
    const float modes[] = {2650.0f, 3870.0f, 5480.0f, 7150.0f, 8900.0f};
    const float weights[] = {1.0f, 0.75f, 0.5f, 0.35f, 0.22f};
    for (int i = 0; i < 5; ++i) {
        const float bright = i < 2 ? 1.0f : 0.25f + 0.75f * g;
        AddMode(b, R, 0.0f, modes[i] * detune * n.Range(0.99f, 1.01f), weights[i] * bright,
                (0.0045f + 0.004f * g) / (1.0f + 0.25f * i), 1.0f, n.Range(0.0f, TwoPi));
    }
    // The contact itself: a tick of broadband noise, brighter when harder.
    AddNoiseBurst(b, R, n, 0.0f, 0.9f + 0.6f * g, 0.0002f, 0.0009f, 4200.0f + 2500.0f * g, 0.8f);
    // A faint knock of the balls' bodies below the click.
    AddMode(b, R, 0.0f, 900.0f * detune, 0.18f, 0.006f);
    const float peaks[] = {-21.0f, -14.0f, -8.0f, -3.0f};
    return finished(std::move(b), peaks[grade]);
}

// A ball into the cushion: a soft, wooden, low thud with a short rubbery knock on top.
Buffer cushionThud(int grade, int variant) {
    Noise n(2000u + 13u * static_cast<uint32_t>(grade) + 31u * static_cast<uint32_t>(variant));
    Buffer b = Silence(0.22f, R);
    const float g = static_cast<float>(grade) / 2.0f;
    AddMode(b, R, 0.0f, 150.0f * n.Range(0.96f, 1.04f), 1.0f, 0.045f, 0.8f);
    AddMode(b, R, 0.0f, 310.0f * n.Range(0.96f, 1.04f), 0.55f, 0.028f, 0.85f);
    AddMode(b, R, 0.0f, 620.0f, 0.25f + 0.2f * g, 0.012f);
    AddMode(b, R, 0.0005f, 1350.0f, 0.08f + 0.12f * g, 0.004f);
    AddNoiseBurst(b, R, n, 0.0f, 0.5f + 0.3f * g, 0.0008f, 0.006f, 700.0f + 500.0f * g, 0.7f);
    Filter(b, Biquad::LowPass(2200.0f + 1800.0f * g, 0.7f, R));
    const float peaks[] = {-18.0f, -11.0f, -5.0f};
    return finished(std::move(b), peaks[grade]);
}

// A ball dropping into a pocket: the knock on the pocket's lip, the roll down the return channel
// (a rumble whose pitch falls as it runs), and the rattle of the ball settling among the others,
// its bounces coming closer together. Faster balls knock harder and rattle more.
Buffer pocketDrop(int grade) {
    Noise n(3000u + 7u * static_cast<uint32_t>(grade));
    const float g = static_cast<float>(grade) / 2.0f;
    Buffer b = Silence(1.05f, R);
    // The lip.
    AddMode(b, R, 0.0f, 210.0f, 1.0f, 0.05f, 0.85f);
    AddMode(b, R, 0.0f, 520.0f, 0.5f, 0.02f);
    AddMode(b, R, 0.0f, 2900.0f, 0.25f + 0.25f * g, 0.003f);
    AddNoiseBurst(b, R, n, 0.0f, 0.4f, 0.0005f, 0.008f, 900.0f, 0.8f);
    // The roll: noise through a resonance that slides down, with the ripple of the ball turning.
    {
        Biquad band = Biquad::BandPass(420.0f, 2.5f, R);
        // The channel is felt more than heard: nothing bright in the roll.
        Biquad dark = Biquad::LowPass(1100.0f, 0.7f, R);
        const float startT = 0.05f, length = 0.5f;
        const int64_t s0 = std::lround(startT * R), len = std::lround(length * R);
        for (int64_t i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) / R;
            const float u = t / length;
            if (i % 16 == 0) band.SetBandPass(420.0f - 190.0f * u, 2.5f, R);
            const float env = std::min(1.0f, t / 0.04f) * (1.0f - u) * (1.0f - u);
            const float ripple = 0.65f + 0.35f * std::sin(TwoPi * (19.0f - 8.0f * u) * t);
            b[static_cast<size_t>(s0 + i)] +=
                0.55f * env * ripple * dark.Process(band.Process(n.Next())) * 3.0f;
        }
    }
    // The rattle: bounces like a ball coming to rest, each a small click of ball on ball.
    // It begins before the roll has died away, so the two run together.
    float t = 0.42f, gap = 0.11f + 0.03f * g, amp = 0.55f + 0.25f * g;
    const int bounces = 5 + grade;
    for (int i = 0; i < bounces && t < 1.0f; ++i) {
        AddMode(b, R, t, 2700.0f * n.Range(0.95f, 1.05f), amp, 0.004f);
        AddMode(b, R, t, 4100.0f * n.Range(0.95f, 1.05f), amp * 0.5f, 0.003f);
        AddMode(b, R, t, 700.0f, amp * 0.25f, 0.01f);
        AddNoiseBurst(b, R, n, t, amp * 0.5f, 0.0002f, 0.0008f, 3500.0f, 0.9f);
        t += gap;
        gap *= 0.72f;
        amp *= 0.7f;
    }
    const float peaks[] = {-10.0f, -6.0f, -3.0f};
    return finished(std::move(b), peaks[grade]);
}

// The cue's leather tip on the cue ball: a dull "tock" with a wooden body, harder and brighter
// with power.
Buffer cueStrike(int grade) {
    Noise n(4000u + static_cast<uint32_t>(grade));
    const float g = static_cast<float>(grade) / 4.0f;
    // The sound starts as the cue starts forward and the tip meets the ball 0.15 s later: a
    // faint rush of the cue moving, rising into the hit.
    const float hit = 0.15f;
    Buffer b = Silence(hit + 0.16f, R);
    {
        Biquad band = Biquad::BandPass(700.0f, 1.2f, R);
        const size_t from = static_cast<size_t>(0.04f * R), to = static_cast<size_t>(hit * R);
        for (size_t i = from; i < to; ++i) {
            const float u = static_cast<float>(i - from) / static_cast<float>(to - from);
            if (i % 16 == 0) band.SetBandPass(700.0f + 1800.0f * u, 1.2f, R);
            b[i] += (0.02f + 0.05f * g) * u * u * band.Process(n.Next());
        }
    }
    AddMode(b, R, hit, 1650.0f, 0.6f + 0.3f * g, 0.006f + 0.003f * g);
    AddMode(b, R, hit, 2450.0f, 0.25f + 0.45f * g, 0.004f + 0.002f * g);
    AddMode(b, R, hit, 3900.0f, 0.1f + 0.35f * g, 0.0025f);
    AddMode(b, R, hit, 620.0f, 0.7f, 0.02f, 0.9f);
    AddMode(b, R, hit, 180.0f, 0.35f + 0.3f * g, 0.035f, 0.8f);
    AddNoiseBurst(b, R, n, hit, 0.6f + 0.5f * g, 0.0003f, 0.0015f, 2500.0f + 2000.0f * g, 0.7f);
    const float peaks[] = {-16.0f, -12.0f, -8.5f, -5.5f, -3.0f};
    return finished(std::move(b), peaks[grade]);
}

// The aiming wheel's detent: a tiny dry tick.
Buffer wheelTick() {
    Noise n(5001u);
    Buffer b = Silence(0.03f, R);
    AddMode(b, R, 0.0f, 3200.0f, 0.6f, 0.0018f);
    AddMode(b, R, 0.0f, 5600.0f, 0.3f, 0.0012f);
    AddNoiseBurst(b, R, n, 0.0f, 0.5f, 0.0001f, 0.0006f, 6000.0f, 1.0f);
    return finished(std::move(b), -14.0f);
}

// A ball tapped as the aim: a light, glassy tick.
Buffer ballTap() {
    Noise n(5002u);
    Buffer b = Silence(0.08f, R);
    AddMode(b, R, 0.0f, 2200.0f, 0.7f, 0.012f);
    AddMode(b, R, 0.0f, 3300.0f, 0.35f, 0.007f);
    AddNoiseBurst(b, R, n, 0.0f, 0.3f, 0.0002f, 0.0007f, 4000.0f, 1.0f);
    return finished(std::move(b), -12.0f);
}

// The cue ball set down on the cloth by hand: a muffled bump.
Buffer ballPutDown() {
    Noise n(5003u);
    Buffer b = Silence(0.14f, R);
    AddMode(b, R, 0.0f, 170.0f, 1.0f, 0.03f, 0.85f);
    AddMode(b, R, 0.0f, 480.0f, 0.35f, 0.012f);
    AddNoiseBurst(b, R, n, 0.0f, 0.4f, 0.001f, 0.008f, 600.0f, 0.7f);
    Filter(b, Biquad::LowPass(1800.0f, 0.7f, R));
    return finished(std::move(b), -9.0f);
}

// --- The interface ----------------------------------------------------------------------------

// A soft, rounded click: a short sine blip that drops in pitch, with a tick on its front.
Buffer uiClick(float freq, float peak, uint32_t seed) {
    Noise n(seed);
    Buffer b = Silence(0.07f, R);
    AddMode(b, R, 0.0f, freq, 1.0f, 0.012f, 0.7f);
    AddMode(b, R, 0.0f, freq * 2.02f, 0.25f, 0.006f, 0.7f);
    AddNoiseBurst(b, R, n, 0.0f, 0.25f, 0.0002f, 0.0008f, 5000.0f, 0.8f);
    return finished(std::move(b), peak);
}

// Air moving: noise through a band that sweeps from `from` to `to` hertz, swelling and fading.
Buffer whoosh(float length, float from, float to, float peak, uint32_t seed) {
    Noise n(seed);
    Buffer b = Silence(length, R);
    Biquad band = Biquad::BandPass(from, 1.4f, R);
    Biquad band2 = Biquad::BandPass(from, 1.4f, R);
    for (size_t i = 0; i < b.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(b.size());
        if (i % 16 == 0) {
            const float f = from * std::pow(to / from, u);
            band.SetBandPass(f, 1.4f, R);
            band2.SetBandPass(f, 1.4f, R);
        }
        const float env = std::sin(Pi * std::pow(u, 0.7f));
        b[i] = env * env * band2.Process(band.Process(n.Next()));
    }
    return finished(std::move(b), peak);
}

// A rising bubble: a sine glide with a quick swell, the pop of a button coming up.
Buffer pop(float from, float to, float length, float peak) {
    Buffer b = Silence(length + 0.02f, R);
    float ph = 0.0f;
    const size_t n = static_cast<size_t>(length * R);
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float f = from * std::pow(to / from, std::sqrt(u));
        ph += TwoPi * f / R;
        const float env = std::min(1.0f, u * 12.0f) * (1.0f - u) * (1.0f - u);
        b[i] = env * (std::sin(ph) + 0.2f * std::sin(2.0f * ph));
    }
    return finished(std::move(b), peak);
}

// A struck bell or glockenspiel bar: a bright fundamental with the bar's inharmonic partials.
void addBell(Buffer& b, float at, float freq, float amplitude, float decay = 0.35f) {
    AddMode(b, R, at, freq, amplitude, decay);
    AddMode(b, R, at, freq * 2.76f, amplitude * 0.35f, decay * 0.45f);
    AddMode(b, R, at, freq * 5.40f, amplitude * 0.15f, decay * 0.25f);
    AddMode(b, R, at, freq * 0.5f, amplitude * 0.08f, decay * 0.8f);
}

// Notes of a bell line: (seconds, MIDI note) pairs.
Buffer chime(std::initializer_list<std::pair<float, float>> notes, float tail, float peak,
             float decay = 0.35f) {
    float end = 0.0f;
    for (const auto& [at, note] : notes) end = std::max(end, at);
    Buffer b = Silence(end + tail, R);
    for (const auto& [at, note] : notes) addBell(b, at, NoteHz(note), 1.0f, decay);
    return finished(std::move(b), peak);
}

// A coin: two bright metallic notes, the second a fourth above.
Buffer coin(float base, float peak) {
    Buffer b = Silence(0.5f, R);
    const float freqs[2] = {NoteHz(base), NoteHz(base + 5.0f)};
    for (int i = 0; i < 2; ++i) {
        const float at = i * 0.07f;
        AddMode(b, R, at, freqs[i], 1.0f, 0.16f);
        AddMode(b, R, at, freqs[i] * 2.0f, 0.25f, 0.08f);
        AddMode(b, R, at, freqs[i] * 3.01f, 0.18f, 0.05f);
        AddMode(b, R, at, freqs[i] * 4.17f, 0.1f, 0.03f);
    }
    return finished(std::move(b), peak);
}

// Many coins: a shower of small clinks.
Buffer coinShower(float length, int count, float peak, uint32_t seed) {
    Noise n(seed);
    Buffer b = Silence(length + 0.25f, R);
    for (int i = 0; i < count; ++i) {
        const float at = length * std::pow(static_cast<float>(i) / static_cast<float>(count), 1.3f);
        const float f = NoteHz(n.Range(86.0f, 96.0f));
        const float a = n.Range(0.4f, 1.0f);
        AddMode(b, R, at, f, a, 0.07f);
        AddMode(b, R, at, f * 2.7f, a * 0.3f, 0.03f);
    }
    return finished(std::move(b), peak);
}

// A soft brass-like note for the fanfare: harmonics that open and close with the envelope.
Tone brass(float note, float amplitude, float hold) {
    Tone t;
    t.freq = NoteHz(note);
    t.amplitude = amplitude;
    t.attack = 0.025f;
    t.decay = 0.25f;
    t.sustain = 0.6f;
    t.hold = hold;
    t.release = 0.18f;
    t.harmonics = {1.0f, 0.55f, 0.38f, 0.22f, 0.14f, 0.08f};
    t.partialDamping = 1.6f;
    t.vibrato = 0.003f;
    return t;
}

// The level-clear fanfare: a rising major arpeggio and a held chord with bells on top.
Buffer fanfare() {
    Buffer b = Silence(2.1f, R);
    const float arp[] = {60.0f, 64.0f, 67.0f};
    for (int i = 0; i < 3; ++i) AddTone(b, R, i * 0.12f, brass(arp[i], 0.5f, 0.16f));
    for (float note : {60.0f, 64.0f, 67.0f, 72.0f}) AddTone(b, R, 0.36f, brass(note, 0.32f, 1.1f));
    AddTone(b, R, 0.36f, brass(48.0f, 0.35f, 1.1f));
    for (const auto& [at, note] : {std::pair{0.36f, 84.0f}, {0.48f, 88.0f}, {0.60f, 91.0f}, {0.72f, 96.0f}})
        addBell(b, at, NoteHz(note), 0.18f, 0.5f);
    Filter(b, Biquad::LowPass(5000.0f, 0.7f, R));
    return finished(std::move(b), fanfarePeak);
}

// The fail sting: three falling notes and a sagging low one, muted like a trombone.
Buffer failSting() {
    Buffer b = Silence(1.6f, R);
    const float notes[] = {67.0f, 66.0f, 65.0f};
    for (int i = 0; i < 3; ++i) AddTone(b, R, i * 0.22f, brass(notes[i] - 12.0f, 0.45f, 0.17f));
    Tone last = brass(52.0f, 0.5f, 0.6f);
    last.vibrato = 0.012f;
    last.vibratoRate = 6.0f;
    AddTone(b, R, 0.66f, last);
    Filter(b, Biquad::LowPass(1800.0f, 0.9f, R));
    return finished(std::move(b), -5.0f);
}

// A sparkle: a rising run of quiet bells with a breath of high noise.
Buffer sparkle(float length, float low, float high, float peak, uint32_t seed) {
    Noise n(seed);
    Buffer b = Silence(length + 0.45f, R);
    const int count = 10;
    for (int i = 0; i < count; ++i) {
        const float u = static_cast<float>(i) / (count - 1);
        addBell(b, u * length, NoteHz(low + (high - low) * u + n.Range(-0.3f, 0.3f)),
                0.5f + 0.5f * n.Next() * 0.3f, i == count - 1 ? 0.3f : 0.12f);
    }
    Buffer air = Silence(length + 0.45f, R);
    AddNoiseBurst(air, R, n, 0.0f, 0.12f, length * 0.6f, 0.12f, 9000.0f, 1.2f);
    MixInto(b, air, R, 0.0f);
    return finished(std::move(b), peak);
}

// Clapping hands: many short noise claps, thickening then thinning.
Buffer applause() {
    Noise n(6100u);
    Buffer b = Silence(1.8f, R);
    for (int i = 0; i < 70; ++i) {
        const float at = n.Range(0.0f, 1.4f) * n.Range(0.3f, 1.0f) + 0.02f;
        const float a = n.Range(0.3f, 1.0f) * (1.0f - at / 1.8f);
        AddNoiseBurst(b, R, n, at, a, 0.0008f, 0.006f, n.Range(900.0f, 1800.0f), 1.2f);
    }
    return finished(std::move(b), -6.0f);
}

// A low boom with a bright crack, the tour change.
Buffer boom() {
    Noise n(6200u);
    Buffer b = Silence(1.2f, R);
    AddMode(b, R, 0.0f, 70.0f, 1.0f, 0.25f, 0.6f);
    AddMode(b, R, 0.0f, 140.0f, 0.4f, 0.12f, 0.7f);
    AddNoiseBurst(b, R, n, 0.0f, 0.6f, 0.002f, 0.08f, 500.0f, 0.6f);
    AddNoiseBurst(b, R, n, 0.0f, 0.2f, 0.001f, 0.02f, 4000.0f, 0.8f);
    Buffer s = sparkle(0.5f, 84.0f, 96.0f, -12.0f, 6201u);
    MixInto(b, s, R, 0.1f);
    return finished(std::move(b), -4.0f);
}

// A chest landing: a heavy wooden thump with a rattle of its lid.
Buffer chestDrop() {
    Noise n(6300u);
    Buffer b = Silence(0.6f, R);
    AddMode(b, R, 0.0f, 95.0f, 1.0f, 0.08f, 0.8f);
    AddMode(b, R, 0.0f, 240.0f, 0.5f, 0.04f);
    AddNoiseBurst(b, R, n, 0.0f, 0.5f, 0.001f, 0.02f, 600.0f, 0.7f);
    AddMode(b, R, 0.12f, 260.0f, 0.25f, 0.03f);
    AddMode(b, R, 0.2f, 280.0f, 0.12f, 0.02f);
    Filter(b, Biquad::LowPass(2500.0f, 0.7f, R));
    return finished(std::move(b), -5.0f);
}

// A warm two-note swell for a life gained: soft sines with a little vibrato.
Buffer heart() {
    Buffer b = Silence(0.8f, R);
    for (const auto& [at, note] : {std::pair{0.0f, 76.0f}, {0.1f, 81.0f}}) {
        Tone t;
        t.freq = NoteHz(note);
        t.amplitude = 0.5f;
        t.attack = 0.01f;
        t.decay = 0.3f;
        t.hold = 0.4f;
        t.release = 0.25f;
        t.harmonics = {1.0f, 0.3f, 0.1f};
        t.vibrato = 0.006f;
        AddTone(b, R, at, t);
    }
    return finished(std::move(b), rewardPeak);
}

// A muffled, descending "bonk": the cue ball lost.
Buffer cueBallLost() {
    Buffer b = Silence(0.5f, R);
    AddMode(b, R, 0.0f, 330.0f, 1.0f, 0.09f, 0.55f);
    AddMode(b, R, 0.0f, 660.0f, 0.3f, 0.04f, 0.6f);
    AddTone(b, R, 0.08f, brass(50.0f, 0.3f, 0.2f));
    Filter(b, Biquad::LowPass(1500.0f, 0.7f, R));
    return finished(std::move(b), -6.0f);
}

// --- The cue table ----------------------------------------------------------------------------

struct Recipe {
    const char* name;
    std::function<Buffer()> make;
    int variants = 1;
    std::function<Buffer(int)> makeVariant = nullptr;
};

std::unique_ptr<AudioCueSO> cueOf(const std::string& name, std::vector<Buffer> variants,
                                  SequenceMode mode = SequenceMode::RandomNoImmediateRepeat) {
    auto cue = std::make_unique<AudioCueSO>();
    cue->name = name;
    AudioClipsGroup group;
    group.sequenceMode = mode;
    for (size_t i = 0; i < variants.size(); ++i)
        group.audioClips.push_back(
            clipOf(variants.size() > 1 ? name + "." + std::to_string(i) : name, std::move(variants[i])));
    cue->_audioClipGroups.push_back(std::move(group));
    return cue;
}

std::string graded(const char* field, int i) { return std::string(field) + "_" + std::to_string(i); }

}  // namespace

GameSounds GameSounds::Make() {
    GameSounds s;
    auto one = [&s](const std::string& name, Buffer b) {
        std::vector<Buffer> v;
        v.push_back(std::move(b));
        s.cues.push_back(cueOf(name, std::move(v)));
    };
    // Interface.
    one("button_click", uiClick(1400.0f, uiPeak, 7001u));
    one("popup_open", whoosh(0.28f, 350.0f, 2600.0f, -12.0f, 7002u));
    one("popup_close", whoosh(0.22f, 2400.0f, 380.0f, -13.0f, 7003u));
    one("start_btn_scale", pop(330.0f, 880.0f, 0.09f, -10.0f));
    one("tool_tip_open", pop(600.0f, 1500.0f, 0.06f, -12.0f));
    one("progress_bar_fill", chime({{0.0f, 88.0f}}, 0.18f, -14.0f, 0.08f));
    // Rewards.
    one("reward_show", sparkle(0.35f, 79.0f, 91.0f, rewardPeak, 7010u));
    one("reward_fly", whoosh(0.35f, 500.0f, 3200.0f, -11.0f, 7011u));
    one("reward_fly_center", whoosh(0.3f, 800.0f, 2000.0f, -11.0f, 7012u));
    one("reward_fly_top", whoosh(0.3f, 600.0f, 4000.0f, -11.0f, 7013u));
    one("reward_fly_end", chime({{0.0f, 84.0f}, {0.05f, 91.0f}}, 0.45f, rewardPeak));
    one("reward_claim",
        chime({{0.0f, 72.0f}, {0.08f, 76.0f}, {0.16f, 79.0f}, {0.24f, 84.0f}}, 0.7f, rewardPeak));
    one("chest_drop", chestDrop());
    one("chest_open", sparkle(0.6f, 72.0f, 96.0f, rewardPeak, 7014u));
    one("star_fly_end", chime({{0.0f, 93.0f}}, 0.5f, -8.0f));
    // Level end.
    one("game_complete", fanfare());
    one("game_complete_pop", sparkle(0.8f, 76.0f, 100.0f, -7.0f, 7020u));
    one("game_fail", failSting());
    one("finish_star_fly_end", chime({{0.0f, 91.0f}, {0.04f, 98.0f}}, 0.5f, -7.0f));
    one("finish_double_coin_pop_show", coinShower(0.5f, 14, rewardPeak, 7021u));
    one("finish_light_show", sparkle(1.0f, 72.0f, 103.0f, -8.0f, 7022u));
    one("finish_clap", applause());
    // The table.
    one("click_billard", ballTap());
    one("cue_billard_put_down", ballPutDown());
    one("game_start", chime({{0.0f, 79.0f}, {0.11f, 86.0f}}, 0.6f, -7.0f));
    one("little_rotate", wheelTick());
    one("return_billard", pop(200.0f, 520.0f, 0.12f, -9.0f));
    one("target_pocket_show", chime({{0.0f, 81.0f}}, 0.4f, -11.0f, 0.25f));
    one("cue_to_pocket", cueBallLost());
    for (int g = 0; g < ballGrades; ++g) {
        std::vector<Buffer> v;
        for (int k = 0; k < 3; ++k) v.push_back(ballClick(g, k));
        s.cues.push_back(cueOf(graded("collision_billards", g), std::move(v)));
    }
    for (int g = 0; g < cushionGrades; ++g) {
        std::vector<Buffer> v;
        for (int k = 0; k < 3; ++k) v.push_back(cushionThud(g, k));
        s.cues.push_back(cueOf(graded("collision_tables", g), std::move(v)));
    }
    for (int g = 0; g < pocketGrades; ++g) one(graded("pocketeds", g), pocketDrop(g));
    for (int g = 0; g < strikeGrades; ++g) one(graded("cue_strikes", g), cueStrike(g));
    // Celebrations: a streak climbs the scale; special pots ring a brighter chord each level.
    one("in_row", chime({{0.0f, 84.0f}}, 0.4f, -9.0f));
    for (int i = 0; i < 3; ++i) {
        const float base = 76.0f + 2.0f * static_cast<float>(i);
        one(graded("in_row_specials", i),
            chime({{0.0f, base}, {0.07f, base + 4.0f}, {0.14f, base + 7.0f}}, 0.5f, rewardPeak));
    }
    one("in_special", sparkle(0.4f, 84.0f, 96.0f, -8.0f, 7030u));
    for (int i = 0; i < 4; ++i) {
        const float base = 72.0f + 2.0f * static_cast<float>(i);
        one(graded("in_specials", i),
            chime({{0.0f, base}, {0.0f, base + 4.0f}, {0.0f, base + 7.0f}, {0.1f, base + 12.0f}}, 0.6f,
                  rewardPeak));
    }
    // Buffs, coins, lives, tours.
    one("buff_show", chime({{0.0f, 86.0f}, {0.06f, 93.0f}}, 0.4f, -9.0f));
    one("buff_get", chime({{0.0f, 79.0f}, {0.07f, 84.0f}, {0.14f, 91.0f}}, 0.5f, rewardPeak));
    one("buff_fly_end", chime({{0.0f, 88.0f}}, 0.4f, -8.0f));
    one("buff_fly", whoosh(0.5f, 400.0f, 3000.0f, -12.0f, 7040u));
    one("coin_appear", coinShower(0.25f, 6, -8.0f, 7041u));
    one("coin_get", coin(83.0f, -10.0f));
    one("coin_cost", coin(79.0f, -9.0f));
    one("heart_get", heart());
    one("tour_explosion", boom());
    one("tour_fly_end", chime({{0.0f, 79.0f}, {0.1f, 86.0f}, {0.2f, 91.0f}}, 0.6f, rewardPeak));

    s.music = std::make_unique<AudioCueSO>();
    s.music->name = "music";
    s.music->looping = true;
    for (AudioClipRef piece : {MusicPieces::Home(sampleRate), MusicPieces::Level(sampleRate)}) {
        AudioClipsGroup group;
        group.audioClips.push_back(std::move(piece));
        s.music->_audioClipGroups.push_back(std::move(group));
    }
    return s;
}

namespace {
std::unique_ptr<GameSounds>& sharedSounds() {
    static std::unique_ptr<GameSounds> sounds;
    return sounds;
}
}  // namespace

const GameSounds& GameSounds::Shared() {
    std::unique_ptr<GameSounds>& s = sharedSounds();
    if (!s) s = std::make_unique<GameSounds>(Make());
    return *s;
}

void GameSounds::DropShared() { sharedSounds().reset(); }

GameSounds GameSounds::Copy() const {
    GameSounds c;
    for (const auto& cue : cues) c.cues.push_back(std::make_unique<AudioCueSO>(*cue));
    if (music) c.music = std::make_unique<AudioCueSO>(*music);
    return c;
}

AudioCueSO* GameSounds::Find(const std::string& name) const {
    for (const auto& cue : cues)
        if (cue->name == name) return cue.get();
    return nullptr;
}

namespace {
struct SingleField {
    const char* name;
    AudioCueSO* AudioPlayer::*field;
};
struct ArrayField {
    const char* name;
    std::vector<AudioCueSO*> AudioPlayer::*field;
    int grades;
};

const SingleField singleFields[] = {
    {"button_click", &AudioPlayer::button_click},
    {"popup_close", &AudioPlayer::popup_close},
    {"popup_open", &AudioPlayer::popup_open},
    {"start_btn_scale", &AudioPlayer::start_btn_scale},
    {"tool_tip_open", &AudioPlayer::tool_tip_open},
    {"progress_bar_fill", &AudioPlayer::progress_bar_fill},
    {"reward_show", &AudioPlayer::reward_show},
    {"reward_fly", &AudioPlayer::reward_fly},
    {"reward_fly_center", &AudioPlayer::reward_fly_center},
    {"reward_fly_top", &AudioPlayer::reward_fly_top},
    {"reward_fly_end", &AudioPlayer::reward_fly_end},
    {"reward_claim", &AudioPlayer::reward_claim},
    {"chest_drop", &AudioPlayer::chest_drop},
    {"chest_open", &AudioPlayer::chest_open},
    {"star_fly_end", &AudioPlayer::star_fly_end},
    {"game_complete", &AudioPlayer::game_complete},
    {"game_complete_pop", &AudioPlayer::game_complete_pop},
    {"game_fail", &AudioPlayer::game_fail},
    {"finish_star_fly_end", &AudioPlayer::finish_star_fly_end},
    {"finish_double_coin_pop_show", &AudioPlayer::finish_double_coin_pop_show},
    {"finish_light_show", &AudioPlayer::finish_light_show},
    {"finish_clap", &AudioPlayer::finish_clap},
    {"click_billard", &AudioPlayer::click_billard},
    {"cue_billard_put_down", &AudioPlayer::cue_billard_put_down},
    {"game_start", &AudioPlayer::game_start},
    {"in_row", &AudioPlayer::in_row},
    {"in_special", &AudioPlayer::in_special},
    {"little_rotate", &AudioPlayer::little_rotate},
    {"return_billard", &AudioPlayer::return_billard},
    {"target_pocket_show", &AudioPlayer::target_pocket_show},
    {"cue_to_pocket", &AudioPlayer::cue_to_pocket},
    {"buff_show", &AudioPlayer::buff_show},
    {"buff_get", &AudioPlayer::buff_get},
    {"buff_fly_end", &AudioPlayer::buff_fly_end},
    {"buff_fly", &AudioPlayer::buff_fly},
    {"coin_appear", &AudioPlayer::coin_appear},
    {"coin_cost", &AudioPlayer::coin_cost},
    {"coin_get", &AudioPlayer::coin_get},
    {"heart_get", &AudioPlayer::heart_get},
    {"tour_explosion", &AudioPlayer::tour_explosion},
    {"tour_fly_end", &AudioPlayer::tour_fly_end},
};

const ArrayField arrayFields[] = {
    {"collision_billards", &AudioPlayer::collision_billards, GameSounds::ballGrades},
    {"collision_tables", &AudioPlayer::collision_tables, GameSounds::cushionGrades},
    {"cue_strikes", &AudioPlayer::cue_strikes, GameSounds::strikeGrades},
    {"in_row_specials", &AudioPlayer::in_row_specials, 3},
    {"in_specials", &AudioPlayer::in_specials, 4},
    {"pocketeds", &AudioPlayer::pocketeds, GameSounds::pocketGrades},
};
}  // namespace

void GameSounds::AssignTo(AudioPlayer& player) const {
    for (const SingleField& f : singleFields) player.*f.field = Find(f.name);
    for (const ArrayField& f : arrayFields) {
        std::vector<AudioCueSO*>& list = player.*f.field;
        list.clear();
        for (int i = 0; i < f.grades; ++i)
            if (AudioCueSO* cue = Find(graded(f.name, i))) list.push_back(cue);
    }
    player.musicAudioCue = music.get();
}

const std::vector<std::string>& GameSounds::FieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const SingleField& f : singleFields) n.emplace_back(f.name);
        for (const ArrayField& f : arrayFields) n.emplace_back(f.name);
        return n;
    }();
    return names;
}

std::vector<std::string> GameSounds::WriteWavFiles(const std::string& folder) const {
    std::vector<std::string> written;
    auto write = [&](const AudioClip& clip) {
        std::vector<float> samples(static_cast<size_t>(clip.frames()));
        clip.Render(0, samples.data(), static_cast<int>(samples.size()));
        const std::string path = folder + "/" + clip.name + ".wav";
        if (!WavFile::Write(path, samples, clip.sampleRate)) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return false;
        }
        written.push_back(path);
        return true;
    };
    std::vector<const AudioCueSO*> all;
    for (const auto& cue : cues) all.push_back(cue.get());
    if (music) all.push_back(music.get());
    for (const AudioCueSO* cue : all)
        for (const AudioClipsGroup& group : cue->_audioClipGroups)
            for (const AudioClipRef& clip : group.audioClips)
                if (clip && !write(*clip)) return {};
    return written;
}

// The OpenAL back end (OpenAL Soft on the desktop; Emscripten offers the same API on Web Audio).
// Buffer clips are uploaded once as 16-bit mono buffers and shared by every source that plays
// them; a stream (music) keeps a few short buffers queued on its source and refills them as they
// are played, so a long piece never has to exist whole in memory. With no output device the open
// fails with a warning and the application falls back to silence.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace {

// Four buffers of 4096 frames hold 16384 frames, about 372 ms at 44.1 kHz. PlaybackTime relies on
// every queued buffer having this one size.
constexpr int streamBufferCount = 4;
// About 93 ms per buffer at 44.1 kHz: four of them ride out a slow frame.
constexpr int streamBufferFrames = 4096;

// Maps 1.0 to 32767 and -1.0 to -32767. Without the clamp, a louder sample would not fit into 16
// bits.
void toPcm16(const float* in, int n, std::vector<int16_t>& out) {
    out.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float s = std::clamp(in[i], -1.0f, 1.0f);
        out[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
}

// Each voice owns one OpenAL source, while buffers of whole clips belong to the device and are
// shared. Streams depend on Update being called regularly; buffer clips play on without it.
class OpenAlAudioDevice final : public AudioDevice {
public:
    ~OpenAlAudioDevice() override { Close(); }

    bool Open() override {
        // A second Open keeps the running context and its voices.
        if (context) return true;
        device = alcOpenDevice(nullptr);
        if (!device) {
            Log::Warning("No sound device could be opened; the game plays without sound");
            return false;
        }
        context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            Log::Warning("The sound device gives no context; the game plays without sound");
            // The context may exist and still fail to become current, so it is destroyed here,
            // before its device. Both pointers are then cleared, so Close does nothing and Open
            // can be tried again.
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
            context = nullptr;
            device = nullptr;
            return false;
        }
        // Positions serve only for panning, so distance must not change the loudness.
        alDistanceModel(AL_NONE);
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        Log::Info("Sound device: {}", name ? name : "(unnamed)");
        return true;
    }

    void Close() override {
        if (!context) return;
        // Sources go first, because OpenAL refuses to delete a buffer that is still attached to
        // one. The context must outlive both.
        for (auto& [id, v] : voices) releaseSource(v);
        voices.clear();
        for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.buffer);
        buffers.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }

    bool IsSilent() const override { return false; }

    VoiceId CreateVoice() override {
        Voice v;
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("The sound device has no source left");
            // The voice still gets an id, but source 0 makes Play, applyGain and stopSource skip
            // it.
            v.source = 0;
        }
        if (v.source) {
            // The position is relative to the listener, so (0, 0, -1) is straight ahead, the
            // centre of the pan.
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, -1.0f);
        }
        voices[++lastVoice] = std::move(v);
        return lastVoice;
    }

    void DestroyVoice(VoiceId id) override {
        auto it = voices.find(id);
        if (it == voices.end()) return;
        releaseSource(it->second);
        voices.erase(it);
    }

    void Play(VoiceId id, const AudioClipRef& clip, const VoiceSettings& settings) override {
        Voice* v = find(id);
        if (!v || !v->source || !clip) return;
        // OpenAL accepts a new buffer only on a stopped source, and the old stream queue has to be
        // gone before startStream refills those buffers.
        stopSource(*v);
        v->clip = clip;
        v->settings = settings;
        v->paused = false;
        alSourcef(v->source, AL_PITCH, settings.pitch);
        const float pan = std::clamp(settings.pan, -1.0f, 1.0f);
        // Places the source on a unit half circle in front of the listener: pan 0.6 gives (0.6, 0,
        // -0.8). The clamp above keeps the root's argument from going negative.
        alSource3f(v->source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
        // Set before playback starts, so that the first samples already have the right level.
        applyGain(*v);
        if (clip->IsStream()) {
            startStream(*v);
        } else {
            alSourcei(v->source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
            alSourcei(v->source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
            alSourcePlay(v->source);
        }
        v->active = true;
    }

    void Stop(VoiceId id) override {
        if (Voice* v = find(id)) stopSource(*v);
    }

    void Pause(VoiceId id) override {
        Voice* v = find(id);
        if (!v || !v->active || v->paused) return;
        v->paused = true;
        alSourcePause(v->source);
    }

    void Resume(VoiceId id) override {
        Voice* v = find(id);
        if (!v || !v->paused) return;
        v->paused = false;
        // On a paused source this continues from the pause position instead of starting over.
        alSourcePlay(v->source);
    }

    void SetVolume(VoiceId id, float volume) override {
        if (Voice* v = find(id)) {
            v->settings.volume = volume;
            applyGain(*v);
        }
    }

    void SetMute(VoiceId id, bool mute) override {
        if (Voice* v = find(id)) {
            v->settings.mute = mute;
            applyGain(*v);
        }
    }

    bool IsPlaying(VoiceId id) const override {
        auto it = voices.find(id);
        if (it == voices.end() || !it->second.active) return false;
        const Voice& v = it->second;
        // The source state is no guide for a stream, since a starved source reads as stopped until
        // Update restarts it.
        if (v.clip && v.clip->IsStream()) return true;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    float PlaybackTime(VoiceId id) const override {
        auto it = voices.find(id);
        if (it == voices.end() || !it->second.clip) return 0.0f;
        const Voice& v = it->second;
        if (v.clip->IsStream()) {
            ALint queued = 0, offset = 0;
            alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
            alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
            // The cursor counts frames rendered, so taking off the queued ones gives the start of
            // the queue, and the offset is measured from there. Right after a start: 16384 - 4 *
            // 4096 + 1000 = 1000.
            const int64_t played =
                v.streamCursor - static_cast<int64_t>(queued) * streamBufferFrames + offset;
            const int64_t frames = std::max<int64_t>(v.clip->frames(), 1);
            // The cursor never wraps, so the modulo brings it back into one pass. Adding frames
            // covers a negative remainder.
            return static_cast<float>(((played % frames) + frames) % frames) / v.clip->sampleRate;
        }
        ALfloat seconds = 0.0f;
        alGetSourcef(v.source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    void SetBusGain(AudioBus bus, float gain) override {
        busGain[static_cast<size_t>(bus)] = gain;
        // Every voice is recomputed, since a change of Master reaches all of them.
        for (auto& [id, v] : voices) applyGain(v);
    }

    void Update() override {
        for (auto& [id, v] : voices)
            if (v.active && v.clip && v.clip->IsStream()) refillStream(v);
    }

private:
    struct Voice {
        ALuint source = 0;
        AudioClipRef clip;
        VoiceSettings settings;
        bool active = false;
        bool paused = false;
        // Generated at the voice's first stream, reused by later ones and freed in releaseSource.
        std::vector<ALuint> streamBuffers;
        // The next frame to render, counted on across loops.
        int64_t streamCursor = 0;
    };
    struct Buffer {
        AudioClipRef clip;  // keeps the clip's address from being reused while cached
        ALuint buffer = 0;
    };

    Voice* find(VoiceId id) {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }

    void applyGain(Voice& v) {
        if (!v.source) return;
        const float bus = busGain[static_cast<size_t>(v.settings.bus)] * busGain[0];
        // A Music voice at volume 0.5, with bus gain 0.5 and master 0.8, gets 0.2.
        const float gain = v.settings.mute ? 0.0f : std::clamp(v.settings.volume, 0.0f, 1.0f) * bus;
        alSourcef(v.source, AL_GAIN, gain);
    }

    // Uploads a clip at its first use and caches it by address until Close. Samples changed after
    // that would not be heard.
    ALuint bufferFor(const AudioClipRef& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.buffer;
        Buffer b{clip, 0};
        alGenBuffers(1, &b.buffer);
        toPcm16(clip->samples.data(), static_cast<int>(clip->samples.size()), pcm);
        alBufferData(b.buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate);
        buffers[clip.get()] = b;
        return b.buffer;
    }

    void startStream(Voice& v) {
        // A looping source never marks its buffers as processed, so the queue would repeat itself
        // and never be refilled. The stream's renderer does the looping instead.
        alSourcei(v.source, AL_LOOPING, AL_FALSE);
        if (v.streamBuffers.empty()) {
            v.streamBuffers.resize(streamBufferCount);
            alGenBuffers(streamBufferCount, v.streamBuffers.data());
        }
        v.streamCursor = 0;
        for (ALuint b : v.streamBuffers) {
            fillStreamBuffer(v, b);
            alSourceQueueBuffers(v.source, 1, &b);
        }
        alSourcePlay(v.source);
    }

    void fillStreamBuffer(Voice& v, ALuint buffer) {
        int64_t frames = streamBufferFrames;
        // A piece that does not loop ends with silence after its last sample.
        scratch.assign(static_cast<size_t>(frames), 0.0f);
        if (v.settings.loop || v.streamCursor < v.clip->frames())
            v.clip->Render(v.streamCursor, scratch.data(), static_cast<int>(frames));
        // Advances for silent buffers too, because refillStream compares the cursor with the
        // clip's length.
        v.streamCursor += frames;
        toPcm16(scratch.data(), static_cast<int>(frames), pcm);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     v.clip->sampleRate);
    }

    void refillStream(Voice& v) {
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint b = 0;
            // Returns the oldest played buffer. It must leave the queue before its data can be
            // replaced, and it rejoins at the end, which keeps the sound in order.
            alSourceUnqueueBuffers(v.source, 1, &b);
            if (!v.settings.loop && v.streamCursor >= v.clip->frames() + streamBufferFrames) {
                v.active = false;
                continue;
            }
            fillStreamBuffer(v, b);
            alSourceQueueBuffers(v.source, 1, &b);
        }
        // A frame slower than the queued sound starves the source; it picks up where it was.
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // Without the test for paused, the next Update would set a paused stream going again.
        if (v.active && !v.paused && state != AL_PLAYING) alSourcePlay(v.source);
    }

    void stopSource(Voice& v) {
        if (!v.source) return;
        alSourceStop(v.source);
        // Has to follow the stop, as OpenAL rejects this on a playing or paused source. It also
        // frees the buffers for deletion or refilling.
        alSourcei(v.source, AL_BUFFER, 0);  // also unqueues a stream's buffers
        v.active = false;
        v.paused = false;
    }

    void releaseSource(Voice& v) {
        stopSource(v);
        // The source goes before its stream buffers, and the cleared fields make a second call
        // harmless.
        if (v.source) alDeleteSources(1, &v.source);
        if (!v.streamBuffers.empty())
            alDeleteBuffers(static_cast<ALsizei>(v.streamBuffers.size()), v.streamBuffers.data());
        v.source = 0;
        v.streamBuffers.clear();
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<VoiceId, Voice> voices;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    VoiceId lastVoice = 0;
    // Indexed by AudioBus, with Master at 0. Starting at 1 lets voices sound before a mixer sends
    // gains.
    float busGain[3] = {1.0f, 1.0f, 1.0f};
    // Work space reused by each conversion to save allocations; its contents matter only until
    // alBufferData has copied them.
    std::vector<int16_t> pcm;
    std::vector<float> scratch;
};

}  // namespace

// Only constructs the device; Open must succeed before voices are created.
std::unique_ptr<AudioDevice> AudioDevice::CreateOpenAl() { return std::make_unique<OpenAlAudioDevice>(); }

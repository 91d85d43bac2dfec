// The silent device: headless runs and machines without a sound card. Voices keep their state on
// the frame clock as a real device would (a clip ends after its length), nothing is mixed, and
// every request is recorded for tests to read.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace {
// Derives playback from clock arithmetic: a voice stores its start time, and position and end are
// worked out when asked, so no Update is needed.
class NullAudioDevice final : public AudioDevice {
public:
    bool Open() override { return true; }
    bool IsSilent() const override { return true; }

    VoiceId CreateVoice() override {
        // Ids count up from 1, which leaves 0 free to mean no voice, as AudioSource uses it.
        voices[++lastVoice] = Voice{};
        return lastVoice;
    }
    void DestroyVoice(VoiceId voice) override { voices.erase(voice); }

    void Play(VoiceId voice, const AudioClipRef& clip, const VoiceSettings& settings) override {
        auto it = voices.find(voice);
        // A Play that cannot start leaves no record, whereas Stop, Pause and the setters are
        // recorded even for an unknown voice.
        if (it == voices.end() || !clip) return;
        it->second = Voice{clip, settings, now(), 0.0, false, true};
        VoiceRequest r;
        r.kind = VoiceRequest::Kind::Play;
        r.voice = voice;
        r.clip = clip->name;
        r.settings = settings;
        record(r);
    }
    void Stop(VoiceId voice) override {
        if (Voice* v = find(voice)) v->active = false;
        record({VoiceRequest::Kind::Stop, voice});
    }
    void Pause(VoiceId voice) override {
        // A repeated Pause must not move pausedAt, or the frozen position would jump forward.
        if (Voice* v = find(voice); v && v->active && !v->paused) {
            v->paused = true;
            v->pausedAt = now();
        }
        record({VoiceRequest::Kind::Pause, voice});
    }
    void Resume(VoiceId voice) override {
        if (Voice* v = find(voice); v && v->paused) {
            v->paused = false;
            // Moves the start by the length of the pause so that the position continues. Started
            // at 10, paused at 12 and resumed at 15, the start becomes 13 and the elapsed time is
            // still 2 seconds.
            v->start += now() - v->pausedAt;
        }
        record({VoiceRequest::Kind::Resume, voice});
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (Voice* v = find(voice)) v->settings.volume = volume;
        VoiceRequest r{VoiceRequest::Kind::Volume, voice};
        r.value = volume;
        record(r);
    }
    void SetMute(VoiceId voice, bool mute) override {
        if (Voice* v = find(voice)) v->settings.mute = mute;
        VoiceRequest r{VoiceRequest::Kind::Mute, voice};
        r.value = mute ? 1.0f : 0.0f;
        record(r);
    }
    bool IsPlaying(VoiceId voice) const override {
        auto it = voices.find(voice);
        if (it == voices.end() || !it->second.active || !it->second.clip) return false;
        const Voice& v = it->second;
        // A paused voice still counts, because its elapsed time stands still. A looping one plays
        // until Stop.
        return v.settings.loop || elapsed(v) < v.clip->length();
    }
    float PlaybackTime(VoiceId voice) const override {
        auto it = voices.find(voice);
        if (it == voices.end() || !it->second.clip) return 0.0f;
        const float length = it->second.clip->length();
        const float t = elapsed(it->second);
        // Also keeps a zero length out of fmod, which would return NaN.
        if (length <= 0.0f) return 0.0f;
        // With a 2 second clip and 5 seconds elapsed, a loop reads 1 and a single pass reads 2.
        return it->second.settings.loop ? std::fmod(t, length) : std::min(t, length);
    }
    void SetBusGain(AudioBus bus, float gain) override {
        VoiceRequest r{VoiceRequest::Kind::BusGain};
        r.bus = bus;
        r.value = gain;
        record(r);
    }
    // This is the live list: later requests can move or drop its elements, so don't hold
    // references into it.
    const std::vector<VoiceRequest>* Recorded() const override { return &requests; }

private:
    struct Voice {
        AudioClipRef clip;
        VoiceSettings settings;
        double start = 0.0;
        double pausedAt = 0.0;
        bool paused = false;
        bool active = false;
    };
    static double now() { return Time::unscaledTime(); }
    float elapsed(const Voice& v) const {
        const double end = v.paused ? v.pausedAt : now();
        // Position runs at the pitch: 3 seconds at pitch 2 are 6 seconds of clip. The floor of
        // 0.01 keeps time moving forward for a zero or negative pitch.
        return static_cast<float>((end - v.start) * std::max(v.settings.pitch, 0.01f));
    }
    Voice* find(VoiceId voice) {
        auto it = voices.find(voice);
        return it == voices.end() ? nullptr : &it->second;
    }
    void record(const VoiceRequest& r) {
        // A long headless run keeps only the recent past.
        if (requests.size() >= maxRecorded)
            requests.erase(requests.begin(), requests.begin() + maxRecorded / 2);
        requests.push_back(r);
    }

    // At 65536 entries the oldest 32768 go in one step, so the costly shift is rare. Indices saved
    // before that no longer match.
    static constexpr size_t maxRecorded = 1 << 16;
    std::unordered_map<VoiceId, Voice> voices;
    VoiceId lastVoice = 0;
    std::vector<VoiceRequest> requests;
};
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::CreateNull() { return std::make_unique<NullAudioDevice>(); }

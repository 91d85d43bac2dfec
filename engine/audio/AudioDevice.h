// A sound back end: opens the output, plays clips on voices and applies the mixer's bus gains.
// One implementation per file: OpenAlAudioDevice (desktop and browser) and NullAudioDevice
// (headless, or no sound card), which plays nothing but keeps a record of every request so that
// tests can read what would have sounded.
//
// A voice is one playing slot (an audio source). Its gain is its own volume times its bus's gain;
// a muted voice keeps running silently, so that unmuting brings it back where it would be.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

/// The mixer bus a voice is routed through; every bus also passes through the master gain.
enum class AudioBus { Master = 0, Music = 1, SFX = 2 };

using VoiceId = uint32_t;

/// How a voice plays its clip.
struct VoiceSettings {
    /// Linear gain 0..1 before the bus gain.
    float volume = 1.0f;
    /// Playback rate factor (1: as recorded).
    float pitch = 1.0f;
    /// -1 left .. 1 right.
    float pan = 0.0f;
    bool loop = false;
    bool mute = false;
    AudioBus bus = AudioBus::SFX;
};

/// One request a device received, as the null device records it.
struct VoiceRequest {
    enum class Kind { Play, Stop, Pause, Resume, Volume, Mute, BusGain };
    Kind kind = Kind::Play;
    VoiceId voice = 0;
    /// The clip's name for Play.
    std::string clip;
    VoiceSettings settings;
    /// The new value of Volume, Mute (0 or 1) and BusGain.
    float value = 0.0f;
    AudioBus bus = AudioBus::SFX;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Opens the output; false with a warning line when there is none (the caller falls back to
    /// silence).
    virtual bool Open() = 0;
    virtual void Close() {}
    /// True when nothing reaches a speaker (the null device).
    virtual bool IsSilent() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    /// Starts `clip` from its beginning on `voice`, replacing what it played.
    virtual void Play(VoiceId voice, const AudioClipRef& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    /// Changes reach a voice that is already playing.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetMute(VoiceId voice, bool mute) = 0;
    /// Playing or paused with sound left to play.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Seconds into the clip of the voice's current pass.
    virtual float PlaybackTime(VoiceId voice) const = 0;

    /// Linear gain of a bus (Master scales the other two).
    virtual void SetBusGain(AudioBus bus, float gain) = 0;

    /// Once per frame: streams refill their queued buffers, finished voices are noticed.
    virtual void Update() {}

    /// The requests received so far (the null device keeps them; others answer null).
    virtual const std::vector<VoiceRequest>* Recorded() const { return nullptr; }

    static std::unique_ptr<AudioDevice> CreateNull();
    static std::unique_ptr<AudioDevice> CreateOpenAl();

    /// The device of the running application (set by Application), or null.
    static AudioDevice* Current() { return current; }
    static void SetCurrent(AudioDevice* device) { current = device; }
    /// Tells devices apart, also one made where an earlier one lived.
    uint64_t Serial() const { return serial; }

private:
    uint64_t serial = ++lastSerial;
    static inline uint64_t lastSerial = 0;
    static inline AudioDevice* current = nullptr;
};

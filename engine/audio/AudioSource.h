// A component that plays one clip at a time on a voice of the current audio device: the
// runtime's audio source. Settings written while it plays reach the sound through the setters
// (volume, mute); the other fields are read when Play starts.
#pragma once

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Component {
public:
    ~AudioSource() override;

    AudioClipRef clip;
    /// Where the sound is mixed; null plays through the SFX group.
    const AudioMixerGroup* outputAudioMixerGroup = nullptr;
    float pitch = 1.0f;
    /// -1 left .. 1 right.
    float panStereo = 0.0f;
    // Spatial settings: the game's sounds are flat (spatialBlend 0), so the device ignores these;
    // they are kept so that a configuration copies whole.
    int priority = 128;
    float reverbZoneMix = 1.0f;
    float spatialBlend = 0.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    int spread = 0;
    float dopplerLevel = 1.0f;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    bool loop = false;
    bool playOnAwake = true;

    void Start() override;
    void OnDestroy() override;

    /// Starts the clip from its beginning (nothing without a clip or a device).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Playing or paused with sound left.
    bool isPlaying() const;
    /// Seconds into the clip.
    float time() const;

    float volume() const { return volumeValue; }
    /// Linear 0..1; reaches a playing sound.
    void SetVolume(float v);
    bool mute() const { return muteValue; }
    /// Reaches a playing sound.
    void SetMute(bool m);

    /// The voice this source plays on, 0 before its first Play.
    VoiceId Voice() const { return voice; }

private:
    AudioDevice* liveDevice() const;

    float volumeValue = 1.0f;
    bool muteValue = false;
    VoiceId voice = 0;
    uint64_t deviceSerial = 0;
    AudioDevice* device = nullptr;
};

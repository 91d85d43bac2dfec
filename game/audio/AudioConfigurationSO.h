// How a sound plays: its mixer group, priority, volume, pitch and the spatial settings, copied
// whole onto an audio source by ApplyTo. The game keeps one for effects and one for music; their
// Mute follows the player's switches.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"

enum class PriorityLevel { Highest = 0, High = 64, Standard = 128, Low = 194, VeryLow = 256 };

class AudioConfigurationSO {
public:
    std::string name;
    /// The group sounds are mixed into; null plays through SFX.
    const AudioMixerGroup* OutputMixerGroup = nullptr;
    PriorityLevel _priorityLevel = PriorityLevel::Standard;
    bool Mute = false;
    /// Linear 0..1.
    float Volume = 1.0f;
    float Pitch = 1.0f;
    float PanStereo = 0.0f;
    float ReverbZoneMix = 1.0f;
    float SpatialBlend = 0.0f;
    AudioRolloffMode RolloffMode = AudioRolloffMode::Logarithmic;
    float MinDistance = 0.1f;
    float MaxDistance = 50.0f;
    int32_t Spread = 0;
    float DopplerLevel = 1.0f;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    bool IgnoreListenerVolume = false;
    bool IgnoreListenerPause = false;

    PriorityLevel Priority() const { return _priorityLevel; }
    void SetPriority(PriorityLevel p) { _priorityLevel = p; }

    /// Copies every field onto `audioSource`.
    void ApplyTo(AudioSource& audioSource) const;
};

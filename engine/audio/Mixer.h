// The mixer: three groups (Master, Music, SFX), each with an exposed volume parameter in
// decibels ("MasterVolume", "MusicVolume", "SFXVolume"; 0 dB plays as mixed, -80 dB is silence).
// It turns the parameters into the device's bus gains; voices name their group.
#pragma once

#include <array>
#include <string>

#include "engine/audio/AudioDevice.h"

/// A group of the mixer that a sound is routed to.
struct AudioMixerGroup {
    std::string name;
    AudioBus bus = AudioBus::SFX;
};

class Mixer {
public:
    /// Decibels at and below which a group is silent.
    static constexpr float silentDb = -80.0f;

    explicit Mixer(AudioDevice* device = nullptr);
    /// Points the mixer at `device` and sends it every bus gain.
    void Attach(AudioDevice* device);

    /// Sets an exposed parameter in decibels; false when the mixer has no such parameter.
    bool SetFloat(const std::string& parameter, float decibels);
    /// Reads an exposed parameter; false (and `decibels` untouched) when there is none.
    bool GetFloat(const std::string& parameter, float& decibels) const;

    /// The group named `name` ("Master", "Music", "SFX"), or null.
    const AudioMixerGroup* FindGroup(const std::string& name) const;
    const AudioMixerGroup& Group(AudioBus bus) const { return groups[static_cast<size_t>(bus)]; }

    /// Linear gain of `decibels` (0 at or below silentDb).
    static float DbToGain(float decibels);

private:
    int parameterIndex(const std::string& parameter) const;
    void push(AudioBus bus);

    AudioDevice* device = nullptr;
    std::array<AudioMixerGroup, 3> groups{
        {{"Master", AudioBus::Master}, {"Music", AudioBus::Music}, {"SFX", AudioBus::SFX}}};
    std::array<float, 3> decibels{0.0f, 0.0f, 0.0f};
};

/*
 * Keeps one decibel value per bus and sends its linear gain to the device when the value is set or
 * a device is attached. The AudioBus numbers index the names, values and groups alike, so all of
 * them must keep the same order. Values set without a device are stored and go out with the next
 * Attach.
 */
#include "engine/audio/Mixer.h"

#include <cmath>

namespace {
constexpr const char* parameterNames[3] = {"MasterVolume", "MusicVolume", "SFXVolume"};
}

Mixer::Mixer(AudioDevice* d) { Attach(d); }

void Mixer::Attach(AudioDevice* d) {
    device = d;
    for (AudioBus bus : {AudioBus::Master, AudioBus::Music, AudioBus::SFX}) push(bus);
}

int Mixer::parameterIndex(const std::string& parameter) const {
    for (int i = 0; i < 3; ++i)
        if (parameter == parameterNames[i]) return i;
    return -1;
}

bool Mixer::SetFloat(const std::string& parameter, float db) {
    const int i = parameterIndex(parameter);
    if (i < 0) return false;
    decibels[static_cast<size_t>(i)] = db;
    push(static_cast<AudioBus>(i));
    return true;
}

bool Mixer::GetFloat(const std::string& parameter, float& db) const {
    const int i = parameterIndex(parameter);
    if (i < 0) return false;
    db = decibels[static_cast<size_t>(i)];
    return true;
}

const AudioMixerGroup* Mixer::FindGroup(const std::string& name) const {
    for (const AudioMixerGroup& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

float Mixer::DbToGain(float db) {
    // Written as a negation so that NaN also gives 0. For example, -20 dB gives 10^-1 = 0.1.
    if (!(db > silentDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

void Mixer::push(AudioBus bus) {
    if (device) device->SetBusGain(bus, DbToGain(decibels[static_cast<size_t>(bus)]));
}

/*
 * Connects a component to one voice of the current device. The voice is created by the first Play,
 * and every later call goes through liveDevice, which checks that the voice's device is still the
 * current one. After a device change the other calls do nothing until Play creates a voice on the
 * new device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

AudioSource::~AudioSource() { OnDestroy(); }

AudioDevice* AudioSource::liveDevice() const {
    AudioDevice* d = AudioDevice::Current();
    return d && d == device && d->Serial() == deviceSerial ? d : nullptr;
}

void AudioSource::Start() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDestroy() {
    if (AudioDevice* d = liveDevice()) {
        d->Stop(voice);
        d->DestroyVoice(voice);
    }
    // With the device cleared, a second run does nothing, as when the destructor follows an
    // explicit OnDestroy.
    voice = 0;
    device = nullptr;
}

void AudioSource::Play() {
    AudioDevice* current = AudioDevice::Current();
    if (!current || !clip) return;
    if (!liveDevice()) {
        device = current;
        deviceSerial = current->Serial();
        voice = current->CreateVoice();
    }
    VoiceSettings s;
    s.volume = std::clamp(volumeValue, 0.0f, 1.0f);
    s.pitch = std::clamp(pitch, 0.05f, 4.0f);
    s.pan = std::clamp(panStereo, -1.0f, 1.0f);
    s.loop = loop;
    s.mute = muteValue;
    s.bus = outputAudioMixerGroup ? outputAudioMixerGroup->bus : AudioBus::SFX;
    current->Play(voice, clip, s);
}

void AudioSource::Stop() {
    if (AudioDevice* d = liveDevice()) d->Stop(voice);
}

void AudioSource::Pause() {
    if (AudioDevice* d = liveDevice()) d->Pause(voice);
}

void AudioSource::UnPause() {
    if (AudioDevice* d = liveDevice()) d->Resume(voice);
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = liveDevice();
    return d && d->IsPlaying(voice);
}

float AudioSource::time() const {
    AudioDevice* d = liveDevice();
    return d ? d->PlaybackTime(voice) : 0.0f;
}

void AudioSource::SetVolume(float v) {
    // The value is kept unclamped: 1.5 reads back as 1.5 while the device gets 1.0.
    volumeValue = v;
    if (AudioDevice* d = liveDevice()) d->SetVolume(voice, std::clamp(v, 0.0f, 1.0f));
}

void AudioSource::SetMute(bool m) {
    muteValue = m;
    if (AudioDevice* d = liveDevice()) d->SetMute(voice, m);
}

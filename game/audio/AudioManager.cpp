/*
 * Serves cue requests that arrive through the channel callbacks subscribed in Init. Each clip of a
 * cue goes to its own emitter from the pool, and a one-shot emitter comes back through its
 * finished event. The weak references in `active` track the emitters handed out by PlayAudioCue,
 * so that mute changes can reach them. Group volumes take a separate path, straight to the mixer.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/SoundEmitter.h"
#include "game/audio/SoundEmitterPoolSO.h"
#include "game/events/AudioCueEventChannelSO.h"

void AudioManager::Init() {
    // A repeated call must not subscribe or prewarm again.
    if (initialised) return;
    initialised = true;
    const AudioCueEventChannelSO::Callback play(this, &AudioManager::PlayAudioCue);
    if (_SFXEventChannel) _SFXEventChannel->OnAudioCueRequested.Add(play);
    // When both fields name one channel, a single subscription keeps a request from being handled
    // twice.
    if (_musicEventChannel && _musicEventChannel != _SFXEventChannel)
        _musicEventChannel->OnAudioCueRequested.Add(play);
    if (_pool) {
        _pool->Prewarm(_initialSize);
        _pool->SetParent(&transform());
    }
}

void AudioManager::OnDestroy() {
    // Rebuilt from the same object and method as in Init, because no subscription handle is kept.
    const AudioCueEventChannelSO::Callback play(this, &AudioManager::PlayAudioCue);
    if (_SFXEventChannel) _SFXEventChannel->OnAudioCueRequested.Remove(play);
    if (_musicEventChannel) _musicEventChannel->OnAudioCueRequested.Remove(play);
}

SoundEmitter* AudioManager::RequestSoundEmitter() { return _pool ? _pool->Request() : nullptr; }

void AudioManager::PlayAudioCue(AudioCueSO* audioCue, AudioConfigurationSO* settings, glm::vec3 position) {
    if (!audioCue) return;
    for (const AudioClipRef& clip : audioCue->GetClips()) {
        SoundEmitter* emitter = RequestSoundEmitter();
        if (!emitter) continue;
        emitter->PlayAudioClip(clip, settings, audioCue->looping, position);
        // Only one-shot clips get this hook; the emitter of a looping cue is not returned to the
        // pool by this path.
        if (!audioCue->looping)
            emitter->OnSoundFinishedPlaying.Add(
                Delegate<SoundEmitter*>(this, &AudioManager::OnSoundEmitterFinishedPlaying));
        // Pruning before each append keeps references to destroyed emitters from piling up.
        dropLost();
        active.emplace_back(emitter);
        PlayedClip record;
        record.cue = audioCue->name;
        record.clip = clip->name;
        record.volume = settings ? settings->Volume : 1.0f;
        record.pitch = settings ? settings->Pitch : 1.0f;
        record.mute = settings && settings->Mute;
        record.looping = audioCue->looping;
        record.time = Time::time();
        if (played.size() >= playedLimit) played.pop_front();
        played.push_back(std::move(record));
    }
}

void AudioManager::OnSoundEmitterFinishedPlaying(SoundEmitter* emitter) {
    if (!emitter) return;
    // PlayAudioCue adds the callback at each use of an emitter, so one left behind would pile up
    // as the pool hands the emitter out again.
    emitter->OnSoundFinishedPlaying.Remove(
        Delegate<SoundEmitter*>(this, &AudioManager::OnSoundEmitterFinishedPlaying));
    emitter->Stop();
    // Drops this emitter and any expired references in one sweep, before the pool gets it back, so
    // RefreshMute no longer reaches it.
    active.erase(
        std::remove_if(active.begin(), active.end(),
                       [emitter](const WeakRef<SoundEmitter>& e) { return !e || e.Get() == emitter; }),
        active.end());
    if (_pool) _pool->Return(emitter);
}

void AudioManager::SetGroupVolume(const std::string& parameterName, float normalizedVolume) {
    // Full volume 1 gives 0 dB, 0.5 gives -40 dB and 0 gives -80 dB. The input is not clamped, and
    // a missing mixer logs the same error as an unknown parameter.
    if (!audioMixer || !audioMixer->SetFloat(parameterName, (normalizedVolume - 1.0f) * 80.0f))
        Log::Error("The AudioMixer parameter {} was not found", parameterName);
}

float AudioManager::GetGroupVolume(const std::string& parameterName) const {
    float db = 0.0f;
    if (!audioMixer || !audioMixer->GetFloat(parameterName, db)) {
        Log::Error("The AudioMixer parameter {} was not found", parameterName);
        return 0.0f;
    }
    // Inverts SetGroupVolume: -20 dB reads back as 0.75. A parameter at -80 dB also reads 0, so
    // the result alone does not reveal a failure.
    return db / 80.0f + 1.0f;
}

void AudioManager::OnValidate() {
    SetGroupVolume("MasterVolume", _masterVolume);
    SetGroupVolume("MusicVolume", _musicVolume);
    SetGroupVolume("SFXVolume", _sfxVolume);
}

void AudioManager::RefreshMute(const AudioConfigurationSO* settings) {
    if (!settings) return;
    dropLost();
    // Emitters are matched by the configuration's address, not its contents; an equal copy would
    // match none.
    for (const WeakRef<SoundEmitter>& e : active)
        if (SoundEmitter* emitter = e.Get(); emitter && emitter->Settings() == settings)
            emitter->ChangeMute(settings->Mute);
}

int AudioManager::ActiveEmitterCount() const {
    return static_cast<int>(std::count_if(
        active.begin(), active.end(), [](const WeakRef<SoundEmitter>& e) { return static_cast<bool>(e); }));
}

void AudioManager::dropLost() {
    active.erase(
        std::remove_if(active.begin(), active.end(), [](const WeakRef<SoundEmitter>& e) { return !e; }),
        active.end());
}

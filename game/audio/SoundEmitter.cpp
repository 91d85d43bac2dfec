/*
 * Plays a clip through an AudioSource on the same object and reports its end through
 * OnSoundFinishedPlaying. Both play calls cancel their own end watch, go through start(), then
 * launch a new watch unless the clip loops or is null. Stop, Pause and Resume keep isPause in step
 * with the source, and the music watch reads that flag every frame.
 */
#include "game/audio/SoundEmitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioConfigurationSO.h"

void SoundEmitter::Awake() {
    if (AudioSource* s = source()) s->playOnAwake = false;
}

// Finds the source on first use, so calls work even before Awake; a missing AudioSource is added.
AudioSource* SoundEmitter::source() {
    if (!_audioSource) {
        _audioSource = gameObject().GetComponent<AudioSource>();
        if (!_audioSource) _audioSource = gameObject().AddComponent<AudioSource>();
        _audioSource->playOnAwake = false;
    }
    return _audioSource;
}

const AudioSource* SoundEmitter::source() const { return const_cast<SoundEmitter*>(this)->source(); }

void SoundEmitter::start(const AudioClipRef& clip, const AudioConfigurationSO* config, bool hasToLoop,
                         glm::vec3 position) {
    AudioSource* s = source();
    s->clip = clip;
    settings = config;
    if (config) config->ApplyTo(*s);
    transform().SetPosition(position);
    // Set after ApplyTo so that hasToLoop has the last word.
    s->loop = hasToLoop;
    s->Play();
    isPause = false;
}

void SoundEmitter::PlayAudioClip(const AudioClipRef& clip, const AudioConfigurationSO* config, bool hasToLoop,
                                 glm::vec3 position) {
    // Left running, the old watch would report an end in the middle of the new clip.
    StopRoutine(finishCoro);
    start(clip, config, hasToLoop, position);
    // Pitch is read after start() has applied the configuration: a 2 s clip at pitch 0.5 is
    // watched for 4 s. The 0.05 floor keeps a zero or negative pitch from giving an endless or
    // negative wait.
    if (!hasToLoop && clip)
        finishCoro = StartRoutine(finishedAfter(clip->length() / std::max(source()->pitch, 0.05f)));
}

void SoundEmitter::PlayMusicClip(const AudioClipRef& clip, const AudioConfigurationSO* config, bool hasToLoop,
                                 glm::vec3 position) {
    StopRoutine(musicCoro);
    start(clip, config, hasToLoop, position);
    if (!hasToLoop && clip) musicCoro = StartRoutine(musicFinishedAfter(clip->length()));
}

Routine SoundEmitter::finishedAfter(float seconds) {
    co_await Seconds(seconds);
    OnSoundFinishedPlaying.Invoke(this);
}

Routine SoundEmitter::musicFinishedAfter(float seconds) {
    float left = seconds;
    while (left > 0.0f) {
        co_await NextFrame();
        if (!isPause) left -= Time::deltaTime();
    }
    Log::Info("MusicFinishedPlaying");
    OnSoundFinishedPlaying.Invoke(this);
}

void SoundEmitter::Stop() {
    isPause = false;
    source()->Stop();
    // With both watches cancelled, a stopped clip raises no OnSoundFinishedPlaying.
    StopRoutine(musicCoro);
    StopRoutine(finishCoro);
}

void SoundEmitter::Pause() {
    isPause = true;
    source()->Pause();
}

void SoundEmitter::Resume() {
    isPause = false;
    source()->UnPause();
}

bool SoundEmitter::IsInUse() const { return source()->isPlaying(); }
bool SoundEmitter::IsLooping() const { return source()->loop; }
float SoundEmitter::GetCurrentTime() const { return source()->time(); }
void SoundEmitter::ChangeVolume(float volume) { source()->SetVolume(volume); }
void SoundEmitter::ChangeMute(bool mute) { source()->SetMute(mute); }
AudioClipRef SoundEmitter::GetClip() const { return source()->clip; }

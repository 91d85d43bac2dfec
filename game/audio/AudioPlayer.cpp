/*
 * Effects and music take separate paths. An effect method picks a cue and passes it to playSfx,
 * which checks the switch, records the request and raises the channel. Music drives one emitter
 * directly through two routines, one waiting to start it and one fading its volume; their handles
 * are kept so that a newer command can cancel them. Awake has to obtain the emitter and Start the
 * tracks before music can sound.
 */
#include "game/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundEmitter.h"
#include "game/events/AudioCueEventChannelSO.h"
#include "game/progress/ApplicationModel.h"

void AudioPlayer::Awake() {
    Publish(this);
    billardCollisionCount = 0;
    manager = gameObject().GetComponent<AudioManager>();
    if (!manager) return;
    // Init comes first so that the emitter is drawn from a prewarmed pool. Requested directly, it
    // never enters the manager's active list, which is why SetMusic mutes it itself.
    manager->Init();
    if (!musicSoundEmitter) musicSoundEmitter = manager->RequestSoundEmitter();
}

void AudioPlayer::Start() {
    if (!musicClipsToPlay.empty() || !musicAudioCue) return;
    musicPlayIndex = 0;
    // Only the first clip of each group is used. An empty group still fills its slot with null, so
    // the in-level track stays at index 1.
    for (AudioClipsGroup& group : musicAudioCue->_audioClipGroups)
        musicClipsToPlay.push_back(group.audioClips.empty() ? nullptr : group.audioClips.front());
}

void AudioPlayer::PlayCueStrike(float power) {
    // With five cues, power 0.5 gives floor(2.5) = 2, and power 1 gives 5, which is clamped to 4.
    const int64_t index = static_cast<int64_t>(std::floor(static_cast<double>(cue_strikes.size()) * power));
    // This value is only for the log; graded clamps the raw index again. The inner max keeps the
    // upper bound at 0 for an empty array, since std::clamp needs low <= high.
    const int64_t clamped =
        std::clamp<int64_t>(index, 0, std::max<int64_t>(0, static_cast<int64_t>(cue_strikes.size()) - 1));
    Log::Info("Audio PlayCueStrike {}", clamped);
    playSfx(graded(cue_strikes, index), power);
}

void AudioPlayer::PlayCollisionBillard(float velMag) {
    if (velMag <= 0.0f) return;
    // With four cues, 1 m/s picks index 1 and 2 m/s index 3, where faster hits stay.
    playSfx(graded(collision_billards, static_cast<int64_t>(std::floor(velMag * 1.5))), velMag);
}

void AudioPlayer::PlayCollisionTable(float velMag) {
    const int64_t index = static_cast<int64_t>(std::floor(velMag * 0.75));
    const int64_t clamped = std::clamp<int64_t>(
        index, 0, std::max<int64_t>(0, static_cast<int64_t>(collision_tables.size()) - 1));
    Log::Info("Audio PlayCollisionTable {} - {}", velMag, clamped);
    playSfx(graded(collision_tables, index), velMag);
}

void AudioPlayer::PlayPocketed(float velMag) {
    const int64_t index = static_cast<int64_t>(std::floor(velMag * 1.5));
    const int64_t clamped =
        std::clamp<int64_t>(index, 0, std::max<int64_t>(0, static_cast<int64_t>(pocketeds.size()) - 1));
    Log::Info("Audio PlayPocketed {} - {}", velMag, clamped);
    playSfx(graded(pocketeds, index), velMag);
}

void AudioPlayer::PlayInRow(int32_t in_row_number) {
    playSfx(in_row);
    // The grade wraps instead of clamping: with three cues, streaks of 3, 4 and 5 pick 0, 1 and 2,
    // and 6 starts again at 0.
    if (in_row_number > 2) playSfx(graded(in_row_specials, in_row_number % 3));
}

void AudioPlayer::PlayInSpecial(int32_t level) {
    // This is -1 for an empty array; graded then answers null, which playSfx ignores.
    const int64_t last = static_cast<int64_t>(in_specials.size()) - 1;
    if (level == 3) {
        playSfx(in_special);
        playSfx(graded(in_specials, std::min<int64_t>(3, last)));
    } else if (level < 0) {
        playSfx(graded(in_specials, 0));
    } else {
        playSfx(graded(in_specials, std::min<int64_t>(level, last)));
    }
}

void AudioPlayer::SetSFX(bool isOn) {
    if (!sfxAudioConfigurationSO) return;
    // Set before RefreshMute, which reads the flag from the configuration.
    sfxAudioConfigurationSO->Mute = !isOn;
    if (manager) manager->RefreshMute(sfxAudioConfigurationSO);
}

void AudioPlayer::SetMusic(bool isOn) {
    if (musicAudioConfigurationSO) musicAudioConfigurationSO->Mute = !isOn;
    if (musicSoundEmitter) musicSoundEmitter->ChangeMute(!isOn);
    // PlayMusic checks ApplicationModel::IsMusicOn itself, so that switch must already be on when
    // this is called.
    if (isOn)
        PlayMusic(0.0f);
    else
        PauseMusic();
}

void AudioPlayer::ChangeMusic(int32_t isInGame) {
    if (isInGame == musicPlayIndex) return;
    musicPlayIndex = isInGame;
    // The new track is not started here; it waits for the next PlayMusic. A pending delayed start
    // is cancelled too.
    StopMusic(false);
}

void AudioPlayer::PlayDelayMusic() { PlayMusic(musicDelay); }

void AudioPlayer::PlayMusic(float delay) {
    // Cancels a start still waiting, even when music is off, so two starts never overlap.
    StopRoutine(musicPlayCoro);
    if (!ApplicationModel::IsMusicOn()) return;
    musicPlayCoro = StartRoutine(delayedMusic(delay));
}

Routine AudioPlayer::delayedMusic(float delay) {
    if (delay > 0.0f) co_await Seconds(delay);
    musicPlayCoro.Reset();
    startMusic();
}

void AudioPlayer::startMusic() {
    StopRoutine(musicFadeCoro);
    if (!musicSoundEmitter) return;
    const bool wasPaused = musicSoundEmitter->IsPause();
    // Silenced before resuming or starting, so the fade-in rises from nothing.
    musicSoundEmitter->ChangeVolume(0.0f);
    // A paused track resumes without looking at musicPlayIndex; only a fresh start picks a clip.
    if (wasPaused) {
        musicSoundEmitter->Resume();
    } else {
        if (musicPlayIndex < 0 || static_cast<size_t>(musicPlayIndex) >= musicClipsToPlay.size()) return;
        musicSoundEmitter->PlayMusicClip(musicClipsToPlay[static_cast<size_t>(musicPlayIndex)],
                                         musicAudioConfigurationSO, true, glm::vec3(0.0f));
    }
    const float target = musicAudioConfigurationSO ? musicAudioConfigurationSO->Volume : 1.0f;
    musicFadeCoro = StartRoutine(fadeMusic(0.0f, target, musicVolumeFadeInTime, false));
}

void AudioPlayer::PauseMusic() {
    StopRoutine(musicPlayCoro);
    if (musicSoundEmitter && musicSoundEmitter->IsInUse()) musicSoundEmitter->Pause();
}

void AudioPlayer::StopMusic(bool needFadeOut) {
    StopRoutine(musicPlayCoro);
    if (!musicSoundEmitter) return;
    if (!needFadeOut) {
        musicSoundEmitter->Stop();
        return;
    }
    StopRoutine(musicFadeCoro);
    const float from = musicAudioConfigurationSO ? musicAudioConfigurationSO->Volume : 1.0f;
    musicFadeCoro = StartRoutine(fadeMusic(from, 0.0f, musicVolumeFadeOutTime, true));
}

Routine AudioPlayer::fadeMusic(float from, float to, float duration, bool stopAtEnd) {
    float t = 0.0f;
    // Linear ramp, one step a frame: from 0 to 0.55 over 3 s it stands at 0.275 after 1.5 s. A
    // duration of 0 skips the loop and jumps to the end value.
    while (t < duration) {
        if (musicSoundEmitter)
            musicSoundEmitter->ChangeVolume(from + std::clamp(t / duration, 0.0f, 1.0f) * (to - from));
        co_await NextFrame();
        t += Time::deltaTime();
    }
    if (musicSoundEmitter) {
        // The last step rarely lands exactly on the duration, so the end value is set outright.
        musicSoundEmitter->ChangeVolume(to);
        if (stopAtEnd) musicSoundEmitter->Stop();
    }
    musicFadeCoro.Reset();
}

void AudioPlayer::playSfx(AudioCueSO* cue, float intensity) {
    // A request refused here leaves no entry in `requests`.
    if (!ApplicationModel::IsSFXOn() || !sfxEventSO || !cue) return;
    if (requests.size() >= requestLimit) requests.pop_front();
    requests.push_back({cue->name, intensity});
    sfxEventSO->RaiseEvent(cue, sfxAudioConfigurationSO, glm::vec3(0.0f));
}

AudioCueSO* AudioPlayer::graded(const std::vector<AudioCueSO*>& cues, int64_t index) {
    // Must precede the clamp, whose upper bound would be -1 for an empty array.
    if (cues.empty()) return nullptr;
    index = std::clamp<int64_t>(index, 0, static_cast<int64_t>(cues.size()) - 1);
    return cues[static_cast<size_t>(index)];
}

// A pooled player of one clip: the audio manager requests one per clip of a cue, plays the clip on
// it and takes it back when OnSoundFinishedPlaying reports the end. The music emitter is one the
// sound facade keeps for itself; its end watch counts only unpaused time.
#pragma once

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"

class AudioConfigurationSO;

class SoundEmitter : public Component {
public:
    void Awake() override;

    /// Plays `clip` with `settings` at `position` (world units); a clip that does not loop
    /// reports its end after its length in game time.
    void PlayAudioClip(const AudioClipRef& clip, const AudioConfigurationSO* settings, bool hasToLoop,
                       glm::vec3 position);
    /// As PlayAudioClip, but the end watch counts down only while not paused and logs
    /// "MusicFinishedPlaying".
    void PlayMusicClip(const AudioClipRef& clip, const AudioConfigurationSO* settings, bool hasToLoop,
                       glm::vec3 position);
    void Stop();
    void Pause();
    void Resume();
    bool IsPause() const { return isPause; }
    /// The source is playing.
    bool IsInUse() const;
    bool IsLooping() const;
    /// Seconds into the clip.
    float GetCurrentTime() const;
    /// Linear 0..1; reaches the playing sound.
    void ChangeVolume(float volume);
    /// Sets the mute of the playing sound (a switch turned while it plays).
    void ChangeMute(bool mute);

    AudioClipRef GetClip() const;
    /// The configuration the current sound was started with (null when none).
    const AudioConfigurationSO* Settings() const { return settings; }

    DelegateList<SoundEmitter*> OnSoundFinishedPlaying;

private:
    AudioSource* source();
    const AudioSource* source() const;
    void start(const AudioClipRef& clip, const AudioConfigurationSO* settings, bool hasToLoop,
               glm::vec3 position);
    Routine finishedAfter(float seconds);
    Routine musicFinishedAfter(float seconds);

    AudioSource* _audioSource = nullptr;
    bool isPause = false;
    RoutineHandle musicCoro;
    RoutineHandle finishCoro;
    const AudioConfigurationSO* settings = nullptr;
};

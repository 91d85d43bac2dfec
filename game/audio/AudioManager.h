// Plays the sound cues requested on the effect and music channels on pooled emitters, one emitter
// per clip, and takes each emitter back when its clip has run. It also sets the mixer's group
// volumes. The pool grows past its prewarmed size when more sounds overlap than it holds, so no
// request is dropped.
//
// Every cue played is kept in a short record (name, clip, volume, pitch, mute), which headless
// tests read in place of listening.
#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioCueSO;
class AudioConfigurationSO;
class AudioCueEventChannelSO;
class Mixer;
class SoundEmitter;
class SoundEmitterFactorySO;
class SoundEmitterPoolSO;

class AudioManager : public Component {
public:
    /// One clip started for a cue.
    struct PlayedClip {
        std::string cue;
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool mute = false;
        bool looping = false;
        /// Game time of the request, seconds.
        double time = 0.0;
    };

    SoundEmitterFactorySO* _factory = nullptr;
    SoundEmitterPoolSO* _pool = nullptr;
    int32_t _initialSize = 10;
    AudioCueEventChannelSO* _SFXEventChannel = nullptr;
    AudioCueEventChannelSO* _musicEventChannel = nullptr;
    Mixer* audioMixer = nullptr;
    /// Group volumes 0..1 (1: as mixed), applied by OnValidate.
    float _masterVolume = 1.0f;
    float _musicVolume = 1.0f;
    float _sfxVolume = 1.0f;

    /// Subscribes to both channels, prewarms the pool and keeps its root under this object.
    void Init();
    void OnDestroy() override;

    /// An emitter from the pool (a new one when none is idle).
    SoundEmitter* RequestSoundEmitter();
    /// Plays one clip of each of the cue's groups on its own emitter.
    void PlayAudioCue(AudioCueSO* audioCue, AudioConfigurationSO* settings, glm::vec3 position);
    /// Takes a finished emitter back into the pool.
    void OnSoundEmitterFinishedPlaying(SoundEmitter* emitter);

    /// Sets a mixer parameter from 0..1 as (v - 1) × 80 dB; logs an error for an unknown one.
    void SetGroupVolume(const std::string& parameterName, float normalizedVolume);
    /// The parameter back as v / 80 + 1; the same error and 0 for an unknown one.
    float GetGroupVolume(const std::string& parameterName) const;
    /// Applies the three group volumes (run when they are edited while the game runs).
    void OnValidate();

    /// Gives the Mute of `settings` to every emitter now playing with it, so that turning the
    /// effects switch reaches a sound already sounding.
    void RefreshMute(const AudioConfigurationSO* settings);
    /// Emitters now playing effects.
    int ActiveEmitterCount() const;

    /// The most recent clips started (oldest first, at most `playedLimit`).
    const std::deque<PlayedClip>& Played() const { return played; }
    void ClearPlayed() { played.clear(); }
    static constexpr size_t playedLimit = 512;

private:
    void dropLost();

    std::vector<WeakRef<SoundEmitter>> active;
    std::deque<PlayedClip> played;
    bool initialised = false;
};

/*
 * Assembles the audio object while it is inactive, then activates it once its parts are connected.
 * One component owns the sounds, channels, configurations, factory and pool, and the manager and
 * player hold plain pointers into it. Effects travel from player to manager because both are given
 * the same effect channel.
 */
#include "game/audio/AudioTemplate.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/GameSounds.h"
#include "game/audio/SoundEmitterFactorySO.h"
#include "game/audio/SoundEmitterPoolSO.h"
#include "game/events/AudioCueEventChannelSO.h"
#include "game/progress/ApplicationModel.h"

namespace {

// The data assets of the audio object live as long as the object.
class AudioAssets : public Component {
public:
    // Owns the cues; AssignTo gives the player raw pointers to them, so they must outlive its use
    // of them.
    GameSounds sounds;
    AudioCueEventChannelSO sfxChannel;
    AudioCueEventChannelSO musicChannel;
    AudioConfigurationSO sfxConfig;
    AudioConfigurationSO musicConfig;
    SoundEmitterFactorySO factory;
    SoundEmitterPoolSO pool;
};

}  // namespace

namespace AudioTemplate {

AudioPlayer* Build(Scene& scene, Mixer& mixer) {
    GameObject* object = scene.CreateObject("AudioPlayer");
    // AudioPlayer::Awake runs the manager's Init, which reads the pool and channels, so activation
    // has to wait for the wiring below.
    object->SetActive(false);
    auto* assets = object->AddComponent<AudioAssets>();
    // The cue objects are duplicated, while their clips are shared pointers, so the samples are
    // neither synthesised again nor copied.
    assets->sounds = GameSounds::Shared().Copy();
    assets->sfxChannel.description = "SFX";
    assets->musicChannel.description = "Music";
    assets->sfxConfig.name = "SFXConfiguration";
    assets->sfxConfig.OutputMixerGroup = &mixer.Group(AudioBus::SFX);
    // Starts from the current switch, using the same inversion as SetSFX.
    assets->sfxConfig.Mute = !ApplicationModel::IsSFXOn();
    assets->musicConfig.name = "MusicConfiguration";
    assets->musicConfig.OutputMixerGroup = &mixer.Group(AudioBus::Music);
    assets->musicConfig.SetPriority(PriorityLevel::Highest);
    assets->musicConfig.Mute = !ApplicationModel::IsMusicOn();
    // Music sits under the table's sounds so that the clicks stay clear.
    assets->musicConfig.Volume = 0.55f;
    assets->factory.name = "SoundEmitterFactory";
    assets->factory.soundEmitterTemplate = SoundEmitterFactorySO::StandardTemplate();
    assets->pool.name = "SoundEmitterPool";
    assets->pool.SetFactory(&assets->factory);

    auto* manager = object->AddComponent<AudioManager>();
    manager->_factory = &assets->factory;
    manager->_pool = &assets->pool;
    manager->_SFXEventChannel = &assets->sfxChannel;
    manager->_musicEventChannel = &assets->musicChannel;
    manager->audioMixer = &mixer;

    auto* player = object->AddComponent<AudioPlayer>();
    player->sfxEventSO = &assets->sfxChannel;
    player->musicEventSO = &assets->musicChannel;
    player->sfxAudioConfigurationSO = &assets->sfxConfig;
    player->musicAudioConfigurationSO = &assets->musicConfig;
    // Also sets musicAudioCue, from which AudioPlayer::Start loads the tracks, so it belongs
    // before activation.
    assets->sounds.AssignTo(*player);
    object->SetActive(true);
    return player;
}

}  // namespace AudioTemplate

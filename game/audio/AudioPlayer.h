// The game's sound facade: one named operation per sound, and the music. Effects go out as
// requests on the effect channel, which the audio manager on the same object plays, and only
// while sound effects are switched on; music plays on one emitter kept here, with a delayed start,
// fades, and the home (0) and in-level (1) tracks. Found through Instance(); callers test it
// before use.
//
// The graded effects pick a cue from an array by intensity: the strike by power (0..1), ball
// clicks and pocket drops by speed × 1.5, cushion thuds by speed × 0.75 (m/s), the index clamped
// into the array.
#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/common/SceneInstance.h"

class AudioCueSO;
class AudioConfigurationSO;
class AudioCueEventChannelSO;
class AudioManager;
class SoundEmitter;

class AudioPlayer : public Component, public SceneInstance<AudioPlayer> {
public:
    /// One effect request raised: the cue's name and the intensity it was graded by (-1: none).
    struct EffectRequest {
        std::string cue;
        float intensity = -1.0f;
    };

    AudioCueEventChannelSO* sfxEventSO = nullptr;
    /// Kept for the scene's wiring; music does not go through it.
    AudioCueEventChannelSO* musicEventSO = nullptr;
    /// How effects play; its Mute follows the effects switch.
    AudioConfigurationSO* sfxAudioConfigurationSO = nullptr;
    /// How music plays; its Mute follows the music switch and its Volume is the fade target.
    AudioConfigurationSO* musicAudioConfigurationSO = nullptr;
    /// Seconds before music starts after a scene change.
    float musicDelay = 2.0f;
    float musicVolumeFadeInTime = 3.0f;
    float musicVolumeFadeOutTime = 3.0f;
    SoundEmitter* musicSoundEmitter = nullptr;
    /// Index 0 the home track, 1 the in-level track.
    std::vector<AudioClipRef> musicClipsToPlay;
    int32_t musicPlayIndex = 0;
    RoutineHandle musicPlayCoro;
    RoutineHandle musicFadeCoro;

    AudioCueSO* button_click = nullptr;
    AudioCueSO* popup_close = nullptr;
    AudioCueSO* popup_open = nullptr;
    AudioCueSO* start_btn_scale = nullptr;
    AudioCueSO* tool_tip_open = nullptr;
    AudioCueSO* progress_bar_fill = nullptr;
    AudioCueSO* reward_show = nullptr;
    AudioCueSO* reward_fly = nullptr;
    AudioCueSO* reward_fly_center = nullptr;
    AudioCueSO* reward_fly_top = nullptr;
    AudioCueSO* reward_fly_end = nullptr;
    AudioCueSO* reward_claim = nullptr;
    AudioCueSO* chest_drop = nullptr;
    AudioCueSO* chest_open = nullptr;
    AudioCueSO* star_fly_end = nullptr;
    AudioCueSO* game_complete = nullptr;
    AudioCueSO* game_complete_pop = nullptr;
    AudioCueSO* game_fail = nullptr;
    AudioCueSO* finish_star_fly_end = nullptr;
    AudioCueSO* finish_double_coin_pop_show = nullptr;
    AudioCueSO* finish_light_show = nullptr;
    AudioCueSO* finish_clap = nullptr;
    AudioCueSO* click_billard = nullptr;
    std::vector<AudioCueSO*> collision_billards;
    std::vector<AudioCueSO*> collision_tables;
    AudioCueSO* cue_billard_put_down = nullptr;
    std::vector<AudioCueSO*> cue_strikes;
    AudioCueSO* game_start = nullptr;
    AudioCueSO* in_row = nullptr;
    std::vector<AudioCueSO*> in_row_specials;
    AudioCueSO* in_special = nullptr;
    std::vector<AudioCueSO*> in_specials;
    AudioCueSO* little_rotate = nullptr;
    std::vector<AudioCueSO*> pocketeds;
    AudioCueSO* return_billard = nullptr;
    AudioCueSO* target_pocket_show = nullptr;
    AudioCueSO* cue_to_pocket = nullptr;
    AudioCueSO* buff_show = nullptr;
    AudioCueSO* buff_get = nullptr;
    AudioCueSO* buff_fly_end = nullptr;
    AudioCueSO* buff_fly = nullptr;
    AudioCueSO* coin_appear = nullptr;
    AudioCueSO* coin_cost = nullptr;
    AudioCueSO* coin_get = nullptr;
    AudioCueSO* heart_get = nullptr;
    AudioCueSO* tour_explosion = nullptr;
    AudioCueSO* tour_fly_end = nullptr;

    int32_t billardCollisionCount = 0;
    /// The music cue: group 0 the home track, group 1 the in-level track.
    AudioCueSO* musicAudioCue = nullptr;

    /// Publishes the player, initialises the audio manager of the object and takes the music
    /// emitter from it.
    void Awake() override;
    /// Loads the music clips from the music cue when none are set.
    void Start() override;

    // Interface.
    void PlayUIButtonClick() { playSfx(button_click); }
    void PlayUIPopUpShow() { playSfx(popup_open); }
    void PlayUIPopUpHide() { playSfx(popup_close); }
    void PlayUIStartBtnScale() { playSfx(start_btn_scale); }
    void PlayUITipShow() { playSfx(tool_tip_open); }
    void PlayProgressFill() { playSfx(progress_bar_fill); }
    // Rewards.
    void PlayRewardShow() { playSfx(reward_show); }
    void PlayRewardFly() { playSfx(reward_fly); }
    void PlayRewardFlyTop() { playSfx(reward_fly_top); }
    void PlayRewardFlyEnd() { playSfx(reward_fly_end); }
    void PlayRewardFlyCenter() { playSfx(reward_fly_center); }
    void PlayRewardClaim() { playSfx(reward_claim); }
    void PlayChestDrop() { playSfx(chest_drop); }
    void PlayChestOpen() { playSfx(chest_open); }
    void PlayHomeStarFlyEnd() { playSfx(star_fly_end); }
    // The level.
    void PlayGameStart() { playSfx(game_start); }
    void PlayClickBillard() { playSfx(click_billard); }
    void PlayLittleRotate() { playSfx(little_rotate); }
    /// The strike with `power` 0..1: cue_strikes[floor(n × power)].
    void PlayCueStrike(float power);
    /// A ball-ball contact closing at `velMag` m/s; nothing at 0 or less.
    void PlayCollisionBillard(float velMag);
    /// A cushion hit changing the ball's velocity by `velMag` m/s.
    void PlayCollisionTable(float velMag);
    /// A ball entering a pocket at `velMag` m/s.
    void PlayPocketed(float velMag);
    /// The target pocket marker comes up.
    void PlayTragetPocketShow() { playSfx(target_pocket_show); }
    void PlayCueBallToPocket() { playSfx(cue_to_pocket); }
    void PlayCueBillardPropPutDown() { playSfx(cue_billard_put_down); }
    void PlayReturnPocketedBillards() { playSfx(return_billard); }
    /// A pocketing streak of `in_row_number`; above 2 it adds a graded cue.
    void PlayInRow(int32_t in_row_number);
    /// The celebration of the `level`-th special pocketing of a shot (from 0).
    void PlayInSpecial(int32_t level);
    // Level end.
    void PlayGameComplete() { playSfx(game_complete); }
    void PlayGameFinishHalo() { playSfx(game_complete_pop); }
    void PlayGameFail() { playSfx(game_fail); }
    void PlayFinishStarFlyEnd() { playSfx(finish_star_fly_end); }
    void PlayFinishDoubleCoinPop() { playSfx(finish_double_coin_pop_show); }
    void PlayFinishLightShow() { playSfx(finish_light_show); }
    void PlayFinishClap() { playSfx(finish_clap); }
    // Buffs, coins, lives, tours.
    void PlayBuffShow() { playSfx(buff_show); }
    void PlayBuffGet() { playSfx(buff_get); }
    void PlayBuffFlyToAim() { playSfx(buff_fly_end); }
    void PlayBuffFly() { playSfx(buff_fly); }
    void PlayUICoinAppear() { playSfx(coin_appear); }
    void PlayUICoinGet() { playSfx(coin_get); }
    void PlayUICoinCost() { playSfx(coin_cost); }
    void PlayHeartGet() { playSfx(heart_get); }
    void PlayTourExplosion() { playSfx(tour_explosion); }
    void PlayTourFlyEnd() { playSfx(tour_fly_end); }

    /// The effects switch: the effect configuration's Mute = !isOn, also for sounds now playing.
    void SetSFX(bool isOn);
    /// The music switch: mutes or unmutes the music, then plays it at once or pauses it.
    void SetMusic(bool isOn);

    /// Picks the home (0) or in-level (1) track; a change stops the music at once.
    void ChangeMusic(int32_t isInGame);
    /// PlayMusic(musicDelay).
    void PlayDelayMusic();
    /// Starts the music after `delay` seconds (at once when 0 or less) while music is switched on.
    void PlayMusic(float delay);
    void PauseMusic();
    /// Stops the music, at once or after a fade-out of musicVolumeFadeOutTime.
    void StopMusic(bool needFadeOut);

    /// Effect requests raised lately (oldest first, at most `requestLimit`).
    const std::deque<EffectRequest>& Requests() const { return requests; }
    void ClearRequests() { requests.clear(); }
    static constexpr size_t requestLimit = 512;

private:
    void playSfx(AudioCueSO* cue, float intensity = -1.0f);
    /// The cue at `index` clamped into `cues`, or null for an empty array.
    static AudioCueSO* graded(const std::vector<AudioCueSO*>& cues, int64_t index);
    Routine delayedMusic(float delay);
    void startMusic();
    Routine fadeMusic(float from, float to, float duration, bool stopAtEnd);

    AudioManager* manager = nullptr;
    std::deque<EffectRequest> requests;
};

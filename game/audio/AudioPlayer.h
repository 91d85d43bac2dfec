// The game's sound facade: one named operation per sound, each a request on the sound-effect
// channel that the audio manager plays, sent only while sound effects are switched on. Found
// through Instance(); callers test it before use.
//
// Operations so far: the pocketing and buff sounds of the level rules and the buff icon
// (PlayCueBallToPocket, PlayReturnPocketedBillards, PlayBuffShow, PlayBuffGet, PlayBuffFlyToAim,
// PlayBuffFly) and the celebration sounds (PlayInRow, PlayInSpecial). The cue fields are set with
// the scene's sound assets.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "game/common/SceneInstance.h"

class AudioCueSO;
class AudioConfigurationSO;
class AudioCueEventChannelSO;

class AudioPlayer : public Component, public SceneInstance<AudioPlayer> {
public:
    /// Where sound-effect requests go, and how effects play.
    AudioCueEventChannelSO* sfxEventSO = nullptr;
    AudioConfigurationSO* sfxAudioConfigurationSO = nullptr;

    AudioCueSO* in_row = nullptr;
    std::vector<AudioCueSO*> in_row_specials;
    AudioCueSO* in_special = nullptr;
    std::vector<AudioCueSO*> in_specials;
    AudioCueSO* return_billard = nullptr;
    AudioCueSO* cue_to_pocket = nullptr;
    AudioCueSO* buff_show = nullptr;
    AudioCueSO* buff_get = nullptr;
    AudioCueSO* buff_fly_end = nullptr;
    AudioCueSO* buff_fly = nullptr;
    AudioCueSO* target_pocket_show = nullptr;
    AudioCueSO* ui_button_click = nullptr;

    void Awake() override;

    void PlayCueBallToPocket() { playSfx(cue_to_pocket); }
    void PlayReturnPocketedBillards() { playSfx(return_billard); }
    void PlayBuffShow() { playSfx(buff_show); }
    void PlayBuffGet() { playSfx(buff_get); }
    void PlayBuffFlyToAim() { playSfx(buff_fly_end); }
    void PlayBuffFly() { playSfx(buff_fly); }
    /// The target pocket marker comes up.
    void PlayTragetPocketShow() { playSfx(target_pocket_show); }
    /// Every interface button's press.
    void PlayUIButtonClick() { playSfx(ui_button_click); }
    /// A pocketing streak of `in_row_number`; above 2 it adds a graded cue.
    void PlayInRow(int32_t in_row_number);
    /// The celebration of the `level`-th special pocketing of a shot (from 0).
    void PlayInSpecial(int32_t level);

private:
    void playSfx(AudioCueSO* cue);
    /// The cue at `index` clamped into `cues`, or null for an empty array.
    static AudioCueSO* graded(const std::vector<AudioCueSO*>& cues, int64_t index);
};

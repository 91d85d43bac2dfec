#include "game/audio/AudioPlayer.h"

#include <algorithm>

#include "game/events/AudioCueEventChannelSO.h"
#include "game/progress/ApplicationModel.h"

void AudioPlayer::Awake() { Publish(this); }

void AudioPlayer::PlayInRow(int32_t in_row_number) {
    playSfx(in_row);
    if (in_row_number > 2) playSfx(graded(in_row_specials, in_row_number % 3));
}

void AudioPlayer::PlayInSpecial(int32_t level) {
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

void AudioPlayer::playSfx(AudioCueSO* cue) {
    if (!ApplicationModel::IsSFXOn() || !sfxEventSO || !cue) return;
    sfxEventSO->RaiseEvent(cue, sfxAudioConfigurationSO, glm::vec3(0.0f));
}

AudioCueSO* AudioPlayer::graded(const std::vector<AudioCueSO*>& cues, int64_t index) {
    if (cues.empty()) return nullptr;
    index = std::clamp<int64_t>(index, 0, static_cast<int64_t>(cues.size()) - 1);
    return cues[static_cast<size_t>(index)];
}

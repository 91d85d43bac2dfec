/*
 * Runs the pause popup: entering copies the stored sound flags into the switches and scales the
 * panel in, and the buttons close the popup and then act on the level. animHide carries the kind
 * of exit from a button handler to OnExit, so a handler sets it before PopUI.
 */
#include "game/ui/InGameSettingPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioPlayer.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

void clickSound() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

// Leaving now would throw away a goal already made or a life already paid.
bool needsConfirm() {
    GameManager* game = GameManager::Instance();
    return game && (game->GetGoalStep() > 0 || game->NeedReduceLife());
}

}  // namespace

void InGameSettingPopUp::OnEnter() {
    animHide = true;
    // Set without notifying, because the switch's listener would call OnSoundBtnClick and flip the
    // stored flag.
    if (sfxToggle) sfxToggle->SetIsOnWithoutNotify(ApplicationModel::IsSFXOn());
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(ApplicationModel::IsMusicOn());
    if (_canvasGroup) UIAnimation::PopUpScaleShow(*_canvasGroup, bgTrans);
    UIBase::OnEnter();
}

void InGameSettingPopUp::OnExit() {
    // Handing over to another screen it goes at once, so nothing half-hidden lies under it.
    if (!animHide || !_canvasGroup || !gameObject().activeSelf()) {
        if (_canvasGroup) Tween::KillTarget(_canvasGroup);
        if (bgTrans) Tween::KillTarget(bgTrans);
        UIBase::OnExit();
        return;
    }
    // The base exit waits for the scale-out to end. The popup may be gone by then, hence the weak
    // reference.
    WeakRef<InGameSettingPopUp> self(this);
    UIAnimation::PopUpScaleHide(*_canvasGroup, bgTrans, [self] {
        if (InGameSettingPopUp* me = self.Get()) me->UIBase::OnExit();
    });
}

void InGameSettingPopUp::OnBackBtnClick() {
    animHide = true;
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
    clickSound();
}

void InGameSettingPopUp::OnSoundBtnClick(int32_t type) {
    if (type != 0) {
        // The stored flag decides, not the switch: it is flipped first, then the audio player and
        // the switch are brought in line with it.
        bool on = !ApplicationModel::IsMusicOn();
        ApplicationModel::SetMusicOn(on);
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->SetMusic(on);
        if (musicToggle) musicToggle->SetIsOnWithoutNotify(on);
    } else {
        bool on = !ApplicationModel::IsSFXOn();
        ApplicationModel::SetSFXOn(on);
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->SetSFX(on);
        if (sfxToggle) sfxToggle->SetIsOnWithoutNotify(on);
    }
    clickSound();
}

void InGameSettingPopUp::OnExitBtnClick() {
    UIManager* ui = UIManager::Instance();
    if (needsConfirm()) {
        // The confirm popup takes this one's place, so the scale-out is skipped. It is opened with
        // 0 for quitting and 1 for retrying.
        animHide = false;
        if (ui) {
            ui->PopUI();
            ui->ShowQuitConfirmPop(0);
        }
    } else {
        animHide = true;
        if (ui) ui->PopUI();
        if (GameManager* game = GameManager::Instance()) game->GameQuitInit();
    }
    clickSound();
}

void InGameSettingPopUp::OnRetryBtnClick() {
    animHide = false;
    UIManager* ui = UIManager::Instance();
    if (ui) ui->PopUI();
    // The popup is closed before this choice, so neither the restart nor the confirm popup begins
    // with it still on the stack.
    if (!needsConfirm()) {
        if (GameManager* game = GameManager::Instance()) game->GameRestart();
    } else if (ui) {
        ui->ShowQuitConfirmPop(1);
    }
    clickSound();
}

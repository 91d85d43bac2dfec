/*
 * Builds the popup shown before a game starts and handles its two buttons. PLAY closes the popup
 * and starts the game, offers the life popup, or leaves the popup open; the close button just
 * closes it.
 */
#include "game/ui/popups/GameBeforePopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioPlayer.h"
#include "game/level/GameManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"

// The popup closes only when there is a life to spend, so without one it is still there for
// another press of PLAY. Without a UIManager nothing happens, not even the click sound, while a
// missing AudioPlayer only skips the sound and music.
void GameBeforePopUp::OnGameStartBtnClick() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio) audio->PlayUIButtonClick();
    if (!NoLifeToSpend()) {
        ui->PopUI();
        if (GameManager* game = GameManager::Instance()) game->GameStart();
        if (audio) {
            audio->ChangeMusic(1);
            audio->PlayDelayMusic();
        }
    } else if (ui->IsRegistered(UIType::LifeSupplement)) {
        ui->ShowLifeSupplementPopup(1);
    } else {
        Log::Info("no life to spend: the popup stays");
    }
}

void GameBeforePopUp::OnBackBtnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

GameBeforePopUp* GameBeforePopUp::Build(Scene& scene, Transform& canvas) {
    auto* popup = BuildBody<GameBeforePopUp>(scene, canvas, "GameBeforePopUp", "GOAL");
    UIKit::TextButton(scene, "PlayBtn", *popup->bgTrans, {0.0f, -360.0f}, {560.0f, 170.0f}, "PLAY",
                      UIKit::green, UIKit::Calls(popup, &GameBeforePopUp::OnGameStartBtnClick));
    UIKit::CloseButton(scene, *popup->bgTrans, {410.0f, 500.0f},
                       UIKit::Calls(popup, &GameBeforePopUp::OnBackBtnClick));
    return popup;
}

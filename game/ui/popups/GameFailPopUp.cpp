/*
 * Adds the losing sound, a retry button and a close button to the body shared through GoalPopUp.
 * Both ways out pop the popup before they call GameManager, while retry without a life to spend
 * leaves it open.
 */
#include "game/ui/popups/GameFailPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioPlayer.h"
#include "game/level/GameManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"

void GameFailPopUp::OnEnter() {
    GoalPopUp::OnEnter();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayGameFail();
}

void GameFailPopUp::OnGameStartBtnClick() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
    // NoLifeToSpend refreshes the lives before it answers, so the test does not rely on what the
    // no-life marker showed when the popup opened. This handler itself deducts nothing.
    if (!NoLifeToSpend()) {
        ui->PopUI();
        if (GameManager* game = GameManager::Instance()) game->GameFailToStart();
    } else if (ui->IsRegistered(UIType::LifeSupplement)) {
        // The fail popup is not popped here. GoalPopUp::OnResume updates the no-life marker once
        // the life popup closes, and the player then presses retry again.
        ui->ShowLifeSupplementPopup(1);
    } else {
        Log::Info("no life to spend: the popup stays");
    }
}

void GameFailPopUp::OnBackBtnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
    if (GameManager* game = GameManager::Instance()) game->GameInit();
}

GameFailPopUp* GameFailPopUp::Build(Scene& scene, Transform& canvas) {
    auto* popup = BuildBody<GameFailPopUp>(scene, canvas, "GameFailPopUp", "LEVEL FAILED");
    UIKit::TextButton(scene, "RetryBtn", *popup->bgTrans, {0.0f, -360.0f}, {560.0f, 170.0f}, "PLAY AGAIN",
                      UIKit::green, UIKit::Calls(popup, &GameFailPopUp::OnGameStartBtnClick));
    UIKit::CloseButton(scene, *popup->bgTrans, {410.0f, 500.0f},
                       UIKit::Calls(popup, &GameFailPopUp::OnBackBtnClick));
    return popup;
}

/*
 * Warns of what leaving a level costs and carries out the choice. OnEnter asks UIManager whether
 * this is a quit or a restart and GameManager what is at stake, then shows only the rows that
 * apply. The confirm button either closes the popup and calls the game, or opens the life popup
 * when a restart has no life to spend. The field fadeHide links the two ends: OnQuitBtnClick sets
 * it, OnExit picks its animation by it, and OnEnter clears it.
 */
#include "game/ui/popups/QuitConfirmPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/level/GameManager.h"
#include "game/progress/LifeCalculater.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/UIAnimation.h"

void QuitConfirmPopUp::OnEnter() {
    if (!isInit) Init();
    // The popup object is used again, and a flag left from an earlier confirmation would make a
    // plain back press fade instead of scale out.
    fadeHide = false;
    UIManager* ui = UIManager::Instance();
    quitType = ui ? ui->QuitType() : 0;
    if (btnText) btnText->SetText(quitType == 1 ? "Restart" : "Quit");
    GameManager* game = GameManager::Instance();
    // Without a game both values say that nothing is at stake, and both rows stay hidden.
    const int32_t g = game ? game->GetGoalStep() : 0;
    const bool r = game && game->NeedReduceLife();
    if (starText) starText->SetText("-" + std::to_string(g));
    if (lifeRowTrans) {
        // With 2 goal steps the life row sits at 110 above the star row at -30, which reads "-2".
        // With none the star row is hidden and the life row drops to 30.
        lifeRowTrans->gameObject().SetActive(r);
        // Alone, the life row sits in the middle of the space the two rows share.
        lifeRowTrans->SetLocalPosition({0.0f, g > 0 ? 110.0f : 30.0f, 0.0f});
    }
    if (starRowTrans) starRowTrans->gameObject().SetActive(g > 0);
    // This line is a child of the star row, so it shows only when stars and a life are both lost.
    if (andLifeTrans) andLifeTrans->gameObject().SetActive(r);
    if (_canvasGroup) UIAnimation::PopUpScaleShow(*_canvasGroup, bgTrans);
    UIBase::OnEnter();
}

void QuitConfirmPopUp::OnExit() {
    if (!_canvasGroup) {
        UIBase::OnExit();
        return;
    }
    WeakRef<QuitConfirmPopUp> self(this);
    // Both animations end in this callback. It names UIBase because the virtual OnExit would start
    // another animation.
    auto done = [self] {
        if (auto* p = self.Get()) p->UIBase::OnExit();
    };
    // Handing over to the home screen or a new attempt, the popup stays up until it is covered.
    if (fadeHide)
        UIAnimation::FadeHide(*_canvasGroup, done, 0.1f);
    else
        UIAnimation::PopUpScaleHide(*_canvasGroup, bgTrans, done);
}

void QuitConfirmPopUp::OnBackBtnClick() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
}

void QuitConfirmPopUp::OnQuitBtnClick() {
    Log::Info("QuitAction type: {}", quitType);
    UIManager* ui = UIManager::Instance();
    GameManager* game = GameManager::Instance();
    // Only a restart asks for a life, since it begins a new attempt; a quit goes through with none
    // left. In this branch nothing is popped and fadeHide stays false.
    if (quitType == 1 && !LifeCalculater::CanReduceLife()) {
        // The popup waits beneath the life popup, and a later back press scales it out as usual.
        if (ui) ui->ShowLifeSupplementPopup(2);
    } else {
        // Must be set before PopUI, because OnExit reads it when the popup leaves.
        fadeHide = true;
        // Popped before the game is called, so that PopUI meets this popup on top and not a screen
        // the restart or quit might open.
        if (ui) ui->PopUI();
        if (game) {
            // Type 1 restarts; any other value quits, just as OnEnter labels the button.
            if (quitType == 1)
                game->GameRestart();
            else
                game->GameQuitInit();
        }
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

QuitConfirmPopUp* QuitConfirmPopUp::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "QuitConfirmPopUp", canvas, 0.7f);
    auto* popup = root->gameObject().AddComponent<QuitConfirmPopUp>();
    Image* bg =
        UIKit::PopupCard(scene, root->transform(), {0.0f, 40.0f}, {900.0f, 900.0f}, "ARE YOU SURE?", 70.0f);
    Transform& b = bg->gameObject().transform();
    popup->bgTrans = &b;

    RectTransform* inner = UIKit::Element(scene, "Inner", b, {0.0f, 60.0f}, {900.0f, 400.0f});
    popup->innerTrans = &inner->transform();
    // The life row and the star row are siblings in here, so OnEnter can hide either one without
    // touching the other.
    RectTransform* rows = UIKit::Element(scene, "Rows", inner->transform(), {0.0f, 0.0f}, {900.0f, 400.0f});
    popup->lifeRowTrans = &UIKit::Label(scene, "LifeRow", rows->transform(), {0.0f, 110.0f}, {800.0f, 90.0f},
                                        "You will lose a life!", 52.0f, UIKit::red)
                               ->gameObject()
                               .transform();
    RectTransform* starRow =
        UIKit::Element(scene, "StarRow", rows->transform(), {0.0f, -30.0f}, {800.0f, 90.0f});
    popup->starRowTrans = &starRow->transform();
    UIKit::Label(scene, "Lose", starRow->transform(), {-200.0f, 0.0f}, {300.0f, 90.0f}, "Stars", 50.0f);
    popup->starText = UIKit::Label(scene, "StarText", starRow->transform(), {60.0f, 0.0f}, {200.0f, 90.0f},
                                   "-0", 56.0f, UIKit::gold);
    UIKit::Label(scene, "Star", starRow->transform(), {200.0f, 0.0f}, {90.0f, 90.0f}, "\u2605", 70.0f,
                 UIKit::gold);
    // Hung on the star row and not on the rows' parent, so hiding the stars hides it too.
    popup->andLifeTrans = &UIKit::Label(scene, "AndLife", starRow->transform(), {0.0f, -70.0f},
                                        {800.0f, 60.0f}, "and the life of this try", 36.0f)
                               ->gameObject()
                               .transform();

    Button* confirm = UIKit::TextButton(scene, "QuitBtn", b, {0.0f, -260.0f}, {520.0f, 150.0f}, "Quit",
                                        UIKit::red, UIKit::Calls(popup, &QuitConfirmPopUp::OnQuitBtnClick));
    // Kept because "Quit" is only the first text; OnEnter writes the label anew for each opening.
    popup->btnText = UIKit::ButtonLabel(*confirm);
    UIKit::CloseButton(scene, b, {410.0f, 420.0f}, UIKit::Calls(popup, &QuitConfirmPopUp::OnBackBtnClick));
    return popup;
}

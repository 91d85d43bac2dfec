/*
 * Announces a new star event and keeps its remaining time current while the popup is open.
 * Entering writes the time once, subscribes to the shared countdown and plays the show animation;
 * each tick then arrives in OnStarEventTime, which rewrites the label. Exiting unsubscribes first
 * and only then starts the hide animation, whose end runs the base exit. The listening flag ties
 * the two halves together.
 */
#include "game/ui/popups/StarEventStartPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/progress/RewardTimeManager.h"
#include "game/progress/TimeConvert.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/UIAnimation.h"

void StarEventStartPopUp::OnEnter() {
    if (!isInit) Init();
    // Without the countdown the stored end still gives the time once.
    OnStarEventTime(RewardTimeManager::GetStarEventRest());
    // The flag prevents a second subscription if the popup is entered again before it exits. With
    // no timer manager it stays false, so a later entry tries again.
    if (RewardTimeManager* timers = RewardTimeManager::Instance(); timers && !listening) {
        timers->PlusStarEventTimer(RewardTimeManager::Action(this, &StarEventStartPopUp::OnStarEventTime));
        listening = true;
    }
    if (_canvasGroup) UIAnimation::PopUpScaleShow(*_canvasGroup, bgTrans);
    UIBase::OnEnter();
}

void StarEventStartPopUp::OnExit() {
    // Unsubscribing comes before the animation, so the label keeps its last value while the popup
    // shrinks. The action is made from the same object and method as in OnEnter, since it has to
    // name the listener that was added.
    if (listening) {
        if (RewardTimeManager* timers = RewardTimeManager::Instance())
            timers->MinusStarEventTimer(
                RewardTimeManager::Action(this, &StarEventStartPopUp::OnStarEventTime));
        // Cleared even when the manager is already gone, so the next entry can subscribe afresh.
        listening = false;
    }
    if (!_canvasGroup) {
        UIBase::OnExit();
        return;
    }
    WeakRef<StarEventStartPopUp> self(this);
    // The base exit is put off until the popup has faded, and is dropped if the popup was
    // destroyed by then.
    UIAnimation::PopUpScaleHide(*_canvasGroup, bgTrans, [self] {
        if (auto* p = self.Get()) p->UIBase::OnExit();
    });
}

void StarEventStartPopUp::OnStarEventTime(int32_t seconds) {
    if (timeText) timeText->SetText(TimeConvert::ToString(seconds));
}

void StarEventStartPopUp::OnBackBtnClick() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
}

StarEventStartPopUp* StarEventStartPopUp::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "StarEventStartPopUp", canvas, 0.7f);
    auto* popup = root->gameObject().AddComponent<StarEventStartPopUp>();
    Image* bg =
        UIKit::PopupCard(scene, root->transform(), {0.0f, 40.0f}, {900.0f, 860.0f}, "NEW STAR EVENT", 70.0f);
    Transform& b = bg->gameObject().transform();
    popup->bgTrans = &b;

    RectTransform* badge = UIKit::Element(scene, "Badge", b, {0.0f, 120.0f}, {240.0f, 240.0f});
    auto* badgeImg = badge->gameObject().AddComponent<Image>();
    badgeImg->sprite = Shapes::Circle(128);
    badgeImg->color = UIKit::orange;
    badgeImg->raycastTarget = false;
    UIKit::Label(scene, "Star", badge->transform(), {0.0f, 0.0f}, {240.0f, 240.0f}, "\u2605", 170.0f,
                 UIKit::gold);
    UIKit::Label(scene, "Text", b, {0.0f, -60.0f}, {800.0f, 120.0f},
                 "Win levels, collect stars and earn rewards!", 42.0f);
    Image* clock =
        UIKit::Panel(scene, "Clock", b, {0.0f, -180.0f}, {420.0f, 90.0f}, Colors::Hex(0x0B1224), 45);
    clock->raycastTarget = false;
    // The text given here is only a filler, as OnEnter replaces it before the show animation
    // begins.
    popup->timeText = UIKit::Label(scene, "TimeText", clock->gameObject().transform(), {0.0f, 0.0f},
                                   {420.0f, 90.0f}, "3d 0h", 52.0f, UIKit::gold);
    // The large button and the close button share one handler: both just dismiss the news.
    UIKit::TextButton(scene, "OkBtn", b, {0.0f, -320.0f}, {480.0f, 150.0f}, "GO!", UIKit::green,
                      UIKit::Calls(popup, &StarEventStartPopUp::OnBackBtnClick));
    UIKit::CloseButton(scene, b, {410.0f, 400.0f}, UIKit::Calls(popup, &StarEventStartPopUp::OnBackBtnClick));
    return popup;
}

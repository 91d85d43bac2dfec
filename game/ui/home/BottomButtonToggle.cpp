/*
 * Turns the button's press state into single hops of the icon. Update compares the button with
 * isDownStatus and calls hop only when the two differ, so one tween starts per press and one per
 * release. SetIsOn is independent of this and changes only the label.
 */
#include "game/ui/home/BottomButtonToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void BottomButtonToggle::Awake() {
    if (!button) button = GetComponent<Button>();
}

void BottomButtonToggle::OnEnable() {
    isDownStatus = false;
    if (!jumpTrans) return;
    Tween::KillTarget(jumpTrans);
    jumpTrans->SetLocalPosition({0.0f, restY, 0.0f});
}

void BottomButtonToggle::Update() {
    if (!button) return;
    const bool held = button->isPressed() && button->IsInteractable();
    if (held && !isDownStatus) {
        isDownStatus = true;
        hop(upY);
    } else if (!held && isDownStatus) {
        isDownStatus = false;
        hop(restY);
    }
}

void BottomButtonToggle::hop(float y) {
    if (!jumpTrans) return;
    // A release can come before the upward hop has ended, and two tweens would then write the same
    // y.
    Tween::KillTarget(jumpTrans);
    Tween::LocalMoveY(*jumpTrans, y, duration).SetEase(Ease::OutQuad);
}

void BottomButtonToggle::SetIsOn(bool on) {
    isOn = on;
    if (nameText) nameText->color = on ? Colors::white : noSelectColor;
}

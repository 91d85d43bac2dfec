/*
 * Polls the button's pressed state each frame and turns its changes into two scale tweens.
 * isDownStatus remembers the last state acted on, so each press or release starts one tween only.
 */
#include "game/ui/CustomUIButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

void CustomUIButtonAnimation::Awake() {
    button = GetComponent<Button>();
    // scaleTrans has to be set before Awake runs; setting it later does not switch the component
    // back on.
    if (!scaleTrans) SetEnabled(false);
}

void CustomUIButtonAnimation::OnEnable() {
    isDownStatus = false;
    if (enableFixScale && scaleTrans) {
        // A tween still running would overwrite the snapped scale on its next step.
        Tween::KillTarget(scaleTrans);
        scaleTrans->SetLocalScale(glm::vec3(normalScale));
    }
}

void CustomUIButtonAnimation::Update() {
    if (!button) return;
    bool held = button->isPressed();
    if (held && !isDownStatus)
        OnPointerDown();
    else if (!held && isDownStatus)
        OnPointerUp();
}

void CustomUIButtonAnimation::OnPointerDown() {
    // A press on a button that is not interactable leaves isDownStatus false, so no release tween
    // follows.
    if (isDownStatus || !scaleTrans || (button && !button->IsInteractable())) return;
    isDownStatus = true;
    Tween::KillTarget(scaleTrans);
    Tween::Scale(*scaleTrans, downScale, duration).SetEase(Ease::OutCirc);
}

void CustomUIButtonAnimation::OnPointerUp() {
    if (!isDownStatus || !scaleTrans) return;
    isDownStatus = false;
    Tween::KillTarget(scaleTrans);
    Tween::Scale(*scaleTrans, normalScale, duration);
}

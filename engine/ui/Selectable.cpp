/*
 * Tints a graphic to show whether a widget is normal, pressed or disabled, and writes the tint
 * anew in LateUpdate so that a change to the interactable switch shows without a further call.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Cleared so that the widget does not come back looking pressed when it is enabled again.
    pressed = false;
    applyLook();
}

void Selectable::LateUpdate() { applyLook(); }

bool Selectable::IsInteractable() const {
    return interactable && EventSystem::GroupsAllowInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed = true;
    applyLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    applyLook();
}

void Selectable::applyLook() {
    if (!targetGraphic) return;
    targetGraphic->tint = !IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor;
}

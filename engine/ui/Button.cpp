/*
 * Sends pointer clicks and presses from code through one gate before onClick.
 */
#include "engine/ui/Button.h"

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

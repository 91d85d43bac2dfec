/*
 * Keeps a button's interactable switch and its grey look in step by setting both in one place,
 * SetInteractable.
 */
#include "game/ui/GreyButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void GreyButton::Awake() { button = GetComponent<Button>(); }

void GreyButton::OnEnable() {
    // Looks the button up again in case it was not found earlier.
    if (!button) button = GetComponent<Button>();
    // Writes the current state back to itself, which repaints the pictures and labels to match.
    SetInteractable(Interactable());
}

bool GreyButton::Interactable() const { return button && button->interactable; }

void GreyButton::SetInteractable(bool on) {
    if (button) button->interactable = on;
    // The parameter runs opposite to its name: 1 is the normal look and 0 the grey one.
    for (Image* image : greyImages)
        if (image) image->OwnMaterial().SetFloat("_Grey", on ? 1.0f : 0.0f);
    for (Text* text : greyTexts)
        if (text) text->color = on ? Colors::white : greyColor;
}

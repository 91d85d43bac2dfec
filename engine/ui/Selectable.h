// Base of the widgets the player presses (buttons, toggles, sliders): the interactable switch
// (also off when a CanvasGroup above says so) and the colour look of the target graphic when
// normal, pressed and disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerHandlers.h"

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    /// Tinted for the pressed and disabled looks; the graphic on the same object by default.
    Graphic* targetGraphic = nullptr;
    Color normalColor = Colors::white;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Interactable and not locked by a CanvasGroup above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    /// Writes the current look to the target graphic.
    void applyLook();
    bool pressed = false;
};

// A pressable element: clicks (press and release over it, without a drag) call onClick while it
// is interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    /// Clicks from code (tutorials, tests): the same checks as a pointer click.
    void Press();
};

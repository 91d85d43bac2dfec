// A finger's tap on an element, through the pointer: pressed and released at its centre, one frame
// each, so the event system routes it as a player's tap would be.
#pragma once

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

inline void TapOn(Application& app, const RectTransform& rect) {
    const Rect r = rect.canvasRect();
    const glm::vec2 p = rect.canvas()->CanvasToScreen(r.center());
    Input::Press(p);
    app.Frame();
    Input::Release(p);
    app.Frame();
}

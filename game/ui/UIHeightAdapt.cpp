/*
 * Scales the object by the root canvas's height over 1920, so 2400 gives 1.25.
 */
#include "game/ui/UIHeightAdapt.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void UIHeightAdapt::OnEnable() {
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!canvas) return;
    float k = canvas->rootCanvas()->size().y / 1920.0f;
    transform().SetLocalScale({k, k, k});
}

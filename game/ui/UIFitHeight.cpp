/*
 * Scales the object by its parent's height over designHeight, clamped to 0.05 to 1: a parent 785
 * high gives 785 / 1570 = 0.5.
 */
#include "game/ui/UIFitHeight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UIFitHeight::fit() {
    Transform* parent = transform().parent();
    RectTransform* area = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!area || designHeight <= 0.0f) return;
    const float k = std::clamp(area->rect().height / designHeight, 0.05f, 1.0f);
    if (transform().localScale().x != k) transform().SetLocalScale({k, k, 1.0f});
}

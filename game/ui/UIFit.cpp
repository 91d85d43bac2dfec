/*
 * Shrinks the object to fit its parent's rect: the tighter axis sets one scale, kept within 0.05
 * to 1, so 900 units for a 1000-unit design give 0.9.
 */
#include "game/ui/UIFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UIFit::fit() {
    Transform* parent = transform().parent();
    RectTransform* area = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!area) return;
    float k = 1.0f;
    if (designWidth > 0.0f) k = std::min(k, area->rect().width / designWidth);
    if (designHeight > 0.0f) k = std::min(k, area->rect().height / designHeight);
    k = std::max(k, 0.05f);
    if (transform().localScale().x != k) transform().SetLocalScale({k, k, 1.0f});
}

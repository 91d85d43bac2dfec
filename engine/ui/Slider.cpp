/*
 * Keeps one value and shows it through the anchors of two optional rectangles. A press or drag
 * becomes a share of the track's length, then a value, and ends in set, which limits and rounds
 * it, updates the rectangles and reports a change if asked to.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

// Fits the value to the limits as they are now, without raising the event.
void Slider::OnEnable() {
    set(current, false);
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((current - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::set(float v, bool notify) {
    // Sorted because minValue may lie above maxValue, and std::clamp needs its bounds in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != current;
    current = v;
    updateVisuals();
    if (changed && notify) onValueChanged.Invoke(current);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (fillRect) {
        // At a share of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the other axis
        // keeps its full span.
        glm::vec2 lo{0.0f}, hi{1.0f};
        if (reverse)
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        fillRect->anchorMin = lo;
        fillRect->anchorMax = hi;
    }
    if (handleRect) {
        float at = reverse ? 1.0f - t : t;
        handleRect->anchorMin[axis] = at;
        handleRect->anchorMax[axis] = at;
    }
}

void Slider::followPointer(glm::vec2 screen) {
    // The handle's anchors are fractions of its parent, so measuring the pointer there makes the
    // handle follow it.
    RectTransform* area = handleRect && handleRect->parentRect() ? handleRect->parentRect()
                          : fillRect && fillRect->parentRect()   ? fillRect->parentRect()
                                                                 : gameObject().GetComponent<RectTransform>();
    glm::vec2 local;
    if (!area || !area->ScreenPointToLocal(screen, local)) return;
    Rect r = area->rect();
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    float span = axis == 0 ? r.width : r.height;
    if (span <= 0) return;
    float t = std::clamp((local[axis] - r.min()[axis]) / span, 0.0f, 1.0f);
    // Reversed directions count from the far end: a pointer at 0.25 of the span means 0.75.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) followPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) followPointer(e.position);
}

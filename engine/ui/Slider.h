// A value between minValue and maxValue set by pressing and dragging along the slider: the fill
// rectangle stretches to the value and the handle sits at it. onValueChanged reports changes
// (not SetValueWithoutNotify).
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    /// Stretched from the start to the value (anchors), optional.
    RectTransform* fillRect = nullptr;
    /// Placed at the value (anchors), optional; the press area is its parent's rectangle.
    RectTransform* handleRect = nullptr;
    UIEvent<float> onValueChanged;

    void OnEnable() override;

    float value() const { return current; }
    void SetValue(float v) { set(v, true); }
    void SetValueWithoutNotify(float v) { set(v, false); }
    /// The value as 0 to 1 between the ends.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    void followPointer(glm::vec2 screen);
    float current = 0.0f;
};

// The hit-point control: a disc showing the cue ball's face with a marker that the player drags,
// or taps to a spot; the point (unit disc, (0, 0) the centre) goes out on the hit-point channel to
// the cue controller. A tap well outside the disc closes the hit-point panel (the control's
// grandparent). The in-game display calls ResetPoint whenever it shows the shot controls.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class RectTransform;
class Vector3EventChannelSO;

class DragHitPoint : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler {
public:
    Vector3EventChannelSO* cuePointChangeSO = nullptr;
    /// The marker's rest position, layout units.
    glm::vec2 bias{0.0f, 20.0f};
    /// Radius of the control, layout units.
    float range = 310.0f;
    /// Optional small copy of the marker (the panel's button), placed at point x mirrorRange.
    RectTransform* pointMirror = nullptr;
    float mirrorRange = 0.0f;

    void Awake() override { Init(); }
    /// Finds the marker (the first child).
    void Init();
    /// Centres the marker and announces the current point.
    void ResetPoint();
    /// Sets point and marker without announcing.
    void SetPoint(glm::vec2 p);
    glm::vec2 GetPoint() const { return point; }
    RectTransform* Marker() const { return cueTrans; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    /// Taken here so that a tap on the control never reaches the panel behind it.
    void OnPointerClick(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void announce();
    float pixelsPerUnit() const;

    RectTransform* cueTrans = nullptr;
    glm::vec2 point{0.0f};
    bool isClick = false;
};

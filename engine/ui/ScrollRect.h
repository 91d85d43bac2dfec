// A scroll view: dragging moves the content inside the viewport, the content keeps gliding after
// release (inertia) and is held inside (Clamped) or pulled back into (Elastic) the viewport's
// bounds. normalizedPosition is 0 at the left/bottom end and 1 at the right/top end.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerDownHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    /// The visible window; this object's rectangle when null.
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the elastic pull-back takes, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Canvas units the content moves per wheel turn.
    float scrollSensitivity = 60.0f;
    /// Content velocity, canvas units per second.
    glm::vec2 velocity{0.0f};
    UIEvent<glm::vec2> onValueChanged;

    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool isDragging() const { return dragging; }

private:
    RectTransform* view() const;
    /// The content's rectangle in the viewport's space, grown to the viewport where smaller.
    Rect contentBounds() const;
    /// How far the content must move to sit inside the viewport after moving by `delta`.
    glm::vec2 calculateOffset(glm::vec2 delta) const;
    void setContentPosition(glm::vec2 p);

    bool dragging = false;
    glm::vec2 pointerStart{0.0f};
    glm::vec2 contentStart{0.0f};
    glm::vec2 prevPosition{0.0f};
    bool hasPrev = false;
};

// What a component implements to take pointer events from the event system (and the mouse
// wheel, on the desktop). A component may
// implement any of them; an event goes to the first object, from the one hit upwards, that has
// a handler for its kind. Positions are screen pixels from the bottom left.
#pragma once

#include <glm/glm.hpp>

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    /// Movement since the last event of this press, pixels.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    /// The object first hit by the press, and the handlers it reached.
    GameObject* pointerCurrentRaycast = nullptr;
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    /// Mouse wheel turns this frame (positive: away from the user).
    float scrollDelta = 0.0f;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Turns the pointer (engine/app Input, pointer 0) into interface events: down, up, click, begin
// drag, drag and end drag, each sent to the topmost element under the pointer that takes it (see
// PointerHandlers.h). Canvases are hit from the highest sortingOrder down, elements from the last
// drawn back; a graphic hits when it is a raycast target, its groups block the pointer and no
// mask clips it. A graphic's hit area may be larger than its picture (Graphic::minHitSize); a
// point that only such a margin reaches goes to the control whose picture lies nearest, among
// those above the first picture the point lands on, so neighbouring margins never take a touch
// from the control under the finger. A frame system: install one per application (Presentation
// does).
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

class GameObject;
class Graphic;

class EventSystem : public FrameSystem {
public:
    EventSystem();
    ~EventSystem() override;

    /// The installed event system, or null.
    static EventSystem* current() { return instance; }

    /// Pixels the pointer travels before a press becomes a drag.
    float dragThreshold = 10.0f;
    /// Off: no events are sent.
    bool sendNavigationEvents = true;

    void Update(float dt) override;
    int Order() const override { return -100; }

    struct Hit {
        Graphic* graphic;
        /// The hit graphic's groups allow widgets to react.
        bool interactable;
        /// Canvas units from the point to the graphic's picture: 0 on it, more in its margin.
        float margin = 0.0f;
    };
    /// Graphics under a screen point, topmost first; where the topmost is reached only by its
    /// margin, the control nearest the point comes first.
    std::vector<Hit> RaycastAll(glm::vec2 screen) const;
    /// Whether the pointer is over an interface element now.
    bool IsPointerOverGameObject() const;
    static bool IsPointerOverUI(glm::vec2 screen);

    /// Whether the object's groups allow widgets under it to react.
    static bool GroupsAllowInteraction(GameObject& object);
    bool isDragging() const { return pressed && data.dragging; }

private:
    void press(glm::vec2 p);
    void release(glm::vec2 p);
    void move(glm::vec2 p);
    PointerEventData data;
    WeakRef<GameObject> pressTarget, clickTarget, dragTarget;
    bool pressed = false;
    glm::vec2 lastPosition{0.0f};
    static inline EventSystem* instance = nullptr;
};

/// The first object from `start` upwards with a component of handler type H, and that component.
template <typename H>
H* FindHandler(GameObject* start, GameObject** owner = nullptr);

/*
 * Turns mouse input into pointer, drag and scroll calls on interface elements. RaycastAll lists
 * the graphics under a point, topmost first unless a nearer one is moved up, and FindHandler
 * climbs from the first hit to the nearest object with a component that takes the event. press
 * picks the press, click and drag targets once and stores them beside the event data; move and
 * release work from those, so a drag stays with its element wherever the pointer goes. release
 * clears the targets for the next press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// Climbs from `start` through its parents, so a press on a label inside a button finds the button.
// A null `start` skips the loop and gives null, which lets callers pass an empty hit straight in.
template <typename H>
H* FindHandler(GameObject* start, GameObject** owner) {
    for (GameObject* go = start; go;
         go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
        if (!go->activeInHierarchy()) continue;
        for (auto& c : go->Components()) {
            if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (owner) *owner = go;
                return h;
            }
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

// The template body lives here, so other files can link only against the handler types listed.
template IPointerDownHandler* FindHandler<IPointerDownHandler>(GameObject*, GameObject**);
template IPointerUpHandler* FindHandler<IPointerUpHandler>(GameObject*, GameObject**);
template IPointerClickHandler* FindHandler<IPointerClickHandler>(GameObject*, GameObject**);
template IBeginDragHandler* FindHandler<IBeginDragHandler>(GameObject*, GameObject**);
template IDragHandler* FindHandler<IDragHandler>(GameObject*, GameObject**);
template IEndDragHandler* FindHandler<IEndDragHandler>(GameObject*, GameObject**);
template IScrollHandler* FindHandler<IScrollHandler>(GameObject*, GameObject**);

EventSystem::EventSystem() {
    if (!instance) instance = this;
}

EventSystem::~EventSystem() {
    if (instance == this) instance = nullptr;
}

namespace {

// Canvas units from `p` to the picture of a graphic placed by `matrix`, measured in its own space
// and scaled back by the matrix's x and y stretch.
float marginTo(const Graphic& g, const glm::mat4& matrix, glm::vec2 local) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return 0.0f;
    const Rect r = rt->rect();
    // Each axis is zero inside the rectangle. For a rectangle from 0 to 100 and a point at (103,
    // 104) this gives (3, 4): a margin of 5 unstretched, or 10 at a stretch of 2 on both axes.
    const glm::vec2 out = glm::max(glm::max(r.min() - local, local - r.max()), glm::vec2(0.0f));
    const glm::vec2 stretch{glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1]))};
    return glm::length(out * stretch);
}

bool leadsToHandler(Graphic& g) {
    GameObject* go = &g.gameObject();
    return FindHandler<IPointerDownHandler>(go) || FindHandler<IPointerClickHandler>(go) ||
           FindHandler<IDragHandler>(go);
}

// The hits above the first one on a picture compete with it by their distance to the point; only
// graphics that lead to a handler take part, so a backdrop under a control's margin keeps no touch.
void nearestFirst(std::vector<EventSystem::Hit>& hits) {
    if (hits.empty() || hits.front().margin <= 0.0f) return;
    size_t best = hits.size();
    for (size_t i = 0; i < hits.size(); ++i) {
        // The strict comparison leaves ties with the upper graphic. Margins 12, 4 and 0, all with
        // handlers, pick the third; if the third has none, the 4 wins.
        if (leadsToHandler(*hits[i].graphic) && (best == hits.size() || hits[i].margin < hits[best].margin))
            best = i;
        // The first direct hit ends the contest, so graphics beneath it cannot win.
        if (hits[i].margin <= 0.0f) break;
    }
    if (best < hits.size() && best > 0)
        std::rotate(hits.begin(), hits.begin() + long(best), hits.begin() + long(best) + 1);
}

}  // namespace

std::vector<EventSystem::Hit> EventSystem::RaycastAll(glm::vec2 screen) const {
    std::vector<Hit> hits;
    auto canvases = Canvas::RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        glm::vec2 p = canvas->ScreenToCanvas(screen);
        std::vector<Hit> inCanvas;
        canvas->Walk([&](Graphic& g, const UIWalkState& st) {
            if (!g.raycastTarget || !st.blocksRaycasts) return;
            if (st.clipped && !st.clip.Contains(p)) return;
            // The inverse matrix takes the point into the graphic's own space, so a turned or
            // scaled element is tested upright.
            glm::vec2 local = glm::vec2(glm::inverse(st.matrix) * glm::vec4(p, 0, 1));
            if (g.HitsLocal(local)) inCanvas.push_back({&g, st.interactable, marginTo(g, st.matrix, local)});
        });
        // Walk goes in drawing order, so reversing puts the graphic drawn last, on top, first.
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    nearestFirst(hits);
    return hits;
}

bool EventSystem::IsPointerOverGameObject() const { return !RaycastAll(Input::mousePosition()).empty(); }

bool EventSystem::IsPointerOverUI(glm::vec2 screen) {
    return instance ? !instance->RaycastAll(screen).empty() : false;
}

// Climbs from the object outwards: a locked group refuses at once, while one that ignores its
// parents ends the climb, so locks further out no longer count.
bool EventSystem::GroupsAllowInteraction(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void EventSystem::Update(float) {
    if (!sendNavigationEvents) return;
    glm::vec2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) press(p);
    if (pressed && Input::GetMouseButton(0)) move(p);
    if (Input::GetMouseButtonUp(0) && pressed) {
        // Moving first lets travel in the last frame cross the drag threshold, which then rules
        // out a click.
        move(p);
        release(p);
    }
    if (float wheel = Input::mouseScrollDelta(); wheel != 0.0f) {
        auto hits = RaycastAll(p);
        GameObject* hit = hits.empty() ? nullptr : &hits.front().graphic->gameObject();
        if (auto* h = FindHandler<IScrollHandler>(hit)) {
            PointerEventData e;
            e.position = p;
            e.scrollDelta = wheel;
            e.pointerCurrentRaycast = hit;
            h->OnScroll(e);
        }
    }
}

void EventSystem::press(glm::vec2 p) {
    data = PointerEventData{};
    data.position = data.pressPosition = p;
    lastPosition = p;
    pressed = true;
    auto hits = RaycastAll(p);
    GameObject* hit = hits.empty() ? nullptr : &hits.front().graphic->gameObject();
    data.pointerCurrentRaycast = hit;
    GameObject* owner = nullptr;
    IPointerDownHandler* down = FindHandler<IPointerDownHandler>(hit, &owner);
    GameObject* clickOwner = nullptr;
    FindHandler<IPointerClickHandler>(hit, &clickOwner);
    // The press belongs to the down handler, or else to the click handler.
    pressTarget = owner ? owner : clickOwner;
    clickTarget = clickOwner;
    GameObject* dragOwner = nullptr;
    FindHandler<IDragHandler>(hit, &dragOwner);
    dragTarget = dragOwner;
    data.pointerPress = pressTarget.Get();
    data.pointerDrag = dragTarget.Get();
    // Called last, so the handler gets event data with the press and drag targets filled in.
    if (down) down->OnPointerDown(data);
}

void EventSystem::move(glm::vec2 p) {
    data.delta = p - lastPosition;
    data.position = p;
    lastPosition = p;
    GameObject* drag = dragTarget.Get();
    if (!drag) return;
    // With a threshold of 10, two steps of 6 in one line start the drag on the second, with a
    // delta of 12.
    if (!data.dragging && glm::length(p - data.pressPosition) >= dragThreshold) {
        data.dragging = true;
        // The travel so far counts as the first drag delta.
        data.delta = p - data.pressPosition;
        if (auto* begin = FindHandler<IBeginDragHandler>(drag)) begin->OnBeginDrag(data);
        // The begin callback may have removed the target, so it is asked for again.
        if (!dragTarget.Get()) return;
        if (auto* d = FindHandler<IDragHandler>(drag)) d->OnDrag(data);
        return;
    }
    if (data.dragging && data.delta != glm::vec2(0.0f))
        if (auto* d = FindHandler<IDragHandler>(drag)) d->OnDrag(data);
}

void EventSystem::release(glm::vec2 p) {
    data.position = p;
    pressed = false;
    // Up comes before the click and the end of the drag, and `dragging` is cleared only after them
    // because both tests read it.
    if (GameObject* target = pressTarget.Get())
        if (auto* up = FindHandler<IPointerUpHandler>(target)) up->OnPointerUp(data);
    // A click needs the release over the element that took the press, and no drag on the way.
    if (GameObject* click = clickTarget.Get(); click && !data.dragging) {
        // A fresh raycast finds what lies under the pointer now, as the up handler may have
        // changed the tree.
        auto hits = RaycastAll(p);
        GameObject* hit = hits.empty() ? nullptr : &hits.front().graphic->gameObject();
        GameObject* clickOwner = nullptr;
        IPointerClickHandler* handler = FindHandler<IPointerClickHandler>(hit, &clickOwner);
        if (handler && clickOwner == click) handler->OnPointerClick(data);
    }
    if (data.dragging)
        if (GameObject* drag = dragTarget.Get())
            if (auto* end = FindHandler<IEndDragHandler>(drag)) end->OnEndDrag(data);
    data.dragging = false;
    pressTarget.Reset();
    clickTarget.Reset();
    dragTarget.Reset();
}

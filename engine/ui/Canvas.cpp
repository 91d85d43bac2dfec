/*
 * Keeps a shared list of enabled canvases, converts between screen pixels and canvas units, and
 * walks the element tree. OnEnable adds a canvas to the list and OnDisable or OnDestroy removes
 * it; RootCanvases filters and sorts that list on each call. Walk carries a UIWalkState down from
 * its canvas, so each graphic is visited with the matrix, group switches and clip gathered on the
 * way to it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

void Canvas::Awake() { EnsureRect(gameObject()); }

void Canvas::OnEnable() {
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Canvas::OnDisable() { std::erase(live, this); }
void Canvas::OnDestroy() { std::erase(live, this); }

float Canvas::scaleFactor() const {
    float sw = float(std::max(1, Screen::width())), sh = float(std::max(1, Screen::height()));
    float lw = std::log2(sw / referenceResolution.x), lh = std::log2(sh / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(float(Screen::width()), float(Screen::height())) / scaleFactor();
}

glm::vec2 Canvas::WorldToCanvas(const Camera& camera, const glm::vec3& world) const {
    return ScreenToCanvas(glm::vec2(camera.WorldToScreenPoint(world)));
}

glm::vec3 Canvas::CanvasToWorld(const Camera& camera, glm::vec2 canvas, float distance) const {
    return camera.ScreenToWorldPoint(glm::vec3(CanvasToScreen(canvas), distance));
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    // Climbs to the very top instead of stopping at the first canvas found, so nested canvases
    // resolve to the outermost.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>()) top = c;
    return top;
}

RectTransform* Canvas::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

namespace {
Rect intersect(const Rect& a, const Rect& b) {
    glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    // Rectangles that do not meet give a zero size rather than a negative one.
    return Rect::MinMax(lo, glm::max(lo, hi));
}

// The state is passed by value, so what one branch adds never reaches its siblings.
void walkObject(GameObject& go, UIWalkState state, bool root,
                const std::function<void(Graphic&, const UIWalkState&)>& visit) {
    if (!go.activeInHierarchy()) return;
    auto* rt = go.GetComponent<RectTransform>();
    // The root's own placement is left out, which makes its space the canvas space.
    if (!root && rt) state.matrix = state.matrix * rt->localToParent();
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) {
            state.alpha = g->alpha;
            state.interactable = g->interactable;
            state.blocksRaycasts = g->blocksRaycasts;
        } else {
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
    }
    // Runs before the visit, so a mask also clips the graphics on its own object. A turned mask
    // clips to the upright box around its four corners.
    if (auto* mask = go.GetComponent<RectMask>(); mask && mask->enabled() && rt) {
        Rect r = rt->rect();
        glm::vec2 c[4] = {glm::vec2(state.matrix * glm::vec4(r.x, r.y, 0, 1)),
                          glm::vec2(state.matrix * glm::vec4(r.x + r.width, r.y + r.height, 0, 1)),
                          glm::vec2(state.matrix * glm::vec4(r.x, r.y + r.height, 0, 1)),
                          glm::vec2(state.matrix * glm::vec4(r.x + r.width, r.y, 0, 1))};
        Rect box = Rect::MinMax(glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])),
                                glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3])));
        state.clip = state.clipped ? intersect(state.clip, box) : box;
        state.clipped = true;
    }
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled()) visit(*g, state);
    // Children may be added by callbacks during the walk; iterate over a copy.
    auto children = go.transform().Children();
    for (Transform* child : children) walkObject(child->gameObject(), state, false, visit);
}
}  // namespace

void Canvas::Walk(const std::function<void(Graphic&, const UIWalkState&)>& visit) const {
    walkObject(gameObject(), UIWalkState{}, true, visit);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : live)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Stable, so canvases of equal order stay in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

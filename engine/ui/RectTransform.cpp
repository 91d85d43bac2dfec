/*
 * Derives rectangles and matrices from the anchors, pivot, sizeDelta and the Transform. Nothing
 * derived is stored: each query climbs the parents again, so a change above shows at once and the
 * cost grows with depth. The climb ends at the root canvas, whose rectangle starts at (0, 0)
 * instead of being centred on a pivot. localToCanvas chains the localToParent steps, and the
 * corners, canvas positions and pointer tests are built on it.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()); }

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    glm::vec3 lp = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, lp.z});
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Taken before sizeDelta changes, since offsetMin reads it. The upper-right corner stays put:
    // with size 100, pivot 0.5 and position 0, moving the minimum from -50 to -30 gives size 80
    // and position 10, so the maximum remains 50.
    glm::vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + offset * (glm::vec2(1.0f) - pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    sizeDelta += offset;
    // The lower-left corner stays put, so the pivot moves by its share of the growth; a pivot of 0
    // does not move.
    SetAnchoredPosition(anchoredPosition() + offset * pivot);
}

void RectTransform::Set(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivotPoint, glm::vec2 anchoredPos,
                        glm::vec2 size) {
    anchorMin = aMin;
    anchorMax = aMax;
    pivot = pivotPoint;
    sizeDelta = size;
    SetAnchoredPosition(anchoredPos);
}

void RectTransform::Stretch() { Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

// Under a parent 400 wide with anchors 0 and 1, asking for 300 stores -100. The position is
// untouched, so the element grows about its pivot.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent = parentRect() ? parentRect()->layoutRect() : Rect{};
    float span = (anchorMax[axis] - anchorMin[axis]) * (axis == 0 ? parent.width : parent.height);
    sizeDelta[axis] = size - span;
}

// Looks one level up only: a parent object without a RectTransform ends the chain, and the element
// lays out as if in an empty rectangle.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

namespace {
// A nested canvas yields null and is laid out like an ordinary element.
const Canvas* rootCanvasOn(const RectTransform& rt) {
    const Canvas* c = rt.gameObject().GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

Rect RectTransform::layoutRect() const {
    if (const Canvas* c = rootCanvasOn(*this)) return {0, 0, c->size().x, c->size().y};
    return rect();
}

Rect RectTransform::rect() const {
    if (const Canvas* c = rootCanvasOn(*this)) return {0, 0, c->size().x, c->size().y};
    Rect parent = parentRect() ? parentRect()->layoutRect() : Rect{};
    // Anchors 0 to 0.5 in a parent 400 wide span 200; a sizeDelta of -20 leaves 180, and pivot 0.5
    // puts x at -90.
    glm::vec2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::pivotInParent() const {
    Rect parent = parentRect() ? parentRect()->layoutRect() : Rect{};
    glm::vec2 lo = parent.min() + anchorMin * parent.size();
    glm::vec2 hi = parent.min() + anchorMax * parent.size();
    // The pivot picks a point within the anchors' span: across a parent from -200 to 200, pivot
    // 0.25 gives -100 before the offset is added.
    return lo + (hi - lo) * pivot + anchoredPosition();
}

glm::mat4 RectTransform::localToParent() const {
    // The root canvas defines canvas space, so its own position, rotation and scale are left out.
    if (rootCanvasOn(*this)) return glm::mat4(1.0f);
    glm::vec2 p = pivotInParent();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p, 0.0f));
    m *= glm::mat4_cast(transform().localRotation());
    return glm::scale(m, transform().localScale());
}

glm::mat4 RectTransform::localToCanvas() const {
    glm::mat4 m = localToParent();
    if (rootCanvasOn(*this)) return m;
    // Each parent's matrix goes on the left, so the innermost applies first. Without a root canvas
    // the result is relative to the topmost element reached.
    for (const RectTransform* p = parentRect(); p; p = p->parentRect()) {
        m = p->localToParent() * m;
        if (rootCanvasOn(*p)) break;
    }
    return m;
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    glm::mat4 m = localToCanvas();
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0, 1)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

glm::vec2 RectTransform::canvasPosition() const { return glm::vec2(localToCanvas() * glm::vec4(0, 0, 0, 1)); }

void RectTransform::SetCanvasPosition(glm::vec2 p) {
    glm::vec2 now = canvasPosition();
    // Removing this element's own step leaves the parent's. Both inversions need non-zero scales.
    glm::mat4 parentToCanvas = localToCanvas() * glm::inverse(localToParent());
    // The zero w makes this a direction, so only the parents' rotation and scale affect it, not
    // their placement.
    glm::vec2 delta = glm::vec2(glm::inverse(parentToCanvas) * glm::vec4(p - now, 0, 0));
    SetAnchoredPosition(anchoredPosition() + delta);
}

Rect RectTransform::canvasRect() const {
    auto c = GetWorldCorners();
    // Rotation can make any corner the extreme one: a square of 100 turned by 45 degrees has
    // bounds of about 141.
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return Rect::MinMax(lo, hi);
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
    Canvas* c = canvas();
    if (!c) return false;
    Canvas* root = c->rootCanvas();
    // The root's conversion is used even under a nested canvas, because localToCanvas also ends at
    // the root.
    glm::vec2 p = root->ScreenToCanvas(screen);
    local = glm::vec2(glm::inverse(localToCanvas()) * glm::vec4(p, 0, 1));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    // When no canvas is found, local stays unset; the && keeps it from being read.
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

RectTransform* EnsureRect(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt;
    return object.AddComponent<RectTransform>();
}

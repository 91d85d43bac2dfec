// The rectangle of an interface element, laid out inside its parent's rectangle: anchors
// (normalised corners in the parent), a pivot (normalised point of the element), the pivot's
// offset from the anchors (anchoredPosition, kept in the Transform's local x and y so that
// position tweens move elements) and sizeDelta (the size beyond the anchors' span). The
// Transform's rotation and scale apply about the pivot. Units are canvas units: the canvas is
// 1080 wide at any window size (see Canvas). y is up.
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class Canvas;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    static Rect MinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    /// Size beyond the span of the anchors, canvas units.
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    /// Lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    /// Anchors, pivot and offsets in one call.
    void Set(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivotPoint, glm::vec2 anchoredPos, glm::vec2 size);
    /// Anchors to the parent's corners with no margins (a full-screen panel).
    void Stretch();
    /// Sets the size along one axis (0 x, 1 y) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in the element's own space (the pivot at the origin).
    Rect rect() const;
    /// Local to canvas space: the pivot's placement, then rotation and scale.
    glm::mat4 localToCanvas() const;
    /// Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    /// The pivot in canvas units.
    glm::vec2 canvasPosition() const;
    /// Moves the element so that its pivot lands at `p` (canvas units).
    void SetCanvasPosition(glm::vec2 p);
    /// The element's rectangle in canvas units (the bounds of its corners).
    Rect canvasRect() const;

    /// Screen pixels to the element's own space; false when no canvas holds it.
    bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    /// The nearest canvas above (or on) this element.
    Canvas* canvas() const;
    RectTransform* parentRect() const;
    /// Where the pivot sits in the parent's space (from anchors and anchoredPosition).
    glm::vec2 pivotInParent() const;
    /// The matrix placing this element in its parent's space.
    glm::mat4 localToParent() const;

    /// The rectangle children lay out in: this element's rect, or the canvas for a root.
    Rect layoutRect() const;
};

/// The RectTransform of an object, added when missing.
RectTransform* EnsureRect(GameObject& object);

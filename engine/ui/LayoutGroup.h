// Lines up the active children of an element in a row (Horizontal) or a column (Vertical):
// padding inside the element, spacing between children, children placed from the start edge
// (left, or top) and aligned across by childAlignment. With controlChildWidth/Height the
// children are stretched across the element. Runs every LateUpdate, so children added or shown
// during a frame are in place before drawing.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Vertical;
    /// Left, right, top, bottom, canvas units.
    glm::vec4 padding{0.0f};
    float spacing = 0.0f;
    /// Where the children sit across the axis (and the whole line along it when it is short).
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Stretch children across the axis.
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    /// Grow the element along the axis to fit its children.
    bool fitContent = false;

    void LateUpdate() override { Layout(); }
    /// Places the children now.
    void Layout();
};

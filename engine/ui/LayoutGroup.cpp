/*
 * Measures the active children, optionally resizes the element to hold them, then places them one
 * after another with a moving pen. The order matters: the children's total feeds the fitted size,
 * and the inner bounds are read after that resize. Each pass rewrites the children's anchors, size
 * and position, so values set on them by hand for these do not last, except a size that is not
 * stretched.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void LayoutGroup::Layout() {
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> kids;
    for (Transform* t : transform().Children())
        if (t->gameObject().activeSelf())
            if (auto* rt = t->gameObject().GetComponent<RectTransform>()) kids.push_back(rt);
    const bool vertical = axis == Axis::Vertical;
    const int along = vertical ? 1 : 0, across = 1 - along;
    float total = 0.0f;
    // Spacing goes only between children: three of 40 with spacing 10 total 140.
    for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->rect().size()[along] + (i ? spacing : 0.0f);
    if (fitContent) {
        float pad = vertical ? padding.z + padding.w : padding.x + padding.y;
        self->SetSizeWithCurrentAnchors(along, total + pad);
    }
    Rect r = self->rect();
    float innerLo[2] = {r.x + padding.x, r.y + padding.w};
    float innerHi[2] = {r.x + r.width - padding.y, r.y + r.height - padding.z};
    // The alignment is read as a grid of three columns, row by row from the top: 5 gives h 2 and v
    // 1, right and middle.
    int h = int(childAlignment) % 3, v = int(childAlignment) / 3;
    // Along the axis: from the left, or from the top; a short line shifts by the alignment.
    float room = innerHi[along] - innerLo[along] - total;
    float shift = vertical ? (v == 0   ? 0.0f
                              : v == 1 ? room * 0.5f
                                       : room)
                           : (h == 0   ? 0.0f
                              : h == 1 ? room * 0.5f
                                       : room);
    float pen = vertical ? innerHi[1] - shift : innerLo[0] + shift;
    // Share of the free space left before the child. Rows count from the top while y grows
    // upwards, hence the reversed values for a row.
    float acrossT = vertical ? (h == 0   ? 0.0f
                                : h == 1 ? 0.5f
                                         : 1.0f)
                             : (v == 0   ? 1.0f
                                : v == 1 ? 0.5f
                                         : 0.0f);
    for (RectTransform* kid : kids) {
        // Anchor each child at the element's pivot so its place is simple to state.
        glm::vec2 size = kid->rect().size();
        bool stretch = vertical ? controlChildWidth : controlChildHeight;
        if (stretch) size[across] = innerHi[across] - innerLo[across];
        glm::vec2 centre;
        float acrossPos = innerLo[across] + (innerHi[across] - innerLo[across] - size[across]) * acrossT +
                          size[across] * 0.5f;
        if (vertical)
            centre = {acrossPos, pen - size.y * 0.5f};
        else
            centre = {pen + size.x * 0.5f, acrossPos};
        glm::vec2 anchor = self->pivot;
        kid->anchorMin = kid->anchorMax = anchor;
        // With both anchors on one point the span is zero, so sizeDelta is the whole size and the
        // next pass measures the same value.
        kid->sizeDelta = size;
        // The element's rect is pivot-relative: the anchor point is its local origin.
        kid->SetAnchoredPosition(centre + (kid->pivot - glm::vec2(0.5f)) * size);
        pen += vertical ? -(size.y + spacing) : size.x + spacing;
    }
}

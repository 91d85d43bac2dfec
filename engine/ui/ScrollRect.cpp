/*
 * Moves a content rectangle behind a viewport in response to drags and the wheel, and lets it
 * glide or spring back afterwards. The handlers place the content directly; LateUpdate moves it
 * while no drag is running and, during a drag, measures the speed the glide starts with on
 * release. Both rely on calculateOffset to learn how large a gap a position would leave in the
 * view. Moves made here go through setContentPosition, which holds locked axes still and raises
 * the change event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
// Shortens an overshoot so that it grows ever more slowly and stays below the view size: 100 units
// past the edge of a 200 unit view show as about 43.
float rubber(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target ends on it with zero velocity. The division needs dt above
    // 0, which LateUpdate ensures.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::view() const {
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::contentBounds() const {
    RectTransform* v = view();
    if (!content || !v) return {};
    glm::mat4 toView = glm::inverse(v->localToCanvas()) * content->localToCanvas();
    Rect r = content->rect();
    glm::vec2 c[4] = {glm::vec2(toView * glm::vec4(r.x, r.y, 0, 1)),
                      glm::vec2(toView * glm::vec4(r.x + r.width, r.y + r.height, 0, 1)),
                      glm::vec2(toView * glm::vec4(r.x, r.y + r.height, 0, 1)),
                      glm::vec2(toView * glm::vec4(r.x + r.width, r.y, 0, 1))};
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    Rect viewRect = v->rect();
    for (int a = 0; a < 2; ++a) {
        // Content smaller than the view counts as filling it, with the spare room split by the
        // pivot: 100 units in a 300 unit view with pivot 1 grow by 200 at the low end, so the
        // content rests at the high end.
        float excess = viewRect.size()[a] - (hi[a] - lo[a]);
        if (excess > 0) {
            lo[a] -= excess * content->pivot[a];
            hi[a] += excess * (1.0f - content->pivot[a]);
        }
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 ScrollRect::calculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0.0f};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect b = contentBounds();
    Rect v = view()->rect();
    glm::vec2 lo = b.min() + delta, hi = b.max() + delta;
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal : !vertical) continue;
        // The bounds are at least as large as the view, so a gap opens at one end only. For a view
        // from 0 to 100, a low edge at 10 gives -10 and a high edge at 90 gives +10.
        if (lo[a] > v.min()[a])
            offset[a] = v.min()[a] - lo[a];
        else if (hi[a] < v.max()[a])
            offset[a] = v.max()[a] - hi[a];
    }
    return offset;
}

void ScrollRect::setContentPosition(glm::vec2 p) {
    glm::vec2 now = content->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p == now) return;
    content->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnPointerDown(PointerEventData&) { velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    RectTransform* v = view();
    if (!v->ScreenPointToLocal(e.pressPosition, pointerStart)) return;
    contentStart = content->anchoredPosition();
    velocity = glm::vec2(0.0f);
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging || !content) return;
    glm::vec2 local;
    if (!view()->ScreenPointToLocal(e.position, local)) return;
    // Worked out from the start of the drag, not from the last position, so the resistance below
    // does not build up from event to event.
    glm::vec2 position = contentStart + (local - pointerStart);
    glm::vec2 offset = calculateOffset(position - content->anchoredPosition());
    if (movementType == MovementType::Clamped)
        position += offset;
    else if (movementType == MovementType::Elastic) {
        Rect v = view()->rect();
        // Adding the offset puts the content at the edge; subtracting the rubber value lets it out
        // again by the shortened overshoot.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] = position[a] + offset[a] - rubber(offset[a], v.size()[a]);
    }
    setContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content || !isActiveAndEnabled() || dragging) return;
    // Turning the wheel away from the user shows what lies further down (or to the right).
    glm::vec2 step = vertical ? glm::vec2(0, e.scrollDelta) : glm::vec2(-e.scrollDelta, 0);
    glm::vec2 position = content->anchoredPosition() + step * scrollSensitivity;
    // Wheel steps stop at the edge for Elastic too; only Unrestricted goes past it.
    if (movementType != MovementType::Unrestricted)
        position += calculateOffset(position - content->anchoredPosition());
    velocity = glm::vec2(0.0f);
    setContentPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    glm::vec2 offset = calculateOffset(glm::vec2(0.0f));
    glm::vec2 position = content->anchoredPosition();
    if (!dragging && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float v = velocity[a];
                position[a] = smoothDamp(position[a], position[a] + offset[a], v, elasticity, dt);
                velocity[a] = std::abs(v) < 1.0f ? 0.0f : v;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second, in 30 frames or in 60.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < 1.0f) velocity[a] = 0.0f;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            glm::vec2 clampOffset = calculateOffset(position - content->anchoredPosition());
            position += clampOffset;
            for (int a = 0; a < 2; ++a)
                if (clampOffset[a] != 0.0f) velocity[a] = 0.0f;
        }
        setContentPosition(position);
    }
    if (dragging && inertia && hasPrev) {
        glm::vec2 now = content->anchoredPosition();
        glm::vec2 fresh = (now - prevPosition) / dt;
        // Blending evens out jerky frames: at dt 0.02 the new reading weighs 0.2, and from 0.1
        // seconds up it replaces the old velocity.
        velocity = glm::mix(velocity, fresh, std::min(1.0f, dt * 10.0f));
    }
    prevPosition = content->anchoredPosition();
    hasPrev = true;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 0};
    Rect b = contentBounds();
    Rect v = view()->rect();
    glm::vec2 out{0.0f};
    for (int a = 0; a < 2; ++a) {
        float room = b.size()[a] - v.size()[a];
        // With 300 units of content in a view of 100, room is 200, and a low edge 50 below the
        // view's gives 0.25. Content that fits reads 0, which also avoids a division by zero.
        out[a] = room <= 0.0001f ? 0.0f : (v.min()[a] - b.min()[a]) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    if (!content) return;
    Rect b = contentBounds();
    Rect v = view()->rect();
    glm::vec2 pos = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        float room = b.size()[a] - v.size()[a];
        if (room <= 0) continue;
        // The inverse of normalizedPosition: 0.25 of a room of 200 wants the low edge 50 below the
        // view's.
        float wantMin = v.min()[a] - p[a] * room;
        pos[a] += wantMin - b.min()[a];
    }
    setContentPosition(pos);
    velocity = glm::vec2(0.0f);
}

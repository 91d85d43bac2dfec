/*
 * Turns drags and taps on the control into a point in the unit disc, moves the marker and sends
 * the point out through announce. A press counts as a tap until a drag begins, and only a tap is
 * handled on release. Init is repeated at each entry that moves the marker, and does nothing once
 * the marker is found.
 */
#include "game/cue/DragHitPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/Vector3EventChannelSO.h"

void DragHitPoint::Init() {
    if (cueTrans || transform().childCount() == 0) return;
    cueTrans = EnsureRect(transform().GetChild(0)->gameObject());
}

// Pointer movement comes in screen pixels and the marker moves in layout units: at a scale factor
// of 2, a drag of 30 pixels moves it by 15.
float DragHitPoint::pixelsPerUnit() const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

void DragHitPoint::announce() {
    if (pointMirror) pointMirror->SetAnchoredPosition(point * mirrorRange);
    if (cuePointChangeSO) cuePointChangeSO->RaiseEvent(glm::vec3(point.x, point.y, 0.0f));
}

void DragHitPoint::ResetPoint() {
    Init();
    point = glm::vec2(0.0f);
    if (cueTrans) cueTrans->SetAnchoredPosition(bias);
    announce();
}

void DragHitPoint::SetPoint(glm::vec2 p) {
    Init();
    point = p;
    if (glm::length(point) > 1.0f) point = glm::normalize(point);
    if (cueTrans) cueTrans->SetAnchoredPosition(point * range + bias);
}

void DragHitPoint::OnPointerDown(PointerEventData&) { isClick = true; }

void DragHitPoint::OnBeginDrag(PointerEventData&) { isClick = false; }

void DragHitPoint::OnDrag(PointerEventData& e) {
    Init();
    isClick = false;
    if (!cueTrans) return;
    // g is the marker's place relative to the face's centre. Beyond the range it is pulled back to
    // the rim: (372, 0) gives the point (1, 0) and g = (310, 0).
    glm::vec2 g = cueTrans->anchoredPosition() + e.delta / pixelsPerUnit() - bias;
    const float len = glm::length(g);
    if (len > range) {
        point = g / len;
        g = point * range;
    } else {
        point = g / range;
    }
    cueTrans->SetAnchoredPosition(g + bias);
    if (glm::length(point) > 1.0f) point = glm::normalize(point);
    announce();
}

void DragHitPoint::OnPointerUp(PointerEventData& e) {
    if (!isClick) return;
    isClick = false;
    Init();
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    glm::vec2 d(0.0f);
    if (!rect || !rect->ScreenPointToLocal(e.position, d)) return;
    const float r2 = range * range;
    const float d2 = glm::dot(d, d);
    // The comparison is between squares, so the panel closes beyond about 1.095 times the range,
    // or 340 units. A tap between 310 and that still counts, with its point brought back to length
    // 1.
    if (d2 > 1.2f * r2) {
        Log::Info("Out Range Close By Rate{}", d2 / r2);
        Transform* parent = transform().parent();
        Transform* panel = parent ? parent->parent() : nullptr;
        if (panel) panel->gameObject().SetActive(false);
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
        return;
    }
    point = d / range;
    if (cueTrans) cueTrans->SetAnchoredPosition(d + bias);
    if (glm::length(point) > 1.0f) point = glm::normalize(point);
    announce();
}

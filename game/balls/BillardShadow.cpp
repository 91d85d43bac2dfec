/*
 * Places a pooled shadow under its ball. Show sets the size and slide rate before the first
 * placement, since freshShadow needs both; afterwards LateUpdate moves the shadow only when the
 * ball has left the last placed position. The ball is held weakly, so once it is destroyed the
 * shadow stays put until Hide or another Show.
 */
#include "game/balls/BillardShadow.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/GameObject.h"
#include "game/physics/GamePhysics.h"

namespace ZELQ {

void BillardShadow::Show(Transform* ball) {
    const float R = GamePhysics::R();
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetLocalScale(glm::vec3(2.0f * R));
    biasRate = 0.01f / R;
    shadowTrans = transform().childCount() > 1 ? transform().GetChild(1) : nullptr;
    billardTrans = ball ? &ball->gameObject() : nullptr;
    freshShadow();
    showPictures(!ball || ball->gameObject().activeInHierarchy());
    gameObject().SetActive(true);
}

void BillardShadow::Hide() {
    billardTrans.Reset();
    gameObject().SetActive(false);
}

Transform* BillardShadow::followed() const {
    GameObject* ball = billardTrans.Get();
    return ball ? &ball->transform() : nullptr;
}

// LateUpdate, so that a ball moved by a routine this frame (the pocket fall) is followed at once.
void BillardShadow::LateUpdate() {
    Transform* ball = followed();
    if (!ball) return;
    showPictures(ball->gameObject().activeInHierarchy());
    // Squared distance, so about 0.00001 units of travel; smaller drifts add up because `position`
    // changes only on a refresh.
    if (glm::length2(ball->position() - position) >= 9.9999994e-11f) freshShadow();
}

void BillardShadow::showPictures(bool shown) {
    if (shown == picturesShown) return;
    picturesShown = shown;
    // Only the children are switched: this object stays active to notice the ball reappearing.
    for (Transform* child : transform().Children()) child->gameObject().SetActive(shown);
}

void BillardShadow::freshShadow() {
    if (Transform* ball = followed()) position = ball->position();
    // In local units, scaled by 2R: under an unscaled parent, x = 1 gives 0.01 / R * 2R = 0.02
    // units outward for any R, and -0.5 drops the image by R.
    bias = glm::vec3(position.x * biasRate, -0.5f, position.z * biasRate);
    transform().SetPosition(position);
    if (shadowTrans) shadowTrans->SetLocalPosition(bias);
}

}  // namespace ZELQ

/*
 * Drives the opacity of a cue picture and its shadow with tweens, and sets the shadow's place.
 * Init, ShowSkin and FadeSkin first stop the running fades, so a later call takes over from an
 * earlier one. Either picture may be null.
 */
#include "game/cue/CueSkin.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace {
// Changes alpha alone and leaves the tint. The renderer is the tween's target, the key by which
// stopTweens finds it.
Tween FadeTo(SpriteRenderer* sr, float alpha, float seconds) {
    return Tween::To<float>([sr] { return sr->color.a; }, [sr](const float& a) { sr->color.a = a; }, alpha,
                            seconds)
        .SetTarget(sr)
        .SetLink(sr->gameObject())
        .SetEase(Ease::Linear);
}
}  // namespace

void CueSkin::stopTweens() {
    if (skinTrans) Tween::KillTarget(skinTrans);
    if (shadowTrans) Tween::KillTarget(shadowTrans);
}

void CueSkin::Init() {
    stopTweens();
    if (skinTrans) skinTrans->color = Colors::white;
    if (shadowTrans) shadowTrans->color = shadowColor;
    if (effGo) effGo->SetActive(true);
}

void CueSkin::ShowSkin(std::function<void()> then) {
    stopTweens();
    if (effGo) effGo->SetActive(false);
    if (shadowTrans) {
        shadowTrans->color = Color(shadowColor.r, shadowColor.g, shadowColor.b, 0.0f);
        FadeTo(shadowTrans, shadowColor.a, 0.15f);
    }
    // With no picture to wait for, `then` runs inside the call, so a caller waiting on it still
    // goes on.
    if (!skinTrans) {
        if (then) then();
        return;
    }
    skinTrans->color = Color(1, 1, 1, 0);
    FadeTo(skinTrans, 1.0f, 0.15f).OnComplete([then] {
        if (then) then();
    });
}

void CueSkin::FadeSkin(std::function<void()> then) {
    stopTweens();
    if (effGo) effGo->SetActive(false);
    // No start alpha is set, so a fade-out goes on from where an interrupted ShowSkin stopped.
    if (shadowTrans) FadeTo(shadowTrans, 0.0f, 0.2f).SetDelay(0.05f);
    if (!skinTrans) {
        if (then) then();
        return;
    }
    FadeTo(skinTrans, 0.0f, 0.2f).SetDelay(0.05f).OnComplete([then] {
        if (then) then();
    });
}

void CueSkin::SetShadow(bool isUsedInUI) {
    if (!skinTrans || !shadowTrans) return;
    glm::vec3 p = skinTrans->transform().localPosition();
    // The shadow falls down-left on a card and just behind the cue on the cloth; the cue is drawn
    // from a look made at run time, so the shadow keeps the cue's own length and width.
    glm::vec3 offset = isUsedInUI ? glm::vec3(-0.045f, 0.0f, 0.025f) : glm::vec3(0.0f, 0.0f, -0.015f);
    Transform& st = shadowTrans->transform();
    // Computed from the picture's position rather than the shadow's own, so repeated calls do not
    // add up.
    st.SetLocalPosition(p + offset - glm::vec3(0.0f, 0.002f, 0.0f));
    st.SetLocalScale(isUsedInUI ? glm::vec3(1.25f, 1.0f, 1.0f) : glm::vec3(1.6f, 1.0f, 1.0f));
}

// The tweens hold raw pointers to the renderers and must not outlive them.
void CueSkin::OnDestroy() { stopTweens(); }

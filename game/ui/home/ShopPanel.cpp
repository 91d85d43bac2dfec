/*
 * Builds the shop tab and fades it in and out. Build leaves it transparent, Init switches it off,
 * and Show and Hide then run opposing fades on the one canvas group. Each kills the other's fade
 * before starting its own, and input stays off until a fade-in has finished.
 */
#include "game/ui/home/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIKit.h"
#include "game/ui/popups/UIAnimation.h"

void ShopPanel::Init() { gameObject().SetActive(false); }

void ShopPanel::Show() {
    if (!_canvasGroup) return;
    _canvasGroup->interactable = false;
    if (scaleBg) {
        // The backdrop's scale is a separate tween target from the canvas group, so it needs its
        // own kill before it restarts at 1.25.
        Tween::KillTarget(scaleBg);
        scaleBg->SetLocalScale(glm::vec3(1.25f));
        Tween::Scale(*scaleBg, 1.0f, 0.2f).SetEase(Ease::OutQuad).SetUnscaled();
    }
    // A fade-out left running would pull the alpha back down and then switch the panel off.
    Tween::KillTarget(_canvasGroup);
    CanvasGroup* g = _canvasGroup;
    UIAnimation::FadeTo(*_canvasGroup, 1.0f, 0.2f).OnComplete([g] { g->interactable = true; });
    cards.ShowAll();
    gameObject().SetActive(true);
}

void ShopPanel::Hide() {
    if (!_canvasGroup) return;
    Tween::KillTarget(_canvasGroup);
    _canvasGroup->interactable = false;
    GameObject* go = &gameObject();
    UIAnimation::FadeTo(*_canvasGroup, 0.0f, 0.25f).OnComplete([go] { go->SetActive(false); });
}

ShopPanel* ShopPanel::Build(Scene& scene, Transform& parent, float top, float bottom) {
    GameObject* go = scene.CreateObject("ShopPanel", &parent);
    EnsureRect(*go)->Stretch();
    auto* panel = go->AddComponent<ShopPanel>();
    panel->_canvasGroup = go->AddComponent<CanvasGroup>();
    panel->_canvasGroup->alpha = 0.0f;
    GameObject* bg = scene.CreateObject("ScaleBg", &go->transform());
    RectTransform* bgRect = EnsureRect(*bg);
    bgRect->Stretch();
    bgRect->SetOffsetMin({0.0f, bottom});
    // The top offset is negated because the upper edge moves down, while the positive bottom
    // offset lifts the lower edge.
    bgRect->SetOffsetMax({0.0f, -top});
    auto* bgImg = bg->AddComponent<Image>();
    bgImg->color = Colors::Hex(0x0B1224, 0.35f);
    bgImg->raycastTarget = false;
    panel->scaleBg = &bg->transform();
    panel->cards = ShopCards::Build(scene, go->transform(), {0.0f, bottom}, {0.0f, -top});
    return panel;
}

/*
 * Shows and hides a screen through its object's active flag and gates input through its
 * CanvasGroup; Init hides the screen, so OnEnter runs it before activating.
 */
#include "game/ui/UIBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

void UIBase::Init() {
    isInit = true;
    _canvasGroup = gameObject().GetComponent<CanvasGroup>();
    gameObject().SetActive(false);
}

void UIBase::OnEnter() {
    if (!isInit) Init();
    gameObject().SetActive(true);
}

void UIBase::OnPause() {
    if (_canvasGroup) _canvasGroup->interactable = false;
}

void UIBase::OnResume() {
    if (!isInit) Init();
    if (_canvasGroup) _canvasGroup->interactable = true;
}

void UIBase::OnExit() { gameObject().SetActive(false); }

/*
 * Runs the open screens as a stack and calls their lifecycle hooks as it changes: opening pauses
 * the screen beneath before entering the new one, closing exits the top and resumes the next.
 * Popup openers that carry context store it before they push, so the popup can already read it
 * while entering. The ad break stays off the stack and runs as a routine with a single handle.
 */
#include "game/ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/ZELQADCustom.h"
#include "game/events/EventManager.h"
#include "game/ui/UIBase.h"

void UIManager::Awake() {
    // A manager that fails to publish initialises no screens and leaves the ad-break object as it
    // was.
    if (!Publish(this)) return;
    for (const UIInfo& info : uiBaseArry)
        if (info.uiBase) info.uiBase->Init();
    if (adbreak) adbreak->SetActive(false);
}

// The first entry of a type wins, so a later duplicate is never reached.
UIBase* UIManager::getUiBase(UIType type) const {
    for (const UIInfo& info : uiBaseArry)
        if (info.uiType == type) return info.uiBase;
    return nullptr;
}

bool UIManager::IsRegistered(UIType type) const {
    for (const UIInfo& info : uiBaseArry)
        if (info.uiType == type && info.uiBase) return true;
    return false;
}

void UIManager::PushUI(UIType type) {
    UIBase* screen = getUiBase(type);
    // Opening some other screen in its place would take the player out of where they are
    // (the home screen over a level): an unregistered type opens nothing.
    if (!screen) {
        Log::Warning("PushUI: no screen registered for UIType {}", static_cast<int32_t>(type));
        return;
    }
    if (!uiBaseStack.empty()) uiBaseStack.back()->OnPause();
    screen->OnEnter();
    // Joins the stack after OnEnter returns: Stack() read during OnEnter still ends with the
    // paused screen.
    uiBaseStack.push_back(screen);
}

void UIManager::PopUI() {
    if (uiBaseStack.empty()) return;
    UIBase* top = uiBaseStack.back();
    // Removed before OnExit runs, so the closing screen no longer counts as open while it cleans
    // up.
    uiBaseStack.pop_back();
    top->OnExit();
    if (!uiBaseStack.empty()) uiBaseStack.back()->OnResume();
}

void UIManager::ShowUI(UIType type) {
    // Refused before the pop: the screen in play stays where it is.
    if (!getUiBase(type)) {
        Log::Warning("ShowUI: no screen registered for UIType {}", static_cast<int32_t>(type));
        return;
    }
    // The screen beneath is briefly resumed. With A under B, showing C runs B's OnExit, A's
    // OnResume, A's OnPause, then C's OnEnter.
    PopUI();
    PushUI(type);
}

void UIManager::ShowLifeSupplementPopup(int32_t origin) {
    switch (origin) {
        case 0:
            lifeSupplyOrigin = "mainpage";
            break;
        case 1:
            lifeSupplyOrigin = "gamebefore";
            break;
        case 2:
            lifeSupplyOrigin = "retrypage";
            break;
        case 3:
            lifeSupplyOrigin = "failpage";
            break;
        default:
            // Keeps an unlisted code traceable: 7 becomes "origin_7".
            lifeSupplyOrigin = "origin_" + std::to_string(origin);
            break;
    }
    PushUI(UIType::LifeSupplement);
}

void UIManager::ShowQuitConfirmPop(int32_t type) {
    quitType = type;
    PushUI(UIType::QuitConfirm);
}

void UIManager::ShowPropSupplement(int32_t id) {
    propId = id;
    PushUI(UIType::PropSupplement);
}

void UIManager::ShowShop(const std::string& origin) {
    shopOrigin = origin;
    PushUI(UIType::ShopPopUp);
    // A refused shop was never seen: no page view goes out for it.
    if (!getUiBase(UIType::ShopPopUp)) return;
    if (EventManager* events = EventManager::Instance()) events->LogShopPageShow(origin);
}

void UIManager::ShowAdbreak(const std::string& name, std::function<void(bool)> callback) {
    if (!ZELQADCustom::IsInterReady(name)) {
        if (callback) callback(false);
        return;
    }
    // A second request during the wait replaces the first, whose callback is then not called.
    StopRoutine(adbreakHandle);
    adbreakHandle = StartRoutine(adbreakRoutine(name, std::move(callback)));
}

// Takes its arguments by value: the coroutine outlives the ShowAdbreak call, and a reference to
// the caller's string could dangle by the time the wait ends.
Routine UIManager::adbreakRoutine(std::string name, std::function<void(bool)> callback) {
    if (adbreak) adbreak->SetActive(true);
    co_await Seconds(adbreakSeconds);
    if (adbreak) adbreak->SetActive(false);
    if (callback) callback(true);
    ZELQADCustom::ShowInter(name);
}

// Stopping during the wait cancels the rest of the routine, so neither the callback nor the
// interstitial follows.
void UIManager::HideAdbreak() {
    StopRoutine(adbreakHandle);
    if (adbreak) adbreak->SetActive(false);
}

// With no overlay registered, the request is only logged.
void UIManager::TutorialShow(int32_t tutorialIndex, int32_t step) {
    if (tutorialShow)
        tutorialShow(tutorialIndex, step);
    else
        Log::Info("TutorialShow {} {}: no tutorial overlay", tutorialIndex, step);
}

void UIManager::TutorialHide() {
    if (tutorialHide) tutorialHide();
}

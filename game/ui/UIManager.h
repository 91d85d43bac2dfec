// The screen manager: every screen and popup registers once under its UIType, and the open ones
// lie on one stack whose bottom is the main screen of the moment (menu or in-game display) and
// whose top alone takes input. It also carries the context a popup reads when it opens, and it is
// the one entry point for the ad-break screen and the tutorial overlay. The level controller and
// the screens call it through Instance(); callers test it before use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/common/SceneInstance.h"
#include "game/ui/UIType.h"

class UIBase;

class UIManager : public Component, public SceneInstance<UIManager> {
public:
    /// One registration: the screen bound to a type.
    struct UIInfo {
        UIType uiType = UIType::MainMenu;
        UIBase* uiBase = nullptr;
    };

    /// The registration table; set before the manager wakes. Screens are initialised in its order.
    std::vector<UIInfo> uiBaseArry;
    /// The short screen shown just before an interstitial; optional.
    GameObject* adbreak = nullptr;
    /// Seconds the ad-break screen stays up before the interstitial.
    static constexpr float adbreakSeconds = 0.5f;

    /// Publishes the manager and initialises every registered screen (all start hidden).
    void Awake() override;

    /// Opens the screen of `type` on top of the stack.
    void PushUI(UIType type);
    /// Closes the top screen and resumes the one beneath.
    void PopUI();
    /// Replaces the top screen (the main screens use it, so one main screen lies at the bottom).
    void ShowUI(UIType type);
    void ShowPopUp(UIType type) { PushUI(type); }
    /// `origin` codes: 0 "mainpage", 1 "gamebefore", 2 "retrypage", 3 "failpage", others "origin_N".
    void ShowLifeSupplementPopup(int32_t origin);
    /// `type` 0: quitting the level, 1: restarting it.
    void ShowQuitConfirmPop(int32_t type);
    void ShowPropSupplement(int32_t id);
    void ShowShop(const std::string& origin);
    /// With an interstitial ready for `name`: the ad-break screen for 0.5 s, then callback(true)
    /// and the interstitial. Otherwise callback(false) at once. `callback` may be empty.
    void ShowAdbreak(const std::string& name, std::function<void(bool)> callback);
    void HideAdbreak();
    /// Forwarded to the tutorial overlay once one is registered (tutorialShow / tutorialHide).
    void TutorialShow(int32_t tutorialIndex, int32_t step);
    void TutorialHide();
    /// The tutorial overlay's entry points; set by the overlay when it wakes.
    std::function<void(int32_t, int32_t)> tutorialShow;
    std::function<void()> tutorialHide;

    const std::string& LifeSupplyOrigin() const { return lifeSupplyOrigin; }
    int32_t QuitType() const { return quitType; }
    int32_t PropId() const { return propId; }
    const std::string& ShopOrigin() const { return shopOrigin; }
    /// The open screens, bottom first.
    const std::vector<UIBase*>& Stack() const { return uiBaseStack; }
    /// The screen registered for `type`; null when none is.
    UIBase* getUiBase(UIType type) const;
    /// Whether some screen is registered for `type` itself.
    bool IsRegistered(UIType type) const;

private:
    Routine adbreakRoutine(std::string name, std::function<void(bool)> callback);

    std::vector<UIBase*> uiBaseStack;
    std::string lifeSupplyOrigin;
    int32_t quitType = 0;
    int32_t propId = 0;
    std::string shopOrigin;
    RoutineHandle adbreakHandle;
};

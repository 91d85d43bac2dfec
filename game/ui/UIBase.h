// The base of every screen and popup: a component on the screen's root object. The screen
// manager drives it through the five operations below; a screen that animates its exit calls the
// base OnExit only when its hide animation has finished.
#pragma once

#include "engine/core/Component.h"

class CanvasGroup;

class UIBase : public Component {
public:
    /// Fetches the root's group and hides the screen; the manager calls it once per screen.
    virtual void Init();
    /// Shows the screen (initialising it first when needed).
    virtual void OnEnter();
    /// Another screen lies on top: visible, but it takes no input.
    virtual void OnPause();
    /// Back on top: takes input again.
    virtual void OnResume();
    /// Hides the screen.
    virtual void OnExit();

    bool IsInit() const { return isInit; }
    CanvasGroup* canvasGroup() const { return _canvasGroup; }

protected:
    CanvasGroup* _canvasGroup = nullptr;
    bool isInit = false;
};

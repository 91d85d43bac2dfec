/*
 * Relays safe-area changes from the notch screen and watches the screen size for a short while
 * after waking. Listeners get the rectangle through one event, whichever source noticed the
 * change.
 */
#include "game/ui/SafeAreaAdaptor.h"

#include "engine/core/Screen.h"
#include "game/ui/AnroidNotchScreen.h"

void SafeAreaAdaptor::Awake() {
    if (auto* live = AnroidNotchScreen::Instance()) {
        notch = live;
        notchListener = live->OnSafeAreaUpdate.AddListener([this](Rect r) { OnSafeAreaUpdate.Invoke(r); });
    }
    // This is the baseline for watch; left at 0, the first check would report a change that never
    // happened.
    width = Screen::width();
    height = Screen::height();
    StartRoutine(watch());
}

void SafeAreaAdaptor::OnDestroy() {
    if (AnroidNotchScreen* live = notch.Get(); live && notchListener)
        live->OnSafeAreaUpdate.RemoveListener(notchListener);
}

Rect SafeAreaAdaptor::SafeArea() const {
    auto* notch = AnroidNotchScreen::Instance();
    // Without a notch screen the whole screen counts as safe.
    return notch ? notch->SafeArea() : Rect{0, 0, float(Screen::width()), float(Screen::height())};
}

Routine SafeAreaAdaptor::watch() {
    for (detectedCount = 0; detectedCount < 31;) {
        co_await Seconds(0.1f);
        ++detectedCount;
        if (Screen::width() != width || Screen::height() != height) {
            width = Screen::width();
            height = Screen::height();
            OnSafeAreaUpdate.Invoke(SafeArea());
        }
    }
}

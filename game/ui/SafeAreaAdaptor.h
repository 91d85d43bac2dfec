// Hands the safe rectangle to the safe-area panels: passes on the notch screen's updates and,
// for the first 3.1 s (every 0.1 s, 31 checks), reports again whenever the screen's size
// changed (a rotation or a resize during start-up). One per process (Singleton).
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "game/common/Singleton.h"

class AnroidNotchScreen;

class SafeAreaAdaptor : public Singleton<SafeAreaAdaptor> {
public:
    UIEvent<Rect> OnSafeAreaUpdate;
    /// The screen size last seen, pixels.
    int height = 0;
    int width = 0;
    /// Size checks made so far.
    int detectedCount = 0;

    void Awake() override;
    void OnDestroy() override;

    /// The current safe rectangle (the notch screen's).
    Rect SafeArea() const;

private:
    Routine watch();
    // Kept so that going away never makes a notch screen just to leave it.
    WeakRef<AnroidNotchScreen> notch;
    int notchListener = 0;
};

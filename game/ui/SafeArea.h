// Keeps a panel (stretched over its canvas) inside the safe rectangle: its offsets become the
// margins of the notch and rounded corners, in canvas units. Applied when it starts and on every
// update from the safe-area adaptor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class SafeAreaAdaptor;

class SafeArea : public Component {
public:
    /// Kept for layouts that set it; nothing reads it.
    bool upIphoneTop = true;
    RectTransform* Panel = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Fits the panel to `r` (screen pixels from the bottom left).
    void ApplySafeArea(const Rect& r);

private:
    // Kept so that going away never makes an adaptor just to leave it.
    WeakRef<SafeAreaAdaptor> adaptor;
    int listener = 0;
};

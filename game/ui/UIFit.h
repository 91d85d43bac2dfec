// Keeps a block of fixed design size whole inside its parent: on a short screen (3:4, or a notch
// taking its share) or a narrow safe area (side insets at rounded corners) the block scales down
// uniformly until it fits; where there is room it stays at its design size, centred. An axis
// whose design size is 0 is left free (the home screen's bars fit their width only, its tab
// blocks their height only). Checked every frame, since the safe area can change after start-up.
#pragma once

#include "engine/core/Component.h"

class UIFit : public Component {
public:
    /// Canvas units of width the block is laid out for; 0 leaves the width free.
    float designWidth = 0.0f;
    /// Canvas units of height the block is laid out for; 0 leaves the height free.
    float designHeight = 0.0f;

    void OnEnable() override { fit(); }
    void LateUpdate() override { fit(); }

private:
    void fit();
};

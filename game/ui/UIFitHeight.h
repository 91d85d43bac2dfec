// Keeps a block of fixed design height whole inside its parent: on a short screen (3:4, or a notch
// taking its share) the block scales down uniformly until it fits; on tall ones it stays at its
// design size, centred. Checked every frame, since the safe area can change after start-up.
#pragma once

#include "engine/core/Component.h"

class UIFitHeight : public Component {
public:
    /// Canvas units of height the block is laid out for.
    float designHeight = 1570.0f;

    void OnEnable() override { fit(); }
    void LateUpdate() override { fit(); }

private:
    void fit();
};

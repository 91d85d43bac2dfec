// Sets the frame rate the game runs at when the scene starts.
#pragma once

#include "engine/core/Component.h"

class ScreenAdaptor : public Component {
public:
    /// Kept for scenes that set it; nothing reads it.
    float minWith = 5.3f;
    void Awake() override;
};

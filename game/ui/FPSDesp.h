// A frame-time display that takes itself away as soon as it is created: it never shows.
#pragma once

#include "engine/core/Component.h"

class FPSDesp : public Component {
public:
    float deltaTime = 0.0f;
    void Awake() override;
};

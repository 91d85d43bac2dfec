// A debug loader that shipping scenes still carry: it removes its own object as soon as it exists.
#pragma once

#include "engine/core/Component.h"

class DebugDataLoader : public Component {
public:
    void Awake() override;
};

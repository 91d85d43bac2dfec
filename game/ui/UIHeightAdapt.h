// Scales an element with the interface's height: a canvas taller than the 1920 reference (a long
// phone) draws it larger. Applied whenever it is enabled.
#pragma once

#include "engine/core/Component.h"

class UIHeightAdapt : public Component {
public:
    void OnEnable() override;
};

// Start-up component that initialises the mobile services once; its object lives across scene
// loads.
#pragma once

#include "engine/core/Component.h"

class MobileServicesInitializer : public Component {
public:
    void Awake() override;
};

// Plays a named pooled effect where its object is, each time the object is shown. A stage of the
// buff icon uses it for its flash, so that the flash outlives the icon being cleared.
#pragma once

#include <string>

#include "engine/core/Component.h"

class EffectSpawner : public Component {
public:
    /// The effect's pool name.
    std::string effName;

    void OnEnable() override;
};

// Switches for a whole branch of the interface: its alpha multiplies into every graphic below,
// `interactable` off makes every widget below ignore the pointer, `blocksRaycasts` off lets the
// pointer pass through the branch. Screens fade and lock themselves with it.
#pragma once

#include "engine/core/Component.h"

class CanvasGroup : public Component {
public:
    /// 0 (invisible) to 1.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;
};

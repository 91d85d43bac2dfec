// One prop's state in the current level, kept by the prop manager: the count shown (one less
// while the prop is switched on and not yet paid), whether the player switched it on for the
// coming shot, and whether the rules locked it for the rest of this step.
#pragma once

#include <cstdint>

#include "game/level/PropData.h"

class PropStatus {
public:
    explicit PropStatus(const PropData& data) : propData(data) {}

    int32_t Id() const { return propData.Id; }
    /// The prop applies to the coming shot: locked by the rules or switched on.
    bool LockUse() const { return isStepLock || isInUse; }

    /// Clears the in-use mark without paying and reloads the stored count, announcing a change.
    void RestStatus();
    /// Switched on: one less shown, announced.
    void SetUse();
    /// Pays for the prop when it is in use: one less stored, then RestStatus.
    void ReduceUse();
    void SetStepLock(bool locked) { isStepLock = locked; }

    PropData propData;
    int32_t restNumber = 0;
    bool isInUse = false;
    bool isStepLock = false;
};

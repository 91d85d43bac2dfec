/*
 * Copies a step's counters, keeping the old lock table when the source's is empty.
 */
#include "game/level/StepData.h"

void StepData::SetData(const StepData& data) {
    if (&data == this) return;
    auto keptLocks = propLockStatusDic;
    *this = data;
    if (data.propLockStatusDic.empty()) propLockStatusDic = std::move(keptLocks);
}

/*
 * Moves one prop between shown, in use and paid, announcing changes of the shown count.
 */
#include "game/level/PropStatus.h"

#include "game/events/EventManager.h"
#include "game/progress/ApplicationModel.h"

namespace {
void announce(int32_t id) {
    if (EventManager* events = EventManager::Instance()) events->OnPropNumberChange(id);
}
}  // namespace

void PropStatus::RestStatus() {
    isInUse = false;
    const int32_t stored = ApplicationModel::GetCurrentPropNumber(Id());
    if (stored != restNumber) {
        restNumber = stored;
        announce(Id());
    }
}

void PropStatus::SetUse() {
    isInUse = true;
    --restNumber;
    announce(Id());
}

// With 3 owned, SetUse shows 2; paying stores 2, so RestStatus finds no difference and announces
// nothing more.
void PropStatus::ReduceUse() {
    if (!isInUse) return;
    ApplicationModel::ReduceProp(Id());
    RestStatus();
}

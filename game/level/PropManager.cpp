/*
 * Keeps one status per catalogue prop and moves it through a shot: UseProp marks the prop and
 * lowers the shown count, ReduceProp or ReduceUseProp pays from the store, and ResetPropStatus
 * takes the mark back without paying. The stored count in ApplicationModel is the lasting one, and
 * a status is reloaded from it after each payment or gain. Awake must have run before the statuses
 * exist; until then the queries answer with null, zero, false or an empty name.
 */
#include "game/level/PropManager.h"

#include "engine/core/Log.h"
#include "game/events/EventManager.h"
#include "game/events/IntEventChannelSO.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"

void PropManager::Awake() {
    // An instance that cannot publish itself stops here, without statuses or hooks.
    if (!Publish(this)) return;
    if (!propDataSet) propDataSet = PropDataSet::Load();
    for (const PropData& data : propDataSet->GetPropDataLst()) {
        // If an id occurs twice, the later record replaces the earlier one.
        auto [it, fresh] = propStatusDic.insert_or_assign(data.Id, PropStatus(data));
        // A new status starts at 0, so a stored count other than 0 is loaded and announced here.
        it->second.RestStatus();
    }
    // The hooks look up Instance() at each call and capture nothing, so they hold no pointer to a
    // manager that may be gone. Without a manager a grant still reaches the store, but no status
    // is refreshed and no gain is logged.
    ApplicationModel::hooks.GrantProp = [](int32_t id, int32_t number, const std::string& origin) {
        if (PropManager* props = Instance())
            props->AddPropNumber(id, number, origin);
        else
            ApplicationModel::AddPropNumber(id, number);
    };
    ApplicationModel::hooks.ResetPropStatus = [] {
        if (PropManager* props = Instance()) props->ResetPropStatus();
    };
    EventManager::SetPropNameSource([](int32_t id) {
        PropManager* props = Instance();
        return props ? props->GetPropName(id) : std::string();
    });
}

void PropManager::OnDestroy() {
    // Only the published manager may take the hooks down; another instance would otherwise cut off
    // the one in use.
    if (Instance() != this) return;
    ApplicationModel::hooks.GrantProp = nullptr;
    ApplicationModel::hooks.ResetPropStatus = nullptr;
    EventManager::SetPropNameSource(nullptr);
    Unpublish(this);
}

PropStatus* PropManager::status(int32_t id) {
    auto it = propStatusDic.find(id);
    return it == propStatusDic.end() ? nullptr : &it->second;
}
const PropStatus* PropManager::status(int32_t id) const {
    auto it = propStatusDic.find(id);
    return it == propStatusDic.end() ? nullptr : &it->second;
}

bool PropManager::TryGetPropData(int32_t id, PropData& data) const {
    if (propDataSet) return propDataSet->TryGetPropData(id, data);
    data = PropData{};
    return false;
}

std::string PropManager::GetPropName(int32_t id) const {
    const PropStatus* s = status(id);
    return s ? s->propData.Name : std::string();
}

const PropStatus* PropManager::GetCurrentPropStatus(int32_t id) const { return status(id); }

int32_t PropManager::GetCurrentPropNumber(int32_t id) const {
    const PropStatus* s = status(id);
    return s ? s->restNumber : 0;
}

int32_t PropManager::GetPropUnlockLevel(int32_t id) const {
    const PropStatus* s = status(id);
    return s ? s->propData.UnlockLevel : 0;
}

// Without a status, a game manager or level data the prop counts as locked. The unlock level
// itself is enough: with UnlockLevel 5, level 5 passes and level 4 does not.
bool PropManager::IsPropUnlock(int32_t id) const {
    const PropStatus* s = status(id);
    GameManager* game = GameManager::Instance();
    if (!s || !game || !game->LevelData()) return false;
    return game->LevelData()->id >= s->propData.UnlockLevel;
}

bool PropManager::CanReduceProp(int32_t id) const { return IsPropUnlock(id) && GetCurrentPropNumber(id) > 0; }

bool PropManager::IsPropInUse(int32_t id) const {
    const PropStatus* s = status(id);
    return s && s->isInUse;
}

bool PropManager::IsPropLockUse(int32_t id) const {
    const PropStatus* s = status(id);
    return s && s->LockUse();
}

// The mark is set before the game manager is told, so IsPropInUse is already true while it carries
// the prop out.
void PropManager::UseProp(int32_t id) {
    PropStatus* s = status(id);
    if (!s) return;
    s->SetUse();
    if (GameManager* game = GameManager::Instance()) game->UseProp(id);
    ApplicationModel::FinishPropTutorial(id);
}

// Level 0 is logged when no level data is at hand.
void PropManager::logConsume(int32_t id) {
    EventManager* events = EventManager::Instance();
    GameManager* game = GameManager::Instance();
    if (events) events->LogPropConsume(id, game && game->LevelData() ? game->LevelData()->id : 0);
}

void PropManager::ReduceProp(int32_t id) {
    PropStatus* s = status(id);
    // Leaving early for a prop that is not in use keeps a consumption out of the log when nothing
    // was paid.
    if (!s || !s->isInUse) return;
    s->ReduceUse();
    logConsume(id);
}

// Paying clears the in-use mark, so a second call for the same shot neither pays nor logs again.
void PropManager::ReduceUseProp() {
    for (auto& [id, s] : propStatusDic) {
        if (!s.isInUse) continue;
        s.ReduceUse();
        logConsume(id);
    }
}

// The event is raised even when the lock does not change or the id has no status.
void PropManager::SetPropLockStatus(int32_t id, bool locked) {
    if (PropStatus* s = status(id)) s->SetStepLock(locked);
    if (propStatusChangeSO) propStatusChangeSO->RaiseEvent(id);
}

// Step locks stay as they are; only the in-use marks and counts are reset.
void PropManager::ResetPropStatus() {
    for (auto& [id, s] : propStatusDic) s.RestStatus();
}

void PropManager::AddPropNumber(int32_t id, int32_t number, const std::string& origin) {
    if (!status(id)) return;
    ApplicationModel::AddPropNumber(id, number);
    // The store must be raised first, since RestStatus reads the new count from it. It also clears
    // an in-use mark.
    if (PropStatus* s = status(id)) s->RestStatus();
    if (EventManager* events = EventManager::Instance()) events->LogPropObtain(id, origin, number);
}

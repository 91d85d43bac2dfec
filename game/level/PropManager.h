// The props in play: each prop's catalogue record and its state in the current level (owned
// count, switched on for the coming shot, locked by the rules for this step). The prop buttons
// read it and call UseProp; the level controller pushes the per-step locks; the rules pay for
// the props in use when a shot starts. Found through Instance(); callers test it before use.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/common/SceneInstance.h"
#include "game/level/PropDataSet.h"
#include "game/level/PropStatus.h"

class IntEventChannelSO;

class PropManager : public Component, public SceneInstance<PropManager> {
public:
    /// The catalogue; the packaged one when left unset.
    std::unique_ptr<PropDataSet> propDataSet;
    /// Raised with the prop id whenever a step lock is pushed.
    IntEventChannelSO* propStatusChangeSO = nullptr;

    /// Builds one status per catalogue record (loading the stored counts) and plugs the manager
    /// into the progress store's prop hooks and the analytics prop names.
    void Awake() override;
    void OnDestroy() override;

    /// The record of `id`; false and an empty record for an id not in the catalogue.
    bool TryGetPropData(int32_t id, PropData& data) const;
    std::string GetPropName(int32_t id) const;
    const PropStatus* GetCurrentPropStatus(int32_t id) const;
    int32_t GetCurrentPropNumber(int32_t id) const;
    int32_t GetPropUnlockLevel(int32_t id) const;
    /// The current level has reached the prop's unlock level.
    bool IsPropUnlock(int32_t id) const;
    /// Unlocked and at least one owned.
    bool CanReduceProp(int32_t id) const;
    bool IsPropInUse(int32_t id) const;
    /// The prop applies to the coming shot: locked by the rules or switched on.
    bool IsPropLockUse(int32_t id) const;

    /// Switches the prop on (the button has checked the turn, the unlock and the count) and lets
    /// the level controller carry it out.
    void UseProp(int32_t id);
    /// Pays for the prop if it is switched on, and logs the consumption.
    void ReduceProp(int32_t id);
    /// Pays for every prop switched on for this shot.
    void ReduceUseProp();
    void SetPropLockStatus(int32_t id, bool locked);
    /// Clears every in-use mark without paying and reloads the stored counts.
    void ResetPropStatus();
    /// Adds to the stored count, refreshes the prop and logs the gain with its origin.
    void AddPropNumber(int32_t id, int32_t number, const std::string& origin);

private:
    PropStatus* status(int32_t id);
    const PropStatus* status(int32_t id) const;
    void logConsume(int32_t id);

    std::map<int32_t, PropStatus> propStatusDic;
};

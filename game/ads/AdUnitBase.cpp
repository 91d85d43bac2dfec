/*
 * Moves a unit through its load states. Load starts the network's request and OnLoadFinished takes
 * the answer and sets the next wait, which WatchDog uses to retry a failed unit.
 */
#include "game/ads/AdUnitBase.h"

#include <algorithm>

#include "engine/core/Log.h"

void AdUnitBase::Load(int64_t) {
    if (Status == UnitStatus::Loading || Status == UnitStatus::Loaded || Status == UnitStatus::Showing)
        return;
    Status = UnitStatus::Loading;
    StartLoad();
}

void AdUnitBase::WatchDog(int64_t now, const AdEventSink& sink) {
    // The wait must be exceeded: after a failure at second 100 with interval 2, second 102 is too
    // early and 103 loads.
    if (Status != UnitStatus::LoadFailed || now - lastLoadFinished <= watchDogLoadInterval) return;
    Log::Info("ad_watchdog_load start {} {}", UnitId, watchDogLoadInterval);
    watchdogLoad = true;
    // Kept apart because OnLoadFinished changes the interval before it reports the wait.
    watchdogWaited = watchDogLoadInterval;
    watchdogSink = sink;
    Load(now);
}

void AdUnitBase::OnLoadFinished(bool success, int64_t now) {
    if (Status != UnitStatus::Loading) return;
    Status = success ? UnitStatus::Loaded : UnitStatus::LoadFailed;
    lastLoadFinished = now;
    // Repeated failures from the start give waits of 2, 4, 8, 16, 32, 64 and then 120.
    watchDogLoadInterval = success ? 2 : std::min(watchDogLoadInterval * 2, MAX_WATCHDOG_INTERVAL);
    if (!watchdogLoad) return;
    watchdogLoad = false;
    Log::Info("ad_watchdog_load finish {} {} {}", UnitId, success, watchdogWaited);
    if (watchdogSink)
        watchdogSink("ad_watchdog_load",
                     {{"unit", UnitId}, {"sucess", success}, {"interval", watchdogWaited}});
}

void AdUnitBase::OnClosed(int64_t now) {
    Status = UnitStatus::Showed;
    Load(now);
}

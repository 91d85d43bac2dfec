// One ad unit of a network adapter: its load state and the watchdog that loads a failed unit
// again after a wait that starts at 1 s, is 2 s after a good load and doubles after each failed
// one, up to two minutes. A network's own unit type says how a load starts and calls
// OnLoadFinished when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/events/EventValue.h"

enum class UnitStatus { Init = 0, Loading = 1, Loaded = 2, LoadFailed = 3, Showing = 4, Showed = 5 };

enum class AdKind { Inter, Reward, Banner };

/// Analytics out of the ad code: an event name and its attributes.
using AdEventSink = std::function<void(const std::string&, const EventAttributes&)>;

class AdUnitBase {
public:
    /// Longest wait of the watchdog, seconds.
    static constexpr int32_t MAX_WATCHDOG_INTERVAL = 120;

    AdUnitBase(std::string unitId, AdKind kind) : UnitId(std::move(unitId)), kind(kind) {}
    virtual ~AdUnitBase() = default;

    const std::string UnitId;
    UnitStatus Status = UnitStatus::Init;
    /// Seconds the watchdog waits after a failed load before loading again.
    int32_t watchDogLoadInterval = 1;
    /// Unix seconds at which the last load finished.
    int64_t lastLoadFinished = 0;

    AdKind Kind() const { return kind; }
    bool IsReady() const { return Status == UnitStatus::Loaded; }
    /// Starts a load unless one runs or an ad is ready or showing.
    void Load(int64_t now);
    /// Loads a failed unit again once its interval has passed (called every 60 frames).
    void WatchDog(int64_t now, const AdEventSink& sink);
    /// The network's answer to a load.
    void OnLoadFinished(bool success, int64_t now);
    /// The unit's ad is on screen / was closed (a closed ad loads the next one).
    void OnShowing() { Status = UnitStatus::Showing; }
    void OnClosed(int64_t now);

protected:
    /// Asks the network for an ad; it answers through OnLoadFinished.
    virtual void StartLoad() = 0;

private:
    AdKind kind;
    bool watchdogLoad = false;
    int32_t watchdogWaited = 0;
    AdEventSink watchdogSink;
};

// Base of every event channel: a shared asset through which objects that must not know each
// other exchange news. Raisers and listeners hold references to the same channel asset.
#pragma once

#include <string>

class EventChannelBaseSO {
public:
    EventChannelBaseSO() = default;
    virtual ~EventChannelBaseSO() = default;
    EventChannelBaseSO(const EventChannelBaseSO&) = delete;
    EventChannelBaseSO& operator=(const EventChannelBaseSO&) = delete;

    /// A note for authors; the game does not read it.
    std::string description;
};

// The analytics log channel: every analytics event of the game passes here. It checks the event
// against the catalogue (name, number and types of values) and hands it, as a key-to-value map,
// to the analytics facade (StatisticsController). A mismatch drops the event with an error line.
// The catalogue is the packaged asset "Data/EventLogList"; EventManager raises through it.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/events/EventChannelBaseSO.h"
#include "game/events/EventLog.h"
#include "game/events/EventValue.h"

class EventLogChannelSO : public EventChannelBaseSO {
public:
    /// Packaged path of the game's catalogue.
    static constexpr const char* assetPath = "Data/EventLogList";

    /// The authored catalogue.
    std::vector<EventLog> eventLogLst;

    /// Checks the event and sends it to the analytics facade; `values` in catalogue order.
    void RaiseLog(const std::string& name, const std::vector<EventValue>& values);

    /// A catalogue read from JSON {"eventLogLst": [{"EventName": ..., "EventParams": [{"key": ...,
    /// "type": 0-3 or "String"/"Int"/"Float"/"Double"}]}]}; null (logged) when malformed.
    static std::unique_ptr<EventLogChannelSO> FromJson(const nlohmann::json& json);
    /// The packaged catalogue, loaded on first use and kept for the process; null when missing.
    static EventLogChannelSO* Packaged();

private:
    void BuildDictionary();

    std::map<std::string, EventLog> eventLogDic;
    bool built = false;
};

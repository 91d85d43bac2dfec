/*
 * Turns catalogue JSON into typed event records and checks raised events against them before
 * passing them to StatisticsController. Packaged loads the asset through FromJson once; RaiseLog
 * looks names up in a map built from eventLogLst on its first call. A failed check logs an error
 * and ends the call before anything is sent, so an event goes out whole or not at all.
 */
#include "game/events/EventLogChannelSO.h"

#include <strings.h>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "game/events/StatisticsController.h"

namespace {

// Integers 0 to 3 and the four names, in any letter case, are accepted: 1 and "int" both give Int,
// while 2.0 is refused because it is not stored as an integer. On failure `out` keeps its value.
bool ParseType(const nlohmann::json& j, EventParamType& out) {
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v < 0 || v > 3) return false;
        out = static_cast<EventParamType>(v);
        return true;
    }
    if (!j.is_string()) return false;
    static const char* const names[] = {"String", "Int", "Float", "Double"};
    // The position in `names` becomes the enum value, so the order must follow EventParamType.
    for (int i = 0; i < 4; ++i)
        if (strcasecmp(j.get_ref<const std::string&>().c_str(), names[i]) == 0) {
            out = static_cast<EventParamType>(i);
            return true;
        }
    return false;
}

}  // namespace

void EventLogChannelSO::BuildDictionary() {
    // A later entry with the same name replaces an earlier one.
    for (const EventLog& log : eventLogLst) eventLogDic[log.EventName] = log;
    // Nothing resets this flag, so entries added to eventLogLst after the first RaiseLog are not
    // found.
    built = true;
}

void EventLogChannelSO::RaiseLog(const std::string& name, const std::vector<EventValue>& values) {
    if (!built) BuildDictionary();
    auto found = eventLogDic.find(name);
    if (found == eventLogDic.end()) {
        Log::Error("Log Name {} not in EventLog List", name);
        return;
    }
    StatisticsController* facade = StatisticsController::Instance();
    if (!facade) {
        Log::Error("StatisticsController Do Not Found");
        return;
    }
    const EventLog& log = found->second;
    // This return comes before the count check, so values passed to an event declared without
    // parameters are ignored.
    if (log.EventParams.empty()) {
        facade->LogEvent(name, std::nullopt);
        return;
    }
    // Values are paired with parameters by position, so the loop below relies on equal sizes to
    // stay within both lists.
    if (values.size() != log.EventParams.size()) {
        Log::Error("Raise Log {} Do Not Got Right Params!!!", name);
        return;
    }
    Log::Info("UpLoading Event {}", name);
    Log::Info("**********   Event Params   **********");
    EventAttributes attributes;
    for (size_t i = 0; i < values.size(); ++i) {
        const EventParams& param = log.EventParams[i];
        // Types must match exactly, with no conversion: an int32 given for a Double parameter
        // drops the whole event, including the attributes already gathered.
        if (!param.Accepts(values[i])) {
            Log::Error("Raise Log {} Need Type {} But Got Type {} : {}", param.key, param.ParamTypeName(),
                       EventValueTypeName(values[i]), EventValueText(values[i]));
            return;
        }
        attributes[param.key] = values[i];
        Log::Info("{}: {}", param.key, EventValueText(values[i]));
    }
    Log::Info("**********   Event Params   **********");
    facade->LogEvent(name, attributes);
}

// One malformed entry refuses the entire catalogue: the early return destroys the channel built so
// far, and the caller gets null.
std::unique_ptr<EventLogChannelSO> EventLogChannelSO::FromJson(const nlohmann::json& json) {
    auto fail = [](const std::string& why) {
        Log::Error("Event catalogue refused: {}", why);
        return nullptr;
    };
    if (!json.is_object() || !json.contains("eventLogLst") || !json["eventLogLst"].is_array())
        return fail("no eventLogLst array");
    auto channel = std::make_unique<EventLogChannelSO>();
    if (json.contains("description") && json["description"].is_string())
        channel->description = json["description"].get<std::string>();
    for (const auto& entry : json["eventLogLst"]) {
        if (!entry.is_object() || !entry.contains("EventName") || !entry["EventName"].is_string())
            return fail("an entry without EventName");
        EventLog log;
        log.EventName = entry["EventName"].get<std::string>();
        // A missing EventParams is valid and leaves the list empty, which RaiseLog treats as an
        // event without parameters.
        if (entry.contains("EventParams")) {
            if (!entry["EventParams"].is_array())
                return fail(log.EventName + ": EventParams is not an array");
            for (const auto& p : entry["EventParams"]) {
                EventParams param;
                if (!p.is_object() || !p.contains("key") || !p["key"].is_string())
                    return fail(log.EventName + ": a parameter without key");
                param.key = p["key"].get<std::string>();
                if (!p.contains("type") || !ParseType(p["type"], param.type))
                    return fail(log.EventName + ": parameter " + param.key + " has no known type");
                log.EventParams.push_back(std::move(param));
            }
        }
        channel->eventLogLst.push_back(std::move(log));
    }
    return channel;
}

EventLogChannelSO* EventLogChannelSO::Packaged() {
    // The initialiser runs once and its result is kept even when null, so a missing or refused
    // catalogue is not tried again. The static keeps ownership; callers must not delete the
    // pointer.
    static std::unique_ptr<EventLogChannelSO> packaged = [] {
        auto json = Resources::LoadJson(assetPath);
        if (!json) {
            Log::Error("Event catalogue {} not found", assetPath);
            // The type is spelled out because both returns of the lambda must deduce to the same
            // type.
            return std::unique_ptr<EventLogChannelSO>();
        }
        return FromJson(*json);
    }();
    return packaged.get();
}

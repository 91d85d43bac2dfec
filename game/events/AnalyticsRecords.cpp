/*
 * Turns outgoing events into JSON and reads the first-open answer back from it. Parse reports bad
 * input through its return value and the optional `why`, without throwing on malformed JSON.
 */
#include "game/events/AnalyticsRecords.h"

#include <limits>

nlohmann::ordered_json FireBaseEvent::ToRecord() const {
    nlohmann::ordered_json record = {{"type", "event"}, {"name", eventId}};
    if (attributes) record["params"] = EventAttributesJson(*attributes);
    return record;
}

nlohmann::ordered_json AttrEvent::ToArgs() const {
    // Building with array() keeps a lone name an array of one element.
    if (value.empty()) return nlohmann::ordered_json::array({eventId});
    return nlohmann::ordered_json::array({eventId, value});
}

std::optional<FirstOpenEventResponse> FirstOpenEventResponse::Parse(const std::string& body,
                                                                    std::string* why) {
    auto refuse = [why](const char* fault) -> std::optional<FirstOpenEventResponse> {
        if (why) *why = fault;
        return std::nullopt;
    };
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return refuse("the answer is not a JSON object");
    const auto status = doc.find("status");
    if (status == doc.end() || !status->is_number_integer())
        return refuse("the answer has no integer status");
    // Read as 64 bits first, so a status of 3000000000 is refused rather than cut down to some
    // other 32-bit number.
    const auto n = status->get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return refuse("the answer's status is out of range");
    FirstOpenEventResponse response;
    response.status = static_cast<int32_t>(n);
    // Optional: missing or null leaves the text empty, a string is taken as it is, and an object
    // such as {"a":1} is kept as its JSON text.
    if (const auto data = doc.find("data"); data != doc.end() && !data->is_null())
        response.data = data->is_string() ? data->get<std::string>() : data->dump();
    if (const auto msg = doc.find("msg"); msg != doc.end() && msg->is_string())
        response.msg = msg->get<std::string>();
    return response;
}

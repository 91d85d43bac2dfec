/*
 * Keeps three sets of settings, defaults, fetched and active, and moves a downloaded document
 * through them. Fetch starts a request, TakeFetchResult checks the answer and parks it, and only
 * Activate makes it visible to Value.
 */
#include "game/events/RemoteConfigService.h"

#include "engine/storage/HttpRequest.h"
#include "engine/storage/JsonRecord.h"

RemoteConfigService::RemoteConfigService() = default;
RemoteConfigService::~RemoteConfigService() {
    // A fetch whose result was not taken is cancelled with the service.
    if (request) request->Cancel();
}

bool RemoteConfigService::IsScalarObject(const nlohmann::json& json, std::string* why) {
    if (!json.is_object()) {
        if (why) *why = std::string("the document is ") + json.type_name() + ", not an object";
        return false;
    }
    // Null, arrays and nested objects are refused, and the first one met supplies the reason. An
    // empty object passes.
    for (const auto& [key, value] : json.items())
        if (!value.is_string() && !value.is_number() && !value.is_boolean()) {
            if (why) *why = "the value of " + key + " is " + value.type_name() + ", not a scalar";
            return false;
        }
    return true;
}

void RemoteConfigService::Fetch(const std::string& url, size_t maxBytes) {
    request = HttpRequest::Get(url, 10, maxBytes);
    taken = false;
}

bool RemoteConfigService::IsFetching() const { return request && !request->Done(); }

std::optional<RemoteConfigService::FetchResult> RemoteConfigService::TakeFetchResult() {
    if (!request || !request->Done() || taken) return std::nullopt;
    taken = true;
    FetchResult result;
    const HttpResponse& response = request->Response();
    if (!response.ok) {
        result.error = response.error;
    } else {
        nlohmann::json values = JsonRecord::ParseDocument(response.body);
        std::string why;
        if (values.is_discarded())
            result.error = "the answer is not JSON";
        else if (!IsScalarObject(values, &why))
            result.error = why;
        else
            result.ok = true;
        if (result.ok) fetchedValues = std::move(values);
    }
    request.reset();
    return result;
}

bool RemoteConfigService::Activate() {
    if (!fetchedValues) return false;
    // The active set is replaced whole, not merged: a key absent from the new document falls back
    // to its default in Value.
    activeValues = std::move(*fetchedValues);
    fetchedValues.reset();
    activated = true;
    return true;
}

const nlohmann::json* RemoteConfigService::Value(const std::string& key) const {
    // The pointer returned refers into the stored documents, so it must not be kept across
    // Activate or SetDefaults.
    if (auto it = activeValues.find(key); it != activeValues.end()) return &*it;
    if (auto it = defaultValues.find(key); it != defaultValues.end()) return &*it;
    return nullptr;
}

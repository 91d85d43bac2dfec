#include "game/events/RemoteConfigService.h"

#include <thread>

#include "engine/storage/Http.h"
#include "engine/storage/JsonRecord.h"

// Shared with the worker, which may outlive the service: a destroyed service never waits on it.
struct RemoteConfigService::Job {
    std::mutex mutex;
    bool done = false;
    bool taken = false;
    FetchResult result;
    nlohmann::json values;
};

RemoteConfigService::RemoteConfigService() = default;
RemoteConfigService::~RemoteConfigService() = default;

bool RemoteConfigService::IsScalarObject(const nlohmann::json& json, std::string* why) {
    if (!json.is_object()) {
        if (why) *why = std::string("the document is ") + json.type_name() + ", not an object";
        return false;
    }
    for (const auto& [key, value] : json.items())
        if (!value.is_string() && !value.is_number() && !value.is_boolean()) {
            if (why) *why = "the value of " + key + " is " + value.type_name() + ", not a scalar";
            return false;
        }
    return true;
}

void RemoteConfigService::Fetch(const std::string& url, size_t maxBytes) {
    auto started = std::make_shared<Job>();
    job = started;
    std::thread([started, url, maxBytes] {
        FetchResult result;
        nlohmann::json values;
        HttpResponse response = Http::Get(url, 10, nullptr, maxBytes);
        if (!response.ok) {
            result.error = response.error;
        } else {
            values = JsonRecord::ParseDocument(response.body);
            std::string why;
            if (values.is_discarded())
                result.error = "the answer is not JSON";
            else if (!IsScalarObject(values, &why))
                result.error = why;
            else
                result.ok = true;
        }
        std::lock_guard lock(started->mutex);
        started->result = std::move(result);
        started->values = std::move(values);
        started->done = true;
    }).detach();
}

bool RemoteConfigService::IsFetching() const {
    if (!job) return false;
    std::lock_guard lock(job->mutex);
    return !job->done;
}

std::optional<RemoteConfigService::FetchResult> RemoteConfigService::TakeFetchResult() {
    if (!job) return std::nullopt;
    std::lock_guard lock(job->mutex);
    if (!job->done || job->taken) return std::nullopt;
    job->taken = true;
    if (job->result.ok) fetchedValues = std::move(job->values);
    return job->result;
}

bool RemoteConfigService::Activate() {
    if (!fetchedValues) return false;
    activeValues = std::move(*fetchedValues);
    fetchedValues.reset();
    activated = true;
    return true;
}

const nlohmann::json* RemoteConfigService::Value(const std::string& key) const {
    if (auto it = activeValues.find(key); it != activeValues.end()) return &*it;
    if (auto it = defaultValues.find(key); it != defaultValues.end()) return &*it;
    return nullptr;
}

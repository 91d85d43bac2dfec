// The remote-configuration service as this game runs it: packaged defaults, a fetch of a JSON
// object of scalar values from a URL while the game goes on (read once the answer is in), and
// activation that swaps the fetched values in; all on the main thread. A document that is not an
// object of scalars is refused and the defaults stay. Owned by RemoteConfigController.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class HttpRequest;

class RemoteConfigService {
public:
    struct FetchResult {
        bool ok = false;
        /// Why the fetch failed, empty on success.
        std::string error;
    };

    RemoteConfigService();
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    /// A JSON object of key to scalar value; answers why not when `json` is not one.
    static bool IsScalarObject(const nlohmann::json& json, std::string* why = nullptr);

    void SetDefaults(nlohmann::json defaults) { defaultValues = std::move(defaults); }
    const nlohmann::json& Defaults() const { return defaultValues; }

    /// Starts fetching `url`; returns at once. An answer of more than
    /// `maxBytes` fails the fetch.
    void Fetch(const std::string& url, size_t maxBytes);
    bool IsFetching() const;
    /// The result of the finished fetch, once; nothing while it runs or when none was started.
    std::optional<FetchResult> TakeFetchResult();
    /// Makes the fetched values the active ones; false when nothing was fetched.
    bool Activate();
    bool IsActivated() const { return activated; }

    /// The active value of `key`: fetched and activated, else the default; null when neither.
    const nlohmann::json* Value(const std::string& key) const;

private:
    nlohmann::json defaultValues = nlohmann::json::object();
    nlohmann::json activeValues = nlohmann::json::object();
    std::optional<nlohmann::json> fetchedValues;
    std::shared_ptr<HttpRequest> request;
    bool taken = false;
    bool activated = false;
};

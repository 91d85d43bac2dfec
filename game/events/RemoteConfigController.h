// Remote settings: packaged defaults ("remoteconfig/defaults"), then a fetch from the URL in the
// preference "remoteconfig.url" and activation, after which RemoteConfigFetched is raised with
// true. Reads before that answer the packaged defaults. One instance, kept across scene loads; a
// second one removes its object. A missing defaults asset ends the application.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "game/common/SceneInstance.h"
#include "game/events/RemoteConfigService.h"

class RemoteConfigController : public Component, public SceneInstance<RemoteConfigController> {
public:
    static constexpr const char* defaultsAsset = "remoteconfig/defaults";
    /// Preference key of the URL fetched; empty (the default) keeps the packaged defaults, quietly.
    static constexpr const char* urlSetting = "remoteconfig.url";
    /// Preference key of the largest answer taken, in bytes; a larger one fails the fetch.
    static constexpr const char* maxBytesSetting = "remoteconfig.maxBytes";
    /// The cap without that preference: a settings document is a few hundred bytes.
    static constexpr int32_t defaultMaxBytes = 256 * 1024;

    /// Raised with true once fetched values are active (once per run).
    DelegateList<bool> RemoteConfigFetched;
    bool IsRemoteConfigFetched() const { return fetched; }

    /// The value of `key` as text, int32, bool, float or double; T's default for a key without a
    /// value. Other types log "Type not supported".
    template <typename T>
    T GetValue(const std::string& key) const;

    void Awake() override;
    void Start() override;
    void Update() override;

    RemoteConfigService& Service() { return service; }

private:
    static std::string AsText(const nlohmann::json& v);
    static int64_t AsLong(const nlohmann::json& v);
    static bool AsBool(const nlohmann::json& v);
    static double AsDouble(const nlohmann::json& v);
    void OnAnalyticsReady(bool success);
    void OnFetchFinished(const RemoteConfigService::FetchResult& result);

    RemoteConfigService service;
    bool fetched = false;
    bool waitingForFetch = false;
};

template <typename T>
T RemoteConfigController::GetValue(const std::string& key) const {
    constexpr bool supported = std::is_same_v<T, std::string> || std::is_same_v<T, int32_t> ||
                               std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                               std::is_same_v<T, double>;
    if constexpr (!supported) {
        Log::Error("Type not supported");
        return T{};
    } else {
        const nlohmann::json* value = nullptr;
        if (fetched) {
            value = service.Value(key);
        } else {
            Log::Warning("Remote config not fetched yet");
            auto it = service.Defaults().find(key);
            if (it == service.Defaults().end()) return T{};
            value = &*it;
            Log::Info("{}", value->type_name());
        }
        if (!value) return T{};
        if constexpr (std::is_same_v<T, std::string>)
            return AsText(*value);
        else if constexpr (std::is_same_v<T, int32_t>)
            return static_cast<int32_t>(AsLong(*value));
        else if constexpr (std::is_same_v<T, bool>)
            return AsBool(*value);
        else
            return static_cast<T>(AsDouble(*value));
    }
}

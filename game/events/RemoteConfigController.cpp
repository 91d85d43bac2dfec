/*
 * Loads packaged settings, fetches newer ones once analytics is up, and converts stored JSON
 * scalars to the type a caller asks for. Awake hands the defaults to the service, Start waits for
 * analytics, and Update polls the fetch until a result arrives. A failed fetch leaves the fetched
 * flag unset, so GetValue keeps reading the defaults.
 */
#include "game/events/RemoteConfigController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/storage/Http.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/events/AnalyticsService.h"

void RemoteConfigController::Awake() {
    if (!Publish(this)) {
        gameObject().scene().Destroy(&gameObject());
        return;
    }
    if (!transform().parent()) gameObject().scene().DontDestroyOnLoad(&gameObject());
    auto text = Resources::LoadText(defaultsAsset);
    if (!text) {
        Application::Quit("remote config default asset is null");
        return;
    }
    auto defaults = JsonRecord::ParseDocument(*text);
    std::string why;
    // The discarded case is tested first because IsScalarObject alone fills in the reason; the
    // message below makes the same distinction.
    if (defaults.is_discarded() || !RemoteConfigService::IsScalarObject(defaults, &why)) {
        Application::Quit(fmt::format("remote config default asset is unreadable: {}",
                                      defaults.is_discarded() ? "not JSON" : why));
        return;
    }
    service.SetDefaults(std::move(defaults));
}

void RemoteConfigController::Start() {
    // Only the published instance goes on, so a duplicate turned away in Awake starts no fetch of
    // its own.
    if (Instance() != this) return;
    AnalyticsService::Instance().Initialize([this](bool success) { OnAnalyticsReady(success); });
}

void RemoteConfigController::OnAnalyticsReady(bool success) {
    // Without the analytics service there is no remote configuration this run; silently so.
    if (!success) return;
    // The defaults were handed to the service when the controller was created.
    Log::Info("Default Remote Config values set.");
    std::string url = PlayerPrefs::GetString(urlSetting, "");
    // A build without a remote-settings address plays on its packaged defaults: nothing failed.
    if (url.empty()) return;
    std::string why;
    if (!Http::IsAllowedUrl(url, &why)) {
        // A refused address ends like a failed fetch, and waitingForFetch stays false, so Update
        // has nothing to poll.
        OnFetchFinished({false, why});
        return;
    }
    // A cap of zero or less in the store would refuse every answer: the default stands then.
    const int32_t maxBytes = PlayerPrefs::GetInt(maxBytesSetting, defaultMaxBytes);
    service.Fetch(url, static_cast<size_t>(maxBytes > 0 ? maxBytes : defaultMaxBytes));
    waitingForFetch = true;
}

void RemoteConfigController::Update() {
    if (!waitingForFetch) return;
    if (auto result = service.TakeFetchResult()) {
        waitingForFetch = false;
        OnFetchFinished(*result);
    }
}

void RemoteConfigController::OnFetchFinished(const RemoteConfigService::FetchResult& result) {
    if (!result.ok) {
        Log::Error("Remote Config fetch: {}", result.error);
        Log::Error("Failed to fetch Remote Config values.");
        return;
    }
    Log::Info("Remote Config fetched successfully.");
    // Activation comes before the flag and the event, so a listener calling GetValue from its
    // callback already reads the fetched values.
    service.Activate();
    fetched = true;
    RemoteConfigFetched.Invoke(true);
}

std::string RemoteConfigController::AsText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

// Fractions are cut toward zero, so 2.9 gives 2. Text must be a whole integer from first to last
// character: "42" gives 42, while "42px", " 42", "2.9" and a number too large for 64 bits give 0.
int64_t RemoteConfigController::AsLong(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number()) return static_cast<int64_t>(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (!v.is_string()) return 0;
    const std::string& s = v.get_ref<const std::string&>();
    int64_t out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() ? out : 0;
}

// Numbers and text follow different rules: the number 2 is true, but the text "2" is false because
// only the listed words count. Case is ignored, so "Yes" is true.
bool RemoteConfigController::AsBool(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (!v.is_string()) return false;
    std::string s = v.get<std::string>();
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s == "1" || s == "true" || s == "t" || s == "yes" || s == "y" || s == "on";
}

double RemoteConfigController::AsDouble(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (!v.is_string()) return 0.0;
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    double out = std::strtod(s.c_str(), &end);
    // The whole text must be consumed, so "0.5x" gives 0.0. Unlike AsLong, leading spaces pass,
    // because strtod skips them.
    return !s.empty() && end == s.c_str() + s.size() ? out : 0.0;
}

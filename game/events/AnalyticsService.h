// The analytics service as this game runs it: every event and user property becomes one JSON line
// with the UTC time, appended to analytics.jsonl in the data folder and flushed; when the setting
// "analytics.collector" names a URL, the same lines are also posted there by a worker thread. The
// SDK layers (social network, attribution) write to the same sink with their own "sdk" field.
// Called by StatisticsController, EventManager (user properties) and the SDK layers; main thread.
#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/events/AnalyticsCollector.h"
#include "game/events/EventValue.h"

class AnalyticsService {
public:
    static constexpr const char* fileName = "analytics.jsonl";
    /// Preference key of the collector URL; empty (the default) posts nothing.
    static constexpr const char* collectorSetting = "analytics.collector";

    static AnalyticsService& Instance();

    /// Opens the sink at `<dataDir>/analytics.jsonl` (appending) and, when `collectorUrl` is not
    /// empty, a collector posting to it. False (logged) when the file cannot be opened.
    bool Open(const std::string& dataDir, const std::string& collectorUrl = "");
    void Close();
    bool IsOpen() const { return file.is_open(); }
    const std::string& Path() const { return path; }
    AnalyticsCollector* Collector() const { return collector.get(); }

    /// Opens the sink in the running application's data folder with the collector setting, unless
    /// it is open already, and calls back with whether the service is ready.
    void Initialize(const std::function<void(bool)>& callback);

    /// Records an event; `attributes` is absent for an event without parameters.
    void LogEvent(const std::string& name, const std::optional<EventAttributes>& attributes);
    void SetUserProperty(const std::string& name, const std::string& value);

    /// Appends `record` with "time" and "sdk" set; false with `why` when nothing could be written.
    bool Write(const std::string& sdk, nlohmann::ordered_json record, std::string* why = nullptr);

private:
    bool EnsureOpen();

    std::ofstream file;
    std::string path;
    std::unique_ptr<AnalyticsCollector> collector;
    bool openFailed = false;
};

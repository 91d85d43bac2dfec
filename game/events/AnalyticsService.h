// The analytics service as this game runs it: every event and user property becomes one JSON line
// with the UTC time, appended to analytics.jsonl in the data folder and flushed; when the setting
// "analytics.collector" names a URL, the same lines are also posted there while the game goes on.
// The SDK layers (social network, attribution) write to the same sink with their own "sdk" field.
//
// The file stays small: past `rotateBytes` it becomes "analytics.jsonl.1" (replacing the one
// before) and a new file starts. With a collector the files hold only what the collector has not
// acknowledged: lines left from an earlier run are queued again when the service opens, and once
// the collector has accepted every queued line the files are emptied.
// Called by StatisticsController, EventManager (user properties) and the SDK layers; main thread.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/events/AnalyticsCollector.h"
#include "game/events/AnalyticsRecords.h"
#include "game/events/EventValue.h"

class AnalyticsService {
public:
    static constexpr const char* fileName = "analytics.jsonl";
    /// Preference key of the collector URL; empty (the default) posts nothing.
    static constexpr const char* collectorSetting = "analytics.collector";
    /// Size of the log (bytes) at which it is rotated: some 3,000 events.
    static constexpr std::uintmax_t rotateBytes = 512 * 1024;
    /// Suffix of the one older file kept.
    static constexpr const char* oldSuffix = ".1";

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
    void LogEvent(const FireBaseEvent& event);
    void SetUserProperty(const std::string& name, const std::string& value);

    /// Appends `record` with "time" and "sdk" set; false with `why` when nothing could be written.
    bool Write(const std::string& sdk, nlohmann::ordered_json record, std::string* why = nullptr);

private:
    bool EnsureOpen();
    /// Lines of the old file, then of the current one.
    std::vector<std::string> Leftovers() const;
    void Rotate();
    /// Empties both files once the collector has accepted every line queued.
    void DropAcknowledged();

    std::ofstream file;
    std::string path;
    std::unique_ptr<AnalyticsCollector> collector;
    /// Bytes in the current file.
    std::uintmax_t fileBytes = 0;
    /// Lines queued to the collector since it started.
    size_t queued = 0;
    bool openFailed = false;
};

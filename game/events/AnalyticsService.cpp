/*
 * Appends each analytics record as one JSON line to a local file and, when a collector is set,
 * queues the same line for posting. Write opens the log on first use, empties files whose lines
 * were all acknowledged, rotates a full file, then writes, flushes and queues. The files are the
 * lasting copy: Open queues what they still hold, and the count of queued lines, compared with the
 * collector's count in order, tells when they can be emptied.
 */
#include "game/events/AnalyticsService.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Http.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

/// "2026-12-23T08:57:23.125Z" from the game's wall clock.
std::string UtcStamp() {
    double now = Time::UtcNowSeconds();
    auto whole = static_cast<std::time_t>(std::floor(now));
    // The floor above keeps the fraction non-negative; the cast cuts it to whole milliseconds, so
    // 10.75 s ends in "10.750Z".
    int millis = static_cast<int>((now - std::floor(now)) * 1000.0);
    std::tm tm{};
    gmtime_r(&whole, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return fmt::format("{}.{:03d}Z", buf, millis);
}

}  // namespace

AnalyticsService& AnalyticsService::Instance() {
    static AnalyticsService service;
    return service;
}

// Closes the previous log first. A refused collector URL still returns true, because lines then go
// to the file alone.
bool AnalyticsService::Open(const std::string& dataDir, const std::string& collectorUrl) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    path = (std::filesystem::path(dataDir) / fileName).string();
    file.open(path, std::ios::app | std::ios::binary);
    if (!file.is_open()) {
        Log::Error("Cannot open the analytics log {}: {}", path, std::strerror(errno));
        openFailed = true;
        return false;
    }
    openFailed = false;
    // The file is opened for appending, so bytes from earlier runs count towards the rotation
    // limit.
    fileBytes = std::filesystem::file_size(path, ec);
    if (ec) fileBytes = 0;
    queued = 0;
    if (!collectorUrl.empty()) {
        std::string why;
        if (Http::IsAllowedUrl(collectorUrl, &why)) {
            collector = std::make_unique<AnalyticsCollector>(collectorUrl);
            // Whatever is still in the files was never acknowledged.
            for (std::string& line : Leftovers()) {
                collector->Enqueue(std::move(line));
                ++queued;
            }
        } else {
            Log::Error("Analytics collector {} refused: {}", collectorUrl, why);
        }
    }
    return true;
}

std::vector<std::string> AnalyticsService::Leftovers() const {
    std::vector<std::string> lines;
    // The rotated file holds the older lines, so it is read first to keep the order.
    for (const std::string& name : {path + oldSuffix, path}) {
        std::ifstream in(name, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

void AnalyticsService::Rotate() {
    file.close();
    std::error_code ec;
    // The rename replaces an earlier rotated file, so at most two files remain. If it fails, the
    // same file is reopened for appending and keeps its lines, and the next write tries to rotate
    // again.
    std::filesystem::rename(path, path + oldSuffix, ec);
    if (ec) Log::Error("Cannot rotate the analytics log {}: {}", path, ec.message());
    file.clear();
    file.open(path, std::ios::app | std::ios::binary);
    fileBytes = std::filesystem::file_size(path, ec);
    if (ec) fileBytes = 0;
}

// Both counts run on after the files are emptied: at 40 queued and 40 acknowledged they are
// cleared, and the next line makes it 41 to 40 until it is accepted. Once the collector drops a
// line for room, its count stays behind, so the files are kept until the next Open can queue them
// again.
void AnalyticsService::DropAcknowledged() {
    if (!collector || queued == 0 || fileBytes == 0) return;
    // Only this thread queues, so every line in the files is queued: all of them acknowledged
    // means the files hold nothing the collector still needs.
    if (collector->AcknowledgedInOrder() < queued) return;
    file.close();
    file.clear();
    file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    fileBytes = 0;
    std::error_code ec;
    std::filesystem::remove(path + oldSuffix, ec);
}

void AnalyticsService::Close() {
    // Must come before the collector is reset, since its count decides whether the files can go.
    // Lines not acknowledged by then stay on disk for the next Open.
    if (file.is_open()) DropAcknowledged();
    collector.reset();
    if (file.is_open()) file.close();
    file.clear();
    openFailed = false;
}

bool AnalyticsService::EnsureOpen() {
    if (file.is_open()) return true;
    // A failed open is not tried again for each event, which would log an error every time; Close
    // or a direct Open clears the way. A missing application or data directory is not remembered,
    // so later calls do try again.
    if (openFailed) return false;
    Application* app = Application::Instance();
    if (!app || app->config().dataDir.empty()) return false;
    return Open(app->config().dataDir, PlayerPrefs::GetString(collectorSetting, ""));
}

// The callback runs before this returns, and may be empty.
void AnalyticsService::Initialize(const std::function<void(bool)>& callback) {
    bool ready = EnsureOpen();
    if (callback) callback(ready);
}

void AnalyticsService::LogEvent(const std::string& name, const std::optional<EventAttributes>& attributes) {
    LogEvent(FireBaseEvent{name, attributes});
}

void AnalyticsService::LogEvent(const FireBaseEvent& event) { Write("analytics", event.ToRecord()); }

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Write("analytics", {{"type", "user_property"}, {"name", name}, {"value", value}});
}

bool AnalyticsService::Write(const std::string& sdk, nlohmann::ordered_json record, std::string* why) {
    if (!EnsureOpen()) {
        if (why) *why = "the analytics log is not open";
        return false;
    }
    nlohmann::ordered_json line = {{"time", UtcStamp()}, {"sdk", sdk}};
    // The record was taken by value, so its values can be moved out. The time and sdk come first
    // in the line; a record key of the same name would overwrite them.
    for (auto& [key, value] : record.items()) line[key] = std::move(value);
    // Replacement characters instead of a throw: event texts come from the game and the players.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Before the new line is written, or emptying the files would erase it too; and before the
    // size check, since an emptied file needs no rotation.
    DropAcknowledged();
    // The extra byte is the newline. An empty file is never rotated, so a line larger than the
    // limit is still written.
    if (fileBytes > 0 && fileBytes + text.size() + 1 > rotateBytes) Rotate();
    file << text << '\n';
    file.flush();
    if (!file) {
        Log::Error("Cannot write the analytics log {}", path);
        // Clears the stream's error state so the next write can try again. The line is not queued
        // either, which keeps the queue count in step with the files.
        file.clear();
        if (why) *why = "the analytics log cannot be written";
        return false;
    }
    fileBytes += text.size() + 1;
    if (collector) {
        collector->Enqueue(std::move(text));
        ++queued;
    }
    return true;
}

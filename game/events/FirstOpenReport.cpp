#include "game/events/FirstOpenReport.h"

#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Http.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/events/AnalyticsRecords.h"

// Shared with the worker, which may outlive the report: a destroyed report never waits on it.
struct FirstOpenReport::Job {
    std::mutex mutex;
    bool done = false;
    HttpResponse response;
};

FirstOpenReport::FirstOpenReport() = default;
FirstOpenReport::~FirstOpenReport() = default;

bool FirstOpenReport::Send() {
    if (job || PlayerPrefs::GetInt(loggedKey, 0) == 1) return false;
    const std::string url = PlayerPrefs::GetString(endpointSetting, "");
    if (url.empty()) return false;
    std::string why;
    if (!Http::IsAllowedUrl(url, &why)) {
        Log::Error("First open endpoint {} refused: {}", url, why);
        return false;
    }
    const nlohmann::json body = {{"event", "first_open"},
                                 {"time", static_cast<int64_t>(std::floor(Time::UtcNowSeconds()))}};
    auto started = std::make_shared<Job>();
    job = started;
    std::thread([started, url, text = body.dump()] {
        HttpResponse response = Http::Post(url, text, "application/json", 10, nullptr, maxAnswerBytes);
        std::lock_guard lock(started->mutex);
        started->response = std::move(response);
        started->done = true;
    }).detach();
    return true;
}

bool FirstOpenReport::Pending() const {
    if (!job) return false;
    std::lock_guard lock(job->mutex);
    return !job->done;
}

void FirstOpenReport::Poll() {
    if (!job) return;
    HttpResponse response;
    {
        std::lock_guard lock(job->mutex);
        if (!job->done) return;
        response = std::move(job->response);
    }
    job.reset();
    if (!response.ok) {
        Log::Warning("First open report failed: {}", response.error);
        return;
    }
    std::string why;
    std::optional<FirstOpenEventResponse> answer = FirstOpenEventResponse::Parse(response.body, &why);
    if (!answer) {
        Log::Warning("First open report answer unreadable: {}", why);
        return;
    }
    if (!answer->Taken()) {
        Log::Warning("First open report not taken: status {} {}", answer->status, answer->msg);
        return;
    }
    PlayerPrefs::SetInt(loggedKey, 1);
    Log::Info("First open reported: {} {}", answer->msg, answer->data);
}

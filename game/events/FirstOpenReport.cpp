/*
 * Posts a one-time report and settles its outcome later, with the held job and a stored preference
 * as the only state. Send starts the request, and Poll must be called repeatedly afterwards to
 * collect the answer and set the preference.
 */
#include "game/events/FirstOpenReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Http.h"
#include "engine/storage/HttpRequest.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/events/AnalyticsRecords.h"

FirstOpenReport::FirstOpenReport() = default;
FirstOpenReport::~FirstOpenReport() = default;

bool FirstOpenReport::Send() {
    // A finished job that Poll has not collected also blocks a second post.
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
    job = HttpRequest::Post(url, body.dump(), "application/json", 10, maxAnswerBytes);
    return true;
}

bool FirstOpenReport::Pending() const { return job && !job->Done(); }

void FirstOpenReport::Poll() {
    if (!job || !job->Done()) return;
    // The response is copied out before the job is released, so the checks below no longer depend
    // on the request.
    const HttpResponse response = job->Response();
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
    // Reached only by an answer that parsed and was taken; the earlier returns leave the key
    // unset.
    PlayerPrefs::SetInt(loggedKey, 1);
    Log::Info("First open reported: {} {}", answer->msg, answer->data);
}

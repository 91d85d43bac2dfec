/*
 * Counts level starts, shown ads and wins from the event stream and sends extra events when a
 * count reaches a chosen number. LogEvent picks the counter from the event name and its text
 * attributes, and the counters report through SendMilestone, which comes back into LogEvent. Daily
 * counts and running totals share one JSON record, while the lifetime and win counts have
 * preference keys of their own. LoadRecord has to run before counting, or the stored record would
 * be overwritten by a fresh one.
 */
#include "game/events/StatisticsController.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/events/AnalyticsService.h"
#include "game/events/FacebookSdk.h"
#include "game/events/ZELQTTSDK.h"

namespace {

/// Today's date in the device's time zone, "yyyy-MM-dd".
std::string LocalDate() {
    std::time_t now = static_cast<std::time_t>(Time::UtcNow());
    std::tm tm{};
    localtime_r(&now, &tm);
    // The date takes ten characters and a terminator, so 16 bytes are enough for a four-digit
    // year.
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

template <size_t N>
bool OneOf(int32_t n, const std::array<int32_t, N>& values) {
    return std::find(values.begin(), values.end(), n) != values.end();
}

/// The attribute as text when it is text, else nothing.
const std::string* TextOf(const std::optional<EventAttributes>& attributes, const std::string& key) {
    if (!attributes) return nullptr;
    auto it = attributes->find(key);
    if (it == attributes->end()) return nullptr;
    // get_if answers null when another type is held, so a number under this key counts as no text.
    return std::get_if<std::string>(&it->second);
}

/// Adds one to an int preference and answers the new value.
int32_t Increment(const char* key) {
    int32_t n = PlayerPrefs::GetInt(key, 0) + 1;
    PlayerPrefs::SetInt(key, n);
    return n;
}

}  // namespace

void StatisticsController::Awake() {
    if (!Publish(this)) {
        gameObject().scene().Destroy(&gameObject());
        return;
    }
    if (!transform().parent()) gameObject().scene().DontDestroyOnLoad(&gameObject());
    LoadRecord();
}

void StatisticsController::Start() {
    // A duplicate must not start the SDKs or post the first-open report again.
    if (Instance() != this) return;
    FacebookSdk::Instance().Init();
    ZELQTTSDK::Init([](bool success, const std::string& message) {
        if (!success) Log::Warning("Attribution bridge not started: {}", message);
    });
    firstOpen.Send();
}

void StatisticsController::Update() { firstOpen.Poll(); }

void StatisticsController::LoadRecord() {
    // Cleared first, so missing or unreadable text leaves zero counts and an empty date.
    record = {};
    std::string text = PlayerPrefs::GetString(recordKey, "");
    if (text.empty()) return;
    std::string error;
    // Parsing goes into a separate record, so a parse that fails halfway leaves no partly filled
    // counters.
    UAC25Record stored;
    if (JsonRecord::ParseText(text, stored, &error))
        record = stored;
    else
        Log::Error("Stored {} unreadable ({}); counting afresh", recordKey, error);
}

void StatisticsController::SaveRecord() {
    std::string text = nlohmann::json(record).dump();
    Log::Info("json str is :{}", text);
    PlayerPrefs::SetString(recordKey, text);
}

// Any difference in the date resets the daily counts, including a clock set back; the totals stay.
// Nothing is saved here, so callers save after counting.
void StatisticsController::CheckDay() {
    std::string today = LocalDate();
    if (record.dateStr == today) return;
    record.dateStr = today;
    record.dailyLevels = record.dailyInters = record.dailyRewards = 0;
}

// This re-enters LogEvent. The recursion ends there because milestone names match none of the
// event names it counts, and a new milestone must keep to that.
void StatisticsController::SendMilestone(const std::string& name) {
    LogEvent(name, std::nullopt);
    FacebookSdk::Instance().LogEvent(name);
    if (ZELQTTSDK* bridge = ZELQTTSDK::Existing()) bridge->logEvent(name);
}

void StatisticsController::CountLevelStart() {
    CheckDay();
    int32_t n = ++record.dailyLevels;
    SaveRecord();
    if (OneOf(n, std::array<int32_t, 6>{3, 6, 8, 10, 15, 20}))
        SendMilestone(fmt::format("oneday_{}level", n));
}

// The count is saved before its milestones go out. If all three counters stand at 10, the events
// are inter10, inter10_lt, inter5_lt and oneday_10inter. The lifetime count lives outside the
// record, so it continues when an unreadable record starts afresh.
void StatisticsController::CountInter() {
    CheckDay();
    int32_t total = ++record.totalInters;
    SaveRecord();
    if (total % 10 == 0) SendMilestone("inter10");
    int32_t lifeTime = Increment(lifeTimeInterKey);
    if (lifeTime % 10 == 0) SendMilestone("inter10_lt");
    if (lifeTime % 5 == 0) SendMilestone("inter5_lt");
    int32_t daily = ++record.dailyInters;
    SaveRecord();
    if (OneOf(daily, std::array<int32_t, 6>{2, 5, 7, 10, 15, 20}))
        SendMilestone(fmt::format("oneday_{}inter", daily));
}

// Works like CountInter with other steps: with all three counters at 15 it sends reward5,
// reward5_lt and reward3_lt, but no daily event, as 15 is not in the daily list.
void StatisticsController::CountReward() {
    CheckDay();
    int32_t total = ++record.totalRewards;
    SaveRecord();
    if (total % 5 == 0) SendMilestone("reward5");
    int32_t lifeTime = Increment(lifeTimeRewardKey);
    if (lifeTime % 5 == 0) SendMilestone("reward5_lt");
    if (lifeTime % 3 == 0) SendMilestone("reward3_lt");
    int32_t daily = ++record.dailyRewards;
    SaveRecord();
    if (OneOf(daily, std::array<int32_t, 4>{3, 5, 8, 10}))
        SendMilestone(fmt::format("oneday_{}reward", daily));
}

void StatisticsController::CountLevelWon(const std::string& eventName,
                                         const std::optional<EventAttributes>& attributes) {
    int32_t before = PlayerPrefs::GetInt(finishLevelKey, 0);
    PlayerPrefs::SetInt(finishLevelKey, before + 1);
    // The switch uses the count before this win, so case 2 is the third win and sends
    // uac_finish_lv3.
    switch (before) {
        case 2:
            SendMilestone("uac_finish_lv3");
            break;
        case 4:
            SendMilestone("uac_finish_lv5");
            break;
        case 9:
            SendMilestone("uac_finish_lv10");
            break;
        case 19:
            SendMilestone("uac_finish_lv20");
            break;
        default:
            break;
    }
    std::string level = "unknown";
    // The first key present wins, so "stage" takes precedence over "level", and "level" over
    // "Level".
    for (const char* key : {"stage", "level", "Level"})
        if (attributes && attributes->count(key)) {
            level = EventValueText(attributes->at(key));
            break;
        }
    if (level != "unknown") {
        FacebookSdk::Instance().LogEvent("fb_mobile_level_achieved", EventAttributes{{"fb_level", level}});
        return;
    }
    std::string json = attributes ? EventAttributesJson(*attributes).dump() : "null";
    Log::Error("stage paramter of event game_start is bogus, this should not happen {} {}", eventName, json);
}

void StatisticsController::LogEvent(const std::string& eventName,
                                    const std::optional<EventAttributes>& attributes) {
    // Starts and shown ads are counted before the event is forwarded, so a milestone reaches
    // analytics ahead of the event that caused it. Wins are counted after forwarding.
    if (eventName == "game_start") {
        CountLevelStart();
    } else if (eventName == "zelq_ad_event") {
        const std::string* step = TextOf(attributes, "event_type");
        const std::string* kind = TextOf(attributes, "ad_type");
        // Other steps of an ad's life, or an ad without a text type, are forwarded but not
        // counted.
        if (step && *step == "show" && kind) {
            if (*kind == "inter") CountInter();
            if (*kind == "reward") CountReward();
        }
    }
    AnalyticsService::Instance().LogEvent(eventName, attributes);
    if (eventName == "game_finish") {
        const std::string* result = TextOf(attributes, "result");
        if (result && *result == "success") CountLevelWon(eventName, attributes);
    }
}

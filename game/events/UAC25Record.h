// The marketing counters of the analytics facade: today's level starts, interstitials and
// rewarded videos, and the totals since install. Kept in the preference store under
// "uac_25_record" as JSON with the field names as keys.
#pragma once

#include <cstdint>
#include <string>

#include "engine/storage/JsonRecord.h"

struct UAC25Record {
    /// The local date the daily counts belong to, "yyyy-MM-dd".
    std::string dateStr;
    int32_t dailyLevels = 0;
    int32_t dailyInters = 0;
    int32_t dailyRewards = 0;
    int32_t totalInters = 0;
    int32_t totalRewards = 0;
};

const JsonMapping<UAC25Record>& UAC25RecordJson();
inline void from_json(const nlohmann::json& j, UAC25Record& r) { UAC25RecordJson().Apply(j, r); }
inline void to_json(nlohmann::json& j, const UAC25Record& r) { j = UAC25RecordJson().ToJson(r); }

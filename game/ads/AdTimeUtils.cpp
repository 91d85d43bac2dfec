#include "game/ads/AdTimeUtils.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Time.h"

namespace {
constexpr int64_t kZoneOffset = 8 * 3600;

// Civil date of a day count from 1970-01-01 (proleptic Gregorian), valid for any int64 day.
void civil(int64_t days, int64_t& y, unsigned& m, unsigned& d) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    y = int(ymd.year());
    m = unsigned(ymd.month());
    d = unsigned(ymd.day());
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t AdTimeUtils::GetTimestampSeconds() { return Time::UtcNow(); }

std::string AdTimeUtils::getHHMMSS(int64_t timestamp) {
    const int64_t local = timestamp + kZoneOffset;
    const int64_t s = local - floorDiv(local, 86400) * 86400;
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60));
    return out;
}

std::string AdTimeUtils::getYYYYMMDDHHMMSS(int64_t timestamp) {
    // Far outside the calendar's range the date is meaningless: clamp to what chrono can hold.
    const int64_t limit = int64_t(1) << 40;
    if (timestamp > limit) timestamp = limit;
    if (timestamp < -limit) timestamp = -limit;
    const int64_t local = timestamp + kZoneOffset;
    int64_t y = 0;
    unsigned m = 1, d = 1;
    civil(floorDiv(local, 86400), y, m, d);
    char out[48];
    std::snprintf(out, sizeof out, "%04lld-%02u-%02u %s", static_cast<long long>(y), m, d,
                  getHHMMSS(timestamp).c_str());
    return out;
}

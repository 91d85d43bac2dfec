// Time helpers of the ad code: now in whole Unix seconds (from the runtime's wall clock, so tests
// move it by hand) and the fixed UTC+8 clock texts its log lines use.
#pragma once

#include <cstdint>
#include <string>

class AdTimeUtils {
public:
    static int64_t GetTimestampSeconds();
    /// "HH:mm:ss" of `timestamp` in UTC+8.
    static std::string getHHMMSS(int64_t timestamp);
    /// "yyyy-MM-dd HH:mm:ss" of `timestamp` in UTC+8.
    static std::string getYYYYMMDDHHMMSS(int64_t timestamp);
    static constexpr const char* zoneName = "UTC+8";
};

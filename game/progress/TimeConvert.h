// Countdown texts of every timer display: "14:05", "1:02:03", "2d 5h", and short reward durations.
#pragma once

#include <cstdint>
#include <string>

class TimeConvert {
public:
    /// Above a day "Dd Hh"; up to an hour "M:SS"; otherwise "H:MM:SS". Negative reads as 0.
    static std::string ToString(int64_t seconds);
    /// Above an hour whole hours "Hh", otherwise whole minutes "Mm".
    static std::string ToDescString(int64_t seconds);
};

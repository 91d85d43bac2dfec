// Numbers read from JSON data files through CheckedNumber: a member that is not a number, is not
// finite, is fractional where a whole number is wanted or lies outside its stated range is
// refused with the range named. nlohmann's own get<int>() of 1e10 does not check; readers call
// this instead.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/CheckedNumber.h"

namespace JsonNumber {

/// Why `json` is no T in `range` ("must be a whole number from 0 to 31, found 1e+10"); empty when
/// it is one.
template <typename T>
std::string Fault(const nlohmann::json& json, CheckedNumber::Range range = CheckedNumber::Of<T>()) {
    constexpr bool whole = std::is_integral_v<CheckedNumber::Stored<T>>;
    auto must = [&] { return "must be " + CheckedNumber::Describe(range, whole); };
    if (!json.is_number()) return must() + ", found " + json.type_name();
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        return must() + ", found " + json.dump();
    bool fits = json.is_number_integer() ? CheckedNumber::To<T>(json.get<std::int64_t>(), range).has_value()
                                         : CheckedNumber::To<T>(json.get<double>(), range).has_value();
    return fits ? std::string() : must() + ", found " + json.dump();
}

/// Reads `json` into `out` when it is a T in `range`; otherwise leaves `out` and answers false
/// with the reason in `fault`.
template <typename T>
bool Read(const nlohmann::json& json, T& out, CheckedNumber::Range range = CheckedNumber::Of<T>(),
          std::string* fault = nullptr) {
    std::string why = Fault<T>(json, range);
    if (!why.empty()) {
        if (fault) *fault = std::move(why);
        return false;
    }
    out = json.is_number_integer() ? *CheckedNumber::To<T>(json.get<std::int64_t>(), range)
                                   : *CheckedNumber::To<T>(json.get<double>(), range);
    return true;
}

/// Reads an array of `minCount` to `maxCount` numbers, each a T in `range`.
template <typename T>
bool ReadArray(const nlohmann::json& json, std::vector<T>& out, size_t minCount, size_t maxCount,
               CheckedNumber::Range range = CheckedNumber::Of<T>(), std::string* fault = nullptr) {
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount) {
        if (fault)
            *fault = minCount == maxCount ? "must be a list of " + std::to_string(minCount) + " numbers"
                                          : "must be a list of " + std::to_string(minCount) + " to " +
                                                std::to_string(maxCount) + " numbers";
        return false;
    }
    std::vector<T> values(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        std::string why;
        if (!Read(json[i], values[i], range, &why)) {
            if (fault) *fault = "[" + std::to_string(i) + "] " + why;
            return false;
        }
    }
    out = std::move(values);
    return true;
}

/// A fault of `field` as one phrase: "radius must be ..." or "colour[2] must be ...".
inline std::string Named(const std::string& field, const std::string& fault) {
    return field + (!fault.empty() && fault[0] == '[' ? "" : " ") + fault;
}

}  // namespace JsonNumber

// Conversions of numbers that come from outside: data files, the preference store, settings, the
// command line. A value that is not finite, is not whole where a whole number is wanted, or lies
// outside the stated range (and the target type) is refused instead of converted, so no cast
// overflows and no inf reaches the ball model. Every reader states its field's range here.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace CheckedNumber {

/// Inclusive bounds of a field, in the field's own units.
struct Range {
    double min;
    double max;
};

/// The number type a field is stored as: the underlying type of an enum, else the type itself.
template <typename T>
using Stored =
    typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

/// True for the types these conversions serve: arithmetic types but bool, and enums.
template <typename T>
constexpr bool IsNumber = (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

/// The whole range of `T`'s stored type (for a float, its finite range).
template <typename T>
constexpr Range Of() {
    using S = Stored<T>;
    return {static_cast<double>(std::numeric_limits<S>::lowest()),
            static_cast<double>(std::numeric_limits<S>::max())};
}

/// "a number from -5 to 5" or "a whole number from 0 to 31".
std::string Describe(Range range, bool whole);

/// `value` as a T when it is finite, whole for a whole-number T, and within both `range` and T.
template <typename T>
std::optional<T> To(double value, Range range = Of<T>()) {
    using S = Stored<T>;
    if (!std::isfinite(value) || value < range.min || value > range.max) return std::nullopt;
    if constexpr (std::is_integral_v<S>) {
        // 2^digits is exact in a double; the largest value of S is one below it.
        const double above = std::ldexp(1.0, std::numeric_limits<S>::digits);
        const double lowest = std::is_signed_v<S> ? -above : 0.0;
        if (value != std::trunc(value) || value < lowest || value >= above) return std::nullopt;
        return static_cast<T>(static_cast<S>(value));
    } else {
        if (value < -double(std::numeric_limits<S>::max()) || value > double(std::numeric_limits<S>::max()))
            return std::nullopt;
        return static_cast<T>(static_cast<S>(value));
    }
}

/// A whole number as a T when it lies within both `range` and T.
template <typename T>
std::optional<T> To(std::int64_t value, Range range = Of<T>()) {
    using S = Stored<T>;
    if constexpr (std::is_integral_v<S>) {
        // Bounds as integers: a double near 2^63 does not convert back exactly.
        const std::int64_t lo = range.min <= -0x1p63 ? std::numeric_limits<std::int64_t>::min()
                                                     : static_cast<std::int64_t>(std::ceil(range.min));
        const std::int64_t hi = range.max >= 0x1p63 ? std::numeric_limits<std::int64_t>::max()
                                                    : static_cast<std::int64_t>(std::floor(range.max));
        if (value < lo || value > hi) return std::nullopt;
        if constexpr (std::is_signed_v<S>) {
            if (value < std::int64_t(std::numeric_limits<S>::min())) return std::nullopt;
        } else if (value < 0) {
            return std::nullopt;
        }
        if (static_cast<std::uint64_t>(value) > std::uint64_t(std::numeric_limits<S>::max()) && value > 0)
            return std::nullopt;
        return static_cast<T>(static_cast<S>(value));
    } else {
        return To<T>(static_cast<double>(value), range);
    }
}

/// `value` held to [lo, hi]; NaN answers lo. For values shown or counted that may be out of range.
template <typename T>
T Clamp(double value, T lo, T hi) {
    if (!(value > double(lo))) return lo;
    if (!(value < double(hi))) return hi;
    return static_cast<T>(value);
}

}  // namespace CheckedNumber

// Conversions of outside numbers: what fits converts exactly, what does not is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/CheckedNumber.h"
#include "engine/storage/JsonNumber.h"

namespace {

TEST(CheckedNumber, ConversionsRefuseWhatDoesNotFit) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        bool asInt, asFloat, asInt64;
    };
    // 2147483648 is 2^31, one past the int32_t range, and 0x1p63 is one past that of int64_t,
    // while -0x1p63 is its lowest value. For float only the range counts: 2147483647 has no exact
    // float but is accepted, and 1e39 is refused as it lies above about 3.4e38. A fraction such as
    // 2.5 is refused by the whole-number types.
    const Case cases[] = {
        {0.0, true, true, true},          {-2147483648.0, true, true, true},
        {2147483647.0, true, true, true}, {2147483648.0, false, true, true},
        {1e10, false, true, true},        {1e30, false, true, false},
        {0x1p63, false, true, false},     {-0x1p63, false, true, true},
        {1e39, false, false, false},      {2.5, false, true, false},
        {inf, false, false, false},       {-inf, false, false, false},
        {nan, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CheckedNumber::To<int32_t>(c.value).has_value(), c.asInt);
        EXPECT_EQ(CheckedNumber::To<float>(c.value).has_value(), c.asFloat);
        EXPECT_EQ(CheckedNumber::To<int64_t>(c.value).has_value(), c.asInt64);
    }
    EXPECT_EQ(CheckedNumber::To<int32_t>(2147483647.0), 2147483647);
    EXPECT_EQ(CheckedNumber::To<int64_t>(-0x1p63), std::numeric_limits<int64_t>::min());
    // A stated range narrows the type's.
    EXPECT_EQ(CheckedNumber::To<int32_t>(31.0, {0, 31}), 31);
    EXPECT_FALSE(CheckedNumber::To<int32_t>(32.0, {0, 31}));
    // The source may be a 64-bit integer too: 2^40 is refused and not cut to its low 32 bits,
    // which are 0.
    EXPECT_FALSE(CheckedNumber::To<int32_t>(int64_t{1} << 40));
    EXPECT_FALSE(CheckedNumber::To<uint8_t>(int64_t{-1}));
    // This value has no exact double and would round up to 2^63, so it shows that integers are not
    // checked by way of a double.
    EXPECT_EQ(CheckedNumber::To<int64_t>(std::numeric_limits<int64_t>::max()),
              std::numeric_limits<int64_t>::max());
    // Clamping holds NaN and overflow at the ends.
    EXPECT_EQ(CheckedNumber::Clamp<int32_t>(1e30, 0, 100), 100);
    EXPECT_EQ(CheckedNumber::Clamp<int32_t>(nan, 0, 100), 0);
    EXPECT_EQ(CheckedNumber::Clamp<int32_t>(-1e30, 0, 100), 0);
    // Clamping, unlike To, takes a fraction and drops it.
    EXPECT_EQ(CheckedNumber::Clamp<int32_t>(42.9, 0, 100), 42);
}

TEST(JsonNumber, FaultsNameTheRange) {
    struct Case {
        const char* json;
        const char* fault;  // empty: reads
    };
    // 18446744073709551615 is 2^64 - 1: it must keep its size and not wrap to -1. 7.0 is written
    // with a decimal point but counts as whole.
    const Case cases[] = {
        {"7", ""},
        {"7.0", ""},
        {"1e10", "must be a whole number from 0 to 31, found 10000000000.0"},
        {"10000000000", "must be a whole number from 0 to 31, found 10000000000"},
        {"18446744073709551615", "must be a whole number from 0 to 31, found 18446744073709551615"},
        {"-1", "must be a whole number from 0 to 31, found -1"},
        {"7.5", "must be a whole number from 0 to 31, found 7.5"},
        {"\"7\"", "must be a whole number from 0 to 31, found string"},
        {"null", "must be a whole number from 0 to 31, found null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // -5 lies outside the allowed range, so finding it after a failure proves that Read left
        // the target alone.
        int32_t out = -5;
        std::string fault;
        bool ok = JsonNumber::Read(nlohmann::json::parse(c.json), out, {0, 31}, &fault);
        EXPECT_EQ(ok, *c.fault == 0);
        EXPECT_EQ(fault, c.fault);
        EXPECT_EQ(out, ok ? 7 : -5);
    }
    std::vector<float> v;
    std::string fault;
    EXPECT_FALSE(JsonNumber::ReadArray(nlohmann::json::parse("[0, 1e39, 0]"), v, 3, 3, {-10, 10}, &fault));
    // Named joins the field's name to the fault, so the message points at the element: index 1,
    // the 1e39.
    EXPECT_EQ(JsonNumber::Named("point", fault), "point[1] must be a number from -10 to 10, found 1e+39");
    // The same string takes the new fault, which replaces the old one.
    EXPECT_FALSE(JsonNumber::ReadArray(nlohmann::json::parse("[0, 0]"), v, 3, 3, {-10, 10}, &fault));
    EXPECT_EQ(fault, "must be a list of 3 numbers");
}

}  // namespace

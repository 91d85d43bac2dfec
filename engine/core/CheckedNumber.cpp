/*
 * Builds the phrase that tells a reader which numbers are accepted.
 */
#include "engine/core/CheckedNumber.h"

#include <fmt/format.h>

std::string CheckedNumber::Describe(Range range, bool whole) {
    return fmt::format("{} from {} to {}", whole ? "a whole number" : "a number", range.min, range.max);
}

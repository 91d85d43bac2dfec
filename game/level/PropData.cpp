/*
 * Reads and writes a prop record as JSON and trims its description. Reading goes through one
 * shared mapping that ties member names to fields and gives the numbers their ranges, while
 * writing lists the same names by hand. A new field therefore has to be added in both places to
 * survive a round trip.
 */
#include "game/level/PropData.h"

#include "engine/storage/JsonRecord.h"

// For "  Hold \n" the first kept character is at 2 and the last at 5, so 5 - 2 + 1 = 4 characters
// are copied: "Hold".
std::string PropData::TrimDesc() const {
    const char* space = " \t\r\n\f\v";
    const size_t first = Desc.find_first_not_of(space);
    // Text that is empty or all white space has no first character to keep, and substr would throw
    // if given npos as its start.
    if (first == std::string::npos) return {};
    const size_t last = Desc.find_last_not_of(space);
    return Desc.substr(first, last - first + 1);
}

namespace {
constexpr CheckedNumber::Range kId{0.0, 100000.0};
constexpr CheckedNumber::Range kCoins{0.0, 1e9};
constexpr CheckedNumber::Range kCount{0.0, 1000000.0};
// The prop's own setting (a count of shots, a share): a plain bounded number.
constexpr CheckedNumber::Range kPara{-1e6, 1e6};

// Built on the first call and shared by later ones.
const JsonMapping<PropData>& PropJson() {
    static const auto m = JsonMapping<PropData>()
                              .Member("Id", &PropData::Id, kId)
                              .Member("Name", &PropData::Name)
                              .Member("Icon", &PropData::Icon)
                              .Member("IconDisable", &PropData::IconDisable)
                              .Member("UnlockLevel", &PropData::UnlockLevel, kId)
                              .Member("Desc", &PropData::Desc)
                              .Member("Para1", &PropData::Para1, kPara)
                              .Member("Cost", &PropData::Cost, kCoins)
                              .Member("BoughtCnt", &PropData::BoughtCnt, kCount);
    return m;
}
}  // namespace

void from_json(const nlohmann::json& j, PropData& r) {
    // Absent members take the record's defaults, as a fresh record has them.
    r = PropData{};
    PropJson().Apply(j, r);
}

void to_json(nlohmann::json& j, const PropData& r) {
    j = nlohmann::json{{"Id", r.Id},
                       {"Name", r.Name},
                       {"Icon", r.Icon},
                       {"IconDisable", r.IconDisable},
                       {"UnlockLevel", r.UnlockLevel},
                       {"Desc", r.Desc},
                       {"Para1", r.Para1},
                       {"Cost", r.Cost},
                       {"BoughtCnt", r.BoughtCnt}};
}

/*
 * Converts a CueSkinData to and from JSON through one table of member names, with limits on the
 * numeric members, so reading and writing use the same keys.
 */
#include "game/cue/CueSkinData.h"

#include "engine/storage/JsonRecord.h"

namespace {
// Shared by id and tourId; both limits fit their int32_t.
constexpr CheckedNumber::Range kId{0.0, 100000.0};
// Grades and the power, aim and spin bars are small scores; a price is in coins.
constexpr CheckedNumber::Range kScore{0.0, 1000.0};
constexpr CheckedNumber::Range kPrice{0.0, 1e9};

// Built on first use and then reused. A new field of CueSkinData needs a line here, or it is
// neither read nor written.
const JsonMapping<CueSkinData>& CueSkinJson() {
    static const auto m = JsonMapping<CueSkinData>()
                              .Member("id", &CueSkinData::id, kId)
                              .Member("name", &CueSkinData::name)
                              .Member("grade", &CueSkinData::grade, kScore)
                              .Member("power", &CueSkinData::power, kScore)
                              .Member("aim", &CueSkinData::aim, kScore)
                              .Member("spin", &CueSkinData::spin, kScore)
                              .Member("spriteFileName", &CueSkinData::spriteFileName)
                              .Member("modelFileName", &CueSkinData::modelFileName)
                              .Member("price", &CueSkinData::price, kPrice)
                              .Member("tourId", &CueSkinData::tourId, kId)
                              .Member("lockDesc", &CueSkinData::lockDesc);
    return m;
}
}  // namespace

// nlohmann::json finds this pair by argument-dependent lookup, so the names and the namespace must
// stay those of CueSkinData.
void from_json(const nlohmann::json& j, CueSkinData& r) { CueSkinJson().Apply(j, r); }
void to_json(nlohmann::json& j, const CueSkinData& r) { j = CueSkinJson().ToJson(r); }

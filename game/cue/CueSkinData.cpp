#include "game/cue/CueSkinData.h"

#include "engine/storage/JsonRecord.h"

namespace {
const JsonMapping<CueSkinData>& CueSkinJson() {
    static const auto m = JsonMapping<CueSkinData>()
                              .Member("id", &CueSkinData::id)
                              .Member("name", &CueSkinData::name)
                              .Member("grade", &CueSkinData::grade)
                              .Member("power", &CueSkinData::power)
                              .Member("aim", &CueSkinData::aim)
                              .Member("spin", &CueSkinData::spin)
                              .Member("spriteFileName", &CueSkinData::spriteFileName)
                              .Member("modelFileName", &CueSkinData::modelFileName)
                              .Member("price", &CueSkinData::price)
                              .Member("tourId", &CueSkinData::tourId)
                              .Member("lockDesc", &CueSkinData::lockDesc);
    return m;
}
}  // namespace

void from_json(const nlohmann::json& j, CueSkinData& r) { CueSkinJson().Apply(j, r); }
void to_json(nlohmann::json& j, const CueSkinData& r) { j = CueSkinJson().ToJson(r); }

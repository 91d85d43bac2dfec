#include "game/progress/TourData.h"

#include "engine/storage/JsonRecord.h"

namespace {
const JsonMapping<TourData>& TourJson() {
    static const auto m = JsonMapping<TourData>()
                              .Member("TourId", &TourData::TourId)
                              .Member("StartLevelId", &TourData::StartLevelId)
                              .Member("FinishLevelId", &TourData::FinishLevelId)
                              .Member("Name", &TourData::Name)
                              .Member("Rewards", &TourData::Rewards);
    return m;
}
}  // namespace

void from_json(const nlohmann::json& j, TourData& r) { TourJson().Apply(j, r); }
void to_json(nlohmann::json& j, const TourData& r) { j = TourJson().ToJson(r); }

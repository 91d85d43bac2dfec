/*
 * Reads and writes a tour through a single member table, so both directions share the same key
 * names.
 */
#include "game/progress/TourData.h"

#include "engine/storage/JsonRecord.h"

namespace {
// Ranges go with the three integer members; Name and Rewards are mapped without one.
constexpr CheckedNumber::Range kTourId{0.0, 10000.0};
constexpr CheckedNumber::Range kLevelId{0.0, 100000.0};

const JsonMapping<TourData>& TourJson() {
    // Built on the first call and reused by every later conversion.
    static const auto m = JsonMapping<TourData>()
                              .Member("TourId", &TourData::TourId, kTourId)
                              .Member("StartLevelId", &TourData::StartLevelId, kLevelId)
                              .Member("FinishLevelId", &TourData::FinishLevelId, kLevelId)
                              .Member("Name", &TourData::Name)
                              .Member("Rewards", &TourData::Rewards);
    return m;
}
}  // namespace

void from_json(const nlohmann::json& j, TourData& r) { TourJson().Apply(j, r); }
void to_json(nlohmann::json& j, const TourData& r) { j = TourJson().ToJson(r); }

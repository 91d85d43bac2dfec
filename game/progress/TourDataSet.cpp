#include "game/progress/TourDataSet.h"

#include "engine/storage/JsonRecord.h"

TourDataSet::TourDataSet(TourData defaultTour, std::vector<TourData> tours)
    : defaultData(std::move(defaultTour)), tourDatas(std::move(tours)) {}

const TourData& TourDataSet::GetTourDataByLeveId(int32_t levelId) const {
    for (const auto& tour : tourDatas)
        if (tour.FinishLevelId >= levelId) return tour;
    return defaultData;
}

void TourDataSet::initLength() const {
    if (tourLengthLst.size() == tourDatas.size() && !tourLengthLst.empty()) return;
    tourLengthLst.clear();
    int32_t previous = 0;
    for (const auto& tour : tourDatas) {
        tourLengthLst.push_back(tour.FinishLevelId - previous);
        previous = tour.FinishLevelId;
    }
    maxLevel = tourDatas.empty() ? 1 : tourDatas.back().FinishLevelId + 1;
}

int32_t TourDataSet::GetMaxLevel() const {
    initLength();
    return maxLevel;
}

int32_t TourDataSet::GetTourLength(int32_t chapterIndex) const {
    initLength();
    if (chapterIndex < 0 || chapterIndex >= static_cast<int32_t>(tourLengthLst.size())) return 0;
    return tourLengthLst[static_cast<size_t>(chapterIndex)];
}

std::string TourDataSet::Fault() const {
    int32_t previous = 0;
    for (const auto& tour : tourDatas) {
        if (tour.FinishLevelId <= previous)
            return "tour " + std::to_string(tour.TourId) + " ends at level " + std::to_string(tour.FinishLevelId) +
                   ", not after " + std::to_string(previous);
        previous = tour.FinishLevelId;
    }
    return {};
}

void from_json(const nlohmann::json& j, TourDataSet& r) {
    if (!j.is_object()) throw JsonRecord::Error(std::string("expected an object, found ") + j.type_name());
    if (auto* d = JsonRecord::Find(j, "defaultData"); d && !d->is_null()) {
        try {
            d->get_to(r.defaultData);
        } catch (const std::exception& e) {
            throw JsonRecord::Error(std::string("defaultData.") + e.what());
        }
    }
    if (auto* t = JsonRecord::Find(j, "tourDatas"); t && !t->is_null()) {
        try {
            t->get_to(r.tourDatas);
        } catch (const std::exception& e) {
            throw JsonRecord::Error(std::string("tourDatas.") + e.what());
        }
    }
    r.tourLengthLst.clear();
}

void to_json(nlohmann::json& j, const TourDataSet& r) {
    j = nlohmann::json{{"defaultData", r.defaultData}, {"tourDatas", r.tourDatas}};
}

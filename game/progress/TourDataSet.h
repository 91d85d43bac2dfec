// The tour catalogue: tours in ascending order of their last level, adjoining, and a default tour
// for every level past the catalogue. Loaded once by DataBase from Data/TourDataSet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/TourData.h"

class TourDataSet {
public:
    /// Folder of the tour images.
    static constexpr const char* tourPath = "Tour";

    TourDataSet() = default;
    TourDataSet(TourData defaultTour, std::vector<TourData> tours);

    const std::vector<TourData>& DataLst() const { return tourDatas; }
    const TourData& GetDefaultData() const { return defaultData; }
    /// The first tour whose last level is at least `levelId`, else the default tour.
    const TourData& GetTourDataByLeveId(int32_t levelId) const;
    /// One past the last catalogued level (1 with no tour).
    int32_t GetMaxLevel() const;
    /// Levels of the tour at `chapterIndex`; 0 outside the array.
    int32_t GetTourLength(int32_t chapterIndex) const;
    /// Why the catalogue is unusable (tours out of order), or empty.
    std::string Fault() const;

    friend void from_json(const nlohmann::json& j, TourDataSet& r);
    friend void to_json(nlohmann::json& j, const TourDataSet& r);

private:
    void initLength() const;

    TourData defaultData;
    std::vector<TourData> tourDatas;
    mutable std::vector<int32_t> tourLengthLst;
    mutable int32_t maxLevel = 1;
};

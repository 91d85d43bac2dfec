// The tour catalogue: tours in ascending order of their last level, adjoining, and a default tour
// for every level past the catalogue. Loaded once by DataBase from Data/TourDataSet.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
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
    /// The last level of the catalogue (one below the bound), at least 1.
    int32_t GetLastLevel() const { return GetMaxLevel() > 1 ? GetMaxLevel() - 1 : 1; }
    /// Levels of the tour at `chapterIndex`; 0 outside the array.
    int32_t GetTourLength(int32_t chapterIndex) const;
    /// Why the catalogue is unusable (tours out of order), or empty.
    std::string Fault() const;

    /// Makes the picture at an asset path ("Tour/tour_3"), or null when there is none. The
    /// screens install it; without one every picture is missing.
    using ImageLoader = std::function<std::shared_ptr<Sprite>(const std::string& path)>;
    static void SetImageLoader(ImageLoader loader);

    /// The tour's picture, cached by tour id. The default tour's is cached even when missing;
    /// another tour's is asked for again after a miss.
    std::shared_ptr<Sprite> GetTourSprite(const TourData& tour) const;
    /// The tour's table sticker; at most one is held, so asking for another drops the last.
    std::shared_ptr<Sprite> GetTourStickerSprite(const TourData& tour) const;
    /// Drops every cached tour picture (a level starts; the home screen's pictures go).
    void ClearTourSkin() const;

    friend void from_json(const nlohmann::json& j, TourDataSet& r);
    friend void to_json(nlohmann::json& j, const TourDataSet& r);

private:
    void initLength() const;

    TourData defaultData;
    std::vector<TourData> tourDatas;
    mutable std::vector<int32_t> tourLengthLst;
    mutable int32_t maxLevel = 1;
    mutable std::map<int32_t, std::shared_ptr<Sprite>> tourSkinCache;
    mutable std::map<int32_t, std::shared_ptr<Sprite>> tourStickerCache;
};

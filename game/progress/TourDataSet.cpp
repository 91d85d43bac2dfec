/*
 * Finds tours by level, derives tour lengths and the level bound from the tours' last levels, and
 * caches their pictures. Lookup and lengths both depend on the last levels rising from tour to
 * tour, which Fault checks but nothing here enforces. Lengths and bound are computed on the first
 * query and kept until the catalogue is read again from JSON.
 */
#include "game/progress/TourDataSet.h"

#include "engine/storage/JsonRecord.h"

TourDataSet::TourDataSet(TourData defaultTour, std::vector<TourData> tours)
    : defaultData(std::move(defaultTour)), tourDatas(std::move(tours)) {}

const TourData& TourDataSet::GetTourDataByLeveId(int32_t levelId) const {
    // The first match is the right one only in ascending order. With tours ending at 10 and 25,
    // level 11 gives the second tour and level 26 the default.
    for (const auto& tour : tourDatas)
        if (tour.FinishLevelId >= levelId) return tour;
    return defaultData;
}

void TourDataSet::initLength() const {
    // Only the number of tours is compared, so code that changes tourDatas must also clear
    // tourLengthLst.
    if (tourLengthLst.size() == tourDatas.size() && !tourLengthLst.empty()) return;
    tourLengthLst.clear();
    // Lengths come from neighbouring last levels, not from StartLevelId: ends 10 and 25 give
    // lengths 10 and 15, and a bound of 26.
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
        // Equal ends are a fault too, and since previous starts at 0 the first tour must end at
        // level 1 or later.
        if (tour.FinishLevelId <= previous)
            return "tour " + std::to_string(tour.TourId) + " ends at level " +
                   std::to_string(tour.FinishLevelId) + ", not after " + std::to_string(previous);
        previous = tour.FinishLevelId;
    }
    return {};
}

namespace {
TourDataSet::ImageLoader& LoaderSlot() {
    static TourDataSet::ImageLoader loader;
    return loader;
}
std::shared_ptr<Sprite> LoadImage(const std::string& path) {
    // An empty loader tests false, so pictures are null until one is installed.
    return LoaderSlot() ? LoaderSlot()(path) : nullptr;
}
}  // namespace

void TourDataSet::SetImageLoader(ImageLoader loader) { LoaderSlot() = std::move(loader); }

std::shared_ptr<Sprite> TourDataSet::GetTourSprite(const TourData& tour) const {
    if (auto it = tourSkinCache.find(tour.TourId); it != tourSkinCache.end()) return it->second;
    if (tour.TourId == defaultData.TourId) {
        auto image = LoadImage(std::string(tourPath) + "/tour_default");
        tourSkinCache[tour.TourId] = image;
        return image;
    }
    auto image = LoadImage(std::string(tourPath) + "/tour_" + std::to_string(tour.TourId));
    if (image) tourSkinCache[tour.TourId] = image;
    return image;
}

std::shared_ptr<Sprite> TourDataSet::GetTourStickerSprite(const TourData& tour) const {
    if (auto it = tourStickerCache.find(tour.TourId); it != tourStickerCache.end()) return it->second;
    // Cleared before loading, so the old sticker leaves the cache even when the new one is
    // missing. Callers still holding its shared pointer keep it alive.
    tourStickerCache.clear();
    if (tour.TourId == defaultData.TourId) {
        auto image = LoadImage(std::string(tourPath) + "/tourSticker_default");
        tourStickerCache[tour.TourId] = image;
        return image;
    }
    auto image = LoadImage(std::string(tourPath) + "/tourSticker_" + std::to_string(tour.TourId));
    if (image) tourStickerCache[tour.TourId] = image;
    return image;
}

void TourDataSet::ClearTourSkin() const { tourSkinCache.clear(); }

void from_json(const nlohmann::json& j, TourDataSet& r) {
    if (!j.is_object()) throw JsonRecord::Error(std::string("expected an object, found ") + j.type_name());
    if (auto* d = JsonRecord::Find(j, "defaultData"); d && !d->is_null()) {
        try {
            d->get_to(r.defaultData);
        } catch (const std::exception& e) {
            // The key is put before the inner message so that the error shows where in the
            // document it arose.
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
    // A reload with the same number of tours would otherwise pass the size check in initLength and
    // keep the old lengths.
    r.tourLengthLst.clear();
}

void to_json(nlohmann::json& j, const TourDataSet& r) {
    j = nlohmann::json{{"defaultData", r.defaultData}, {"tourDatas", r.tourDatas}};
}

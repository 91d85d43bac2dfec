// The game's static configuration: tuning constants, origin labels, the tour catalogue, the star
// reward table and the level cache with its loader. The catalogues load on first use; a missing or
// broken one quits the game with an error line, since nothing can run without them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "game/progress/EventRewardData.h"
#include "game/progress/TourDataSet.h"

namespace Data {

class DataBase {
public:
    /// Most lives a player holds.
    static inline int32_t MaxLife = 5;
    /// Seconds for one life to refill.
    static inline int32_t LifePerSpend = 900;
    /// Coins to refill every missing life at once.
    static inline int32_t RefillCoin = 150;
    /// The star event runs from this level on.
    static inline int32_t StarUnlockLevel = 23;
    static inline std::string TourOrigin = "tour";
    static inline std::string StarEventOrigin = "event_star";
    /// Seconds of one star event (three days).
    static inline int32_t StarEventTime = 259200;
    static inline std::string MainToShopOrigin = "mainpage";
    static inline std::string ReviveToShopOrigin = "revive";
    static inline std::string LifeSupplyToShopOrigin = "lifesupply";
    static inline std::string Prop100ToShopOrigin = "prop_100";
    static inline std::string Prop101ToShopOrigin = "prop_101";
    static inline std::string Prop102ToShopOrigin = "prop_102";
    static inline std::string HeadCoinOrigin = "head_coin";
    /// Lives by rewarded video per UTC day.
    static inline int32_t ADLifeFullCount = 5;
    /// Revives by rewarded video per UTC day.
    static inline int32_t ADReviveFullCount = 3;
    /// Levels above this one are followed by the level-end interstitial.
    static inline int32_t ADProductLevel = 4;

    /// Asset path of a level file.
    static std::string LevelPath(int32_t levelId);

    /// The record of level `levelId`, parsed once per run and cached under the id in the file.
    /// Null when the file is missing, not scrambled JSON, or has no cue ball or goal ball: the
    /// reason is logged and `error` gets "level N cannot be loaded" for the player.
    static const LevelData* LoadLevelDataById(int32_t levelId, std::string* error = nullptr);
    /// Unscrambles and reads a level file; `reason` says what is wrong when it answers false.
    static bool ParseLevel(const std::vector<uint8_t>& bytes, LevelData& out, std::string* reason);
    /// `levelId` clamped to 1 .. the tour catalogue's level bound.
    static int32_t GetLegalLevelId(int32_t levelId);
    /// Every level of the catalogue has its file; otherwise false with a line naming the first
    /// missing one and how many more are missing.
    static bool HasLevelFiles(std::string* error);
    /// The level replayed after `levelId` once the pack is finished: the next hard or very hard
    /// level from the star event's unlock on, round the pack; the last level when there is none.
    static int32_t NextReplayLevel(int32_t levelId);

    static const TourDataSet& tourDataSet();
    static const TourData& LoadTourDataByLevelId(int32_t levelId);
    static std::shared_ptr<Sprite> GetTourSprite(const TourData& tour) {
        return tourDataSet().GetTourSprite(tour);
    }
    static std::shared_ptr<Sprite> GetTourStickerSprite(const TourData& tour) {
        return tourDataSet().GetTourStickerSprite(tour);
    }
    static void ClearTourSkin() { tourDataSet().ClearTourSkin(); }
    /// The entry for star reward level `level` (1-based); the first for 0 or less, the last past
    /// the end.
    static const EventRewardData& GetStarRewardData(int32_t level);
    static const std::vector<EventRewardData>& starRewardLst();

    static void LoadTourData();
    static void LoadStarReward();
    /// Forgets the catalogues and the level cache; the next use loads them again (tests, tools).
    static void Reload();

private:
    static void EnsureLoaded();
    struct State;
    static State& state();
};

}  // namespace Data

// The player's progress: one process-wide record read directly by the game and changed only
// through the operations below, each of which writes the changed value through to PlayerPrefs at
// once. Times are whole UTC Unix seconds, kept in the store's 32-bit float slot (so a value read at
// start-up is rounded to 128 s); "now" is the runtime's wall clock.
//
// The store loads on first use of an operation (Load); the start-up sequence calls Load before
// anything reads a field. Other subsystems plug in through `hooks` (analytics, props).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "game/progress/ComfortSetting.h"
#include "game/progress/EventRewardData.h"
#include "game/progress/TourData.h"

class ApplicationModel {
public:
    static inline int32_t SFXOn = 1;
    static inline int32_t MusicOn = 1;
    static inline int32_t CurrentLife = 5;
    /// Start of the refill interval now running; 0 when lives are full.
    static inline int64_t LifeSaveStart = 0;
    /// End of unlimited lives; -1 when none.
    static inline int64_t LifeRewardEnd = -1;
    /// The level played next (from 1).
    static inline int32_t CurrentLevel = 1;
    static inline int32_t LevelFailCount = 0;
    static inline int32_t CurrentCoin = 0;
    static inline int32_t CurrentStar = 0;
    /// 1-based reward level of the star event.
    static inline int32_t StarEventLevel = 1;
    static inline int64_t StarEventEnd = 0;
    /// UTC midnight of the day of the first start; 0 until set.
    static inline int64_t FirstTouchDayTime = 0;
    /// Whole UTC days from that midnight to the last check.
    static inline int32_t PlayDay = 0;
    static inline int32_t ReviveCount = 3;
    static inline int32_t AdLifeCount = 5;
    static inline int32_t PropHoldCount = 1;
    static inline int32_t PropAimCount = 1;
    static inline int32_t PropBackCount = 1;
    static inline int32_t CurrentCueSkinId = 1000;
    /// Cue skins marked as new, each once.
    static inline std::vector<int32_t> NewMarkSkinIdLst;
    /// Cue skins won as rewards: the player's to use whatever tour they are in, each once.
    static inline std::vector<int32_t> RewardCueSkinIdLst;
    /// End of the double-star reward; -1 when none.
    static inline int64_t RewardDoubleStarEnd = -1;
    static inline int32_t Tutorial1 = 0;
    /// How far the first-level tutorial got: 0 not begun, 1 turning, 2 shooting, 3 shot played.
    static inline int32_t Tutorial1Step = 0;
    static inline int32_t Tutorial2 = 0;
    static inline int32_t Tutorial100 = 0;
    static inline int32_t Tutorial101 = 0;
    static inline int32_t Tutorial102 = 0;
    static inline int32_t RateUs = 0;
    /// 1 once the last level of the pack has been won; wins then move through the replay levels.
    static inline int32_t PackComplete = 0;
    /// Levels that carry the second tutorial, ascending.
    static inline std::vector<int32_t> tutorial2LevelLst{2, 742, 745, 759, 788};
    /// The comfort switches (1 on), in the order of `comfortSettings`.
    static inline std::array<int32_t, comfortSettings.size()> ComfortOn{};

    /// Calls into subsystems that are not the store's to know; unset ones are skipped.
    struct Hooks {
        /// Analytics user property of the coins held.
        std::function<void(int32_t coins)> LogUserCoin;
        /// The coin-change notification.
        std::function<void()> OnCoinChange;
        /// Analytics of coins obtained: (number, origin, extra).
        std::function<void(int32_t number, const std::string& origin, const std::string& extra)>
            LogObtainCoin;
        /// The prop manager's grant (adds to the stock through AddPropNumber and logs it); when
        /// unset, AddPropNumber is called directly.
        std::function<void(int32_t id, int32_t number, const std::string& origin)> GrantProp;
        /// The prop manager rebuilds its prop status.
        std::function<void()> ResetPropStatus;
        /// The prop-number notification.
        std::function<void(int32_t id)> OnPropNumberChange;
    };
    static inline Hooks hooks;

    /// Reads the store once per process (later calls do nothing).
    static void Load();
    /// Forgets what was read and reads the store again, as a restart does.
    static void Reload();
    static bool IsLoaded() { return loaded; }

    /// Now, whole UTC seconds.
    static int64_t Current();

    // Lives (the life calculator's side)
    static void SaveLifeStatus(int32_t currentLife, int64_t saveStart);
    static void SetLifeRewardEnd(int64_t time);

    // Coins
    static void AddCoin(int32_t add);
    static bool CanReduceCoin(int32_t cnt);
    static void ReduceCoin(int32_t cnt);

    // Levels
    /// Stores the level to play next; after a completed level the store also takes its last good
    /// copy. False when the store could not keep it (it retries; the player is told).
    static bool SetLevel(int32_t levelId);
    /// A won level moves the player on: to the next level, or from the last one (and from then
    /// on) to the next replay level, the pack being complete. False when the store could not keep it.
    static bool AdvanceLevel();
    static void MarkLevelFail();
    static void ResetLevelFailCount();
    /// The current level's record, or null with `error` for the player ("level N cannot be loaded").
    static const LevelData* GetCurrentLevelData(std::string* error = nullptr);
    static const TourData& GetCurrentTourData();

    // Star event
    static bool IsStarEventUnlock();
    static void AddStar(int32_t cnt);
    static bool CanReduceStar(int32_t cnt);
    static void ReduceStar(int32_t cnt);
    static void StarLevelUp(int32_t star, int32_t level, const EventRewardData& rewardData);
    static void RestartStarEvent();
    static void SetStarEventEnd(int64_t time);

    // Rewards
    static void EventRewardAdd(const EventRewardData& rewardData);

    // Props
    static int32_t GetCurrentPropNumber(int32_t id);
    static void ReduceProp(int32_t id);
    static void AddPropNumber(int32_t id, int32_t add);

    // Play days and daily allowances
    static void CheckPlayDay();
    static void FreshPlayDayCount();
    static int32_t GetCurrentReviveCount();
    static int32_t GetCurrentADLifeCount();
    static void ReduceReviveCount();
    static void ReduceADLifeCount();

    // Sound
    static bool IsSFXOn() { return SFXOn == 1; }
    static bool IsMusicOn() { return MusicOn == 1; }
    static void SetSFXOn(bool isOn);
    static void SetMusicOn(bool isOn);

    // Comfort settings
    static bool IsComfortOn(ComfortSetting setting);
    static void SetComfortOn(ComfortSetting setting, bool isOn);

    // Cue skins
    static void ChangeCueSkinId(int32_t id);
    static bool HasMarkerCue();
    static bool IsMarkedCue(int32_t cueSkinId);
    static void MarkeCueSkin(int32_t cueSkinId);
    /// Whether cue skin `cueSkinId` was won as a reward.
    static bool IsRewardCue(int32_t cueSkinId);
    /// Records cue skin `cueSkinId` as won (stored at once).
    static void AddRewardCue(int32_t cueSkinId);
    static void RemoveMarkedCue(int32_t cueSkinId);

    // Double star
    static void SetRewardDoubleStarEnd(int64_t time);

    // Tutorials
    static void Tutorial1Finish();
    static bool IsTutorial1Finished();
    /// Records that the first-level tutorial reached `step` (it never goes back).
    static void Tutorial1StepReach(int32_t step);
    static bool NeedTutorial2(int32_t levelId);
    static void Tutorial2StepNext();
    static bool NeedPropTutorial(int32_t id, int32_t levelId);
    static void FinishPropTutorial(int32_t id);

    // Rate us
    static bool CanRateUs();
    static void FinishRateUs();

private:
    static void loadOrInit();
    static void LoadSkinStatus();
    static void LoadLife();
    static void LoadStarEvent();
    static void LoadPropStatus();
    static void LoadPlayDays();
    static void LoadPlayDayStatus();
    static void LoadRewardTime();
    static void LoadTutorialStatus();
    static void LoadComfort();
    static void SaveMarkedSkins();
    static int32_t* PropField(int32_t id);
    static int32_t* PropTutorialField(int32_t id);

    static inline bool loaded = false;
};

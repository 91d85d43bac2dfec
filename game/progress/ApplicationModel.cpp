/*
 * Keeps the player's progress in static fields that mirror the preference store: fields are filled
 * once from PlayerPrefs, then changed in memory and written back under the same key by the
 * operation that changes them. The operations reach Load, directly or through a helper, before
 * they touch a field, so the first one to run triggers loadOrInit, which runs the loaders group by
 * group. Event rewards fan out from EventRewardAdd to the coin, life, double-star, prop and
 * cue-skin operations. Daily allowances hang on CheckPlayDay, which compares the clock with the
 * stored first day and refills them when a later day is seen. Outside subsystems are told of
 * changes through optional hooks, called after the new value is stored.
 */
#include "game/progress/ApplicationModel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeCalculater.h"
#include "game/progress/LifeManager.h"
#include "game/progress/RewardTimeManager.h"

using Data::DataBase;

namespace {
// Stored points in time: "none" (-1) up to the year 5000 or so. A stored float past that (1e30,
// inf, NaN from a damaged or foreign store) is no time at all and does not convert.
constexpr CheckedNumber::Range kStoredTime{-1.0, 1e11};

// A time lives in the float slot: written as the nearest float, read back truncated toward zero.
int64_t ReadTime(const char* key, int64_t fallback) {
    // Between 2^30 and 2^31 neighbouring floats are 128 apart, so 1,700,000,050 comes back as
    // 1,700,000,000 and 1,700,000,100 as 1,700,000,128. The fallbacks used here, 0 and -1, are
    // exact in a float.
    const float stored = PlayerPrefs::GetFloat(key, static_cast<float>(fallback));
    if (auto time = CheckedNumber::To<int64_t>(std::trunc(static_cast<double>(stored)), kStoredTime))
        return *time;
    // The fallback is returned but not written, so the unusable value stays in the store until the
    // next WriteTime for this key.
    Log::Warning("Stored time {} is {}, not {}; using {}", key, stored,
                 CheckedNumber::Describe(kStoredTime, true), fallback);
    return fallback;
}
// The field in memory keeps the exact second while the store gets the rounded one, so a time can
// differ by up to 64 s after a restart. Compare such times with a tolerance of that size in mind.
void WriteTime(const char* key, int64_t value) { PlayerPrefs::SetFloat(key, static_cast<float>(value)); }
}  // namespace

void ApplicationModel::Load() {
    if (loaded) return;
    // Set before the loaders run, because they call operations that call Load themselves:
    // LoadPlayDays reaches CheckPlayDay, for one. Setting it afterwards would make that path
    // recurse without end.
    loaded = true;
    loadOrInit();
}

// Puts the fields back to their defaults and then takes the normal first-load path. `hooks` and
// `tutorial2LevelLst` are left alone, so subsystems that have registered stay connected.
void ApplicationModel::Reload() {
    SFXOn = MusicOn = 1;
    CurrentLife = 5;
    LifeSaveStart = 0;
    LifeRewardEnd = -1;
    CurrentLevel = 1;
    LevelFailCount = CurrentCoin = CurrentStar = 0;
    StarEventLevel = 1;
    StarEventEnd = FirstTouchDayTime = 0;
    PlayDay = 0;
    ReviveCount = DataBase::ADReviveFullCount;
    AdLifeCount = DataBase::ADLifeFullCount;
    PropHoldCount = PropAimCount = PropBackCount = 1;
    CurrentCueSkinId = 1000;
    NewMarkSkinIdLst.clear();
    RewardCueSkinIdLst.clear();
    RewardDoubleStarEnd = -1;
    Tutorial1 = Tutorial1Step = Tutorial2 = Tutorial100 = Tutorial101 = Tutorial102 = RateUs = 0;
    PackComplete = 0;
    ComfortOn = {};
    // Must be cleared before Load, which otherwise returns at once and leaves the defaults in
    // place.
    loaded = false;
    Load();
}

int64_t ApplicationModel::Current() { return Time::UtcNow(); }

// Since `loaded` is already true here, code called from a loader sees groups further down this
// list at their defaults. LoadLife, for example, calls into LifeCalculater before star event,
// props, play days and reward times have been read, so a new dependency between groups has to
// respect this order.
void ApplicationModel::loadOrInit() {
    Log::Info("ApplicationModel loadOrInit");
    LifeCalculater::ResetRefillClock();
    SFXOn = PlayerPrefs::GetInt("SFXOn", 1);
    MusicOn = PlayerPrefs::GetInt("MusicOn", 1);
    LoadComfort();
    CurrentLevel = PlayerPrefs::GetInt("CurrentLevel", 1);
    LevelFailCount = PlayerPrefs::GetInt("LevelFailCount", 0);
    CurrentCoin = PlayerPrefs::GetInt("CurrentCoin", 0);
    RateUs = PlayerPrefs::GetInt("RateUs", 0);
    PackComplete = PlayerPrefs::GetInt("PackComplete", 0);
    LoadSkinStatus();
    LoadLife();
    LoadStarEvent();
    LoadPropStatus();
    LoadPlayDays();
    LoadRewardTime();
    LoadTutorialStatus();
}

namespace {

// A stored list of skin ids, each once; an unreadable one is logged and read as empty.
std::vector<int32_t> loadSkinIds(const char* key) {
    std::vector<int32_t> ids;
    const std::string text = PlayerPrefs::GetString(key, "");
    // An absent key and an empty string both mean an empty list and are not logged as errors.
    if (text.empty()) return ids;
    auto json = JsonRecord::ParseDocument(text);
    // One wrong element rejects the whole list: [1001,"x"] is read as empty, and so is
    // [1001,1002.0], because a JSON float is not an integer here.
    bool ok = json.is_array() &&
              std::all_of(json.begin(), json.end(), [](const auto& v) { return v.is_number_integer(); });
    if (!ok) {
        Log::Error("{} is not a list of skin ids: {}", key, text);
        return ids;
    }
    for (const auto& v : json) {
        int32_t id = v.get<int32_t>();
        // Keeps the first occurrence and the stored order, so [1001,1002,1001] becomes
        // [1001,1002]. The membership tests and the add operations rely on each id being present
        // once.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

}  // namespace

void ApplicationModel::LoadSkinStatus() {
    CurrentCueSkinId = PlayerPrefs::GetInt("CurrentCueSkinId", 1000);
    // Unreadable marks cost the player only the "new" badges; the rest of the store loads.
    NewMarkSkinIdLst = loadSkinIds("NewMarkSkinIdLst");
    RewardCueSkinIdLst = loadSkinIds("RewardCueSkinIdLst");
}

bool ApplicationModel::IsRewardCue(int32_t cueSkinId) {
    Load();
    return std::find(RewardCueSkinIdLst.begin(), RewardCueSkinIdLst.end(), cueSkinId) !=
           RewardCueSkinIdLst.end();
}

// A skin already held returns without a write. Otherwise the whole list is stored again as a JSON
// array such as [1001,1002], the form loadSkinIds expects.
void ApplicationModel::AddRewardCue(int32_t cueSkinId) {
    Load();
    if (IsRewardCue(cueSkinId)) return;
    RewardCueSkinIdLst.push_back(cueSkinId);
    PlayerPrefs::SetString("RewardCueSkinIdLst", nlohmann::json(RewardCueSkinIdLst).dump());
}

void ApplicationModel::LoadLife() {
    CurrentLife = PlayerPrefs::GetInt("CurrentLife", DataBase::MaxLife);
    LifeSaveStart = ReadTime("LifeSaveStart", 0);
    LifeRewardEnd = ReadTime("LifeRewardEnd", -1);
    // Comes after the three reads so that the life calculator starts from the stored values and
    // not from the defaults.
    LifeCalculater::InitLife();
}

void ApplicationModel::LoadStarEvent() {
    CurrentStar = PlayerPrefs::GetInt("CurrentStar", 0);
    StarEventLevel = PlayerPrefs::GetInt("StarEventLevel", 1);
    StarEventEnd = ReadTime("StarEventEnd", 0);
    Log::Info("LoadStarEvent {} {} {} ", CurrentStar, StarEventLevel, StarEventEnd);
}

void ApplicationModel::LoadPropStatus() {
    PropHoldCount = PlayerPrefs::GetInt("PropHoldCount", 1);
    PropAimCount = PlayerPrefs::GetInt("PropAimCount", 1);
    PropBackCount = PlayerPrefs::GetInt("PropBackCount", 1);
}

void ApplicationModel::LoadPlayDays() {
    FirstTouchDayTime = ReadTime("FirstTouchDayTime", 0);
    if (FirstTouchDayTime == 0) {
        const int64_t now = Current();
        // Rounds down to UTC midnight: 1,700,000,000 leaves a remainder of 80,000 and gives
        // 1,699,920,000. Adding 86400 and taking the remainder again keeps it non-negative for a
        // clock before 1970, so -1 gives -86400 rather than 0. A day is 675 × 128 s, so a
        // present-day midnight survives the float slot exactly.
        FirstTouchDayTime = now - (now % 86400 + 86400) % 86400;
        WriteTime("FirstTouchDayTime", FirstTouchDayTime);
    }
    // The stored PlayDay has to be in place before CheckPlayDay compares against it. With the
    // order reversed, PlayDay would still be 0 and the allowances would be refilled at every start
    // after the first day.
    LoadPlayDayStatus();
    CheckPlayDay();
}

void ApplicationModel::LoadPlayDayStatus() {
    PlayDay = PlayerPrefs::GetInt("PlayDay", 0);
    ReviveCount = PlayerPrefs::GetInt("ReviveCount", DataBase::ADReviveFullCount);
    AdLifeCount = PlayerPrefs::GetInt("AdLifeCount", DataBase::ADLifeFullCount);
}

void ApplicationModel::LoadRewardTime() { RewardDoubleStarEnd = ReadTime("RewardDoubleStarEnd", -1); }

void ApplicationModel::LoadTutorialStatus() {
    Tutorial1 = PlayerPrefs::GetInt("Tutorial1", 0);
    Tutorial1Step = PlayerPrefs::GetInt("Tutorial1Step", 0);
    Tutorial2 = PlayerPrefs::GetInt("Tutorial2", 0);
    Tutorial100 = PlayerPrefs::GetInt("Tutorial100", 0);
    Tutorial101 = PlayerPrefs::GetInt("Tutorial101", 0);
    Tutorial102 = PlayerPrefs::GetInt("Tutorial102", 0);
}

// Each value is written only when it differs from the field, so repeated calls with an unchanged
// state cost no store writes.
void ApplicationModel::SaveLifeStatus(int32_t currentLife, int64_t saveStart) {
    Load();
    if (currentLife != CurrentLife) {
        CurrentLife = currentLife;
        PlayerPrefs::SetInt("CurrentLife", CurrentLife);
    }
    if (saveStart != LifeSaveStart) {
        LifeSaveStart = saveStart;
        WriteTime("LifeSaveStart", LifeSaveStart);
    }
}

void ApplicationModel::SetLifeRewardEnd(int64_t time) {
    Load();
    if (time == LifeRewardEnd) return;
    LifeRewardEnd = time;
    WriteTime("LifeRewardEnd", LifeRewardEnd);
}

// Zero and negative amounts are ignored; spending goes through ReduceCoin. OnCoinChange is not
// called here, unlike in ReduceCoin, so a caller that shows the balance has to refresh it itself.
void ApplicationModel::AddCoin(int32_t add) {
    Load();
    if (add <= 0) return;
    CurrentCoin = CheckedNumber::AddClamped(CurrentCoin, add);
    PlayerPrefs::SetInt("CurrentCoin", CurrentCoin);
    if (hooks.LogUserCoin) hooks.LogUserCoin(CurrentCoin);
}

bool ApplicationModel::CanReduceCoin(int32_t cnt) {
    Load();
    return CurrentCoin >= cnt;
}

// Does not check the balance, so ask CanReduceCoin first.
void ApplicationModel::ReduceCoin(int32_t cnt) {
    Load();
    // Widened to 64 bits before the sign is changed, because negating the smallest int32_t would
    // overflow.
    CurrentCoin = CheckedNumber::AddClamped(CurrentCoin, -int64_t{cnt});
    PlayerPrefs::SetInt("CurrentCoin", CurrentCoin);
    if (hooks.OnCoinChange) hooks.OnCoinChange();
    if (hooks.LogUserCoin) hooks.LogUserCoin(CurrentCoin);
}

// The field takes the legal form of the id even when the store write fails, so play goes on at the
// new level while the false result reports that it was not kept. The last good copy is taken only
// after a successful write.
bool ApplicationModel::SetLevel(int32_t levelId) {
    Load();
    CurrentLevel = DataBase::GetLegalLevelId(levelId);
    if (!PlayerPrefs::SetInt("CurrentLevel", CurrentLevel)) return false;
    // A level reached is the progress most worth keeping a sound copy of.
    PlayerPrefs::SaveLastGood();
    return true;
}

bool ApplicationModel::AdvanceLevel() {
    Load();
    // PackComplete has to be tested as well as the level. Replay levels may lie below the last
    // one, and without the flag a win there would step to the following level instead of the next
    // replay level.
    if (PackComplete == 0 && CurrentLevel < DataBase::tourDataSet().GetLastLevel())
        return SetLevel(CurrentLevel + 1);
    if (PackComplete == 0) {
        PackComplete = 1;
        // Stored before SetLevel, so that the last good copy taken there already includes the
        // completed pack.
        PlayerPrefs::SetInt("PackComplete", PackComplete);
    }
    return SetLevel(DataBase::NextReplayLevel(CurrentLevel));
}

void ApplicationModel::MarkLevelFail() {
    Load();
    LevelFailCount = CheckedNumber::AddClamped(LevelFailCount, 1);
    PlayerPrefs::SetInt("LevelFailCount", LevelFailCount);
    Log::Info("MarkLevelStart {}", LevelFailCount);
}

void ApplicationModel::ResetLevelFailCount() {
    Load();
    LevelFailCount = 0;
    PlayerPrefs::SetInt("LevelFailCount", LevelFailCount);
    Log::Info("ResetLevelCount {}", LevelFailCount);
}

const LevelData* ApplicationModel::GetCurrentLevelData(std::string* error) {
    Load();
    return DataBase::LoadLevelDataById(CurrentLevel, error);
}

const TourData& ApplicationModel::GetCurrentTourData() {
    Load();
    return DataBase::LoadTourDataByLevelId(CurrentLevel);
}

bool ApplicationModel::IsStarEventUnlock() {
    Load();
    return CurrentLevel >= DataBase::StarUnlockLevel;
}

void ApplicationModel::AddStar(int32_t cnt) {
    Load();
    if (cnt <= 0) return;
    CurrentStar = CheckedNumber::AddClamped(CurrentStar, cnt);
    PlayerPrefs::SetInt("CurrentStar", CurrentStar);
}

bool ApplicationModel::CanReduceStar(int32_t cnt) {
    Load();
    return CurrentStar >= cnt;
}

void ApplicationModel::ReduceStar(int32_t cnt) {
    Load();
    CurrentStar = CheckedNumber::AddClamped(CurrentStar, -int64_t{cnt});
    PlayerPrefs::SetInt("CurrentStar", CurrentStar);
}

// `star` and `level` are the new totals, not increments; the caller works out what is left after
// levelling up.
void ApplicationModel::StarLevelUp(int32_t star, int32_t level, const EventRewardData& rewardData) {
    Load();
    CurrentStar = star;
    StarEventLevel = level;
    PlayerPrefs::SetInt("CurrentStar", CurrentStar);
    PlayerPrefs::SetInt("StarEventLevel", StarEventLevel);
    EventRewardAdd(rewardData);
}

void ApplicationModel::RestartStarEvent() {
    Load();
    CurrentStar = 0;
    StarEventLevel = 1;
    PlayerPrefs::SetInt("CurrentStar", CurrentStar);
    PlayerPrefs::SetInt("StarEventLevel", StarEventLevel);
    SetStarEventEnd(Current() + DataBase::StarEventTime);
}

void ApplicationModel::SetStarEventEnd(int64_t time) {
    Load();
    if (time == StarEventEnd) return;
    StarEventEnd = time;
    WriteTime("StarEventEnd", StarEventEnd);
}

// The reward id selects the kind: 0 coins, 1 unlimited lives, 2 double-star time, 100 to 199
// props, 1000 and above cue skins. Ids in the gaps, such as 50 or 500, and negative ones are
// logged and grant nothing.
void ApplicationModel::EventRewardAdd(const EventRewardData& rewardData) {
    Load();
    for (const auto& reward : rewardData.Rewards) {
        Log::Info("Event Reward get ({},{})", reward.Id, reward.Number);
        const int32_t id = reward.Id;
        if (id == 0) {
            AddCoin(reward.Number);
            if (hooks.LogObtainCoin) hooks.LogObtainCoin(reward.Number, rewardData.Origin, "");
        } else if (id == 1) {
            // Goes through the life manager when there is one and otherwise straight to the
            // calculator, so the reward also works where no manager has been created.
            if (LifeManager::Instance())
                LifeManager::Instance()->AddRewardLifeTime(reward.Number);
            else
                LifeCalculater::AddLifeRewardEnd(reward.Number);
        } else if (id == 2) {
            RewardTimeManager::AddDoubleStarRewardTime(reward.Number);
        } else if (id >= 100 && id <= 199) {
            // Either the hook or the direct call runs, never both, since the hook adds to the
            // stock itself and the prop would be counted twice.
            if (hooks.GrantProp)
                hooks.GrantProp(id, reward.Number, rewardData.Origin);
            else
                AddPropNumber(id, reward.Number);
        } else if (id >= 1000) {
            // The cue is the player's from now on, and its card says it is new.
            AddRewardCue(reward.Number);
            // For this kind `Number` carries the skin id, not a quantity: a reward of (1000, 1005)
            // grants skin 1005. Winning a skin again after its mark was removed marks it as new
            // once more, because the two lists are checked separately.
            MarkeCueSkin(reward.Number);
        }
    }
}

// Points at the static field itself, so callers change the count through it. Null means an id that
// has no stock, and callers must test for it.
int32_t* ApplicationModel::PropField(int32_t id) {
    switch (id) {
        case 100:
            return &PropHoldCount;
        case 101:
            return &PropAimCount;
        case 102:
            return &PropBackCount;
        default:
            return nullptr;
    }
}

int32_t* ApplicationModel::PropTutorialField(int32_t id) {
    switch (id) {
        case 100:
            return &Tutorial100;
        case 101:
            return &Tutorial101;
        case 102:
            return &Tutorial102;
        default:
            return nullptr;
    }
}

namespace {
// Any id other than 100 and 101 gets the key of prop 102, so call this only after PropField has
// accepted the id. A new prop needs a case in both functions.
const char* PropKey(int32_t id) {
    switch (id) {
        case 100:
            return "PropHoldCount";
        case 101:
            return "PropAimCount";
        default:
            return "PropBackCount";
    }
}
}  // namespace

int32_t ApplicationModel::GetCurrentPropNumber(int32_t id) {
    Load();
    int32_t* field = PropField(id);
    return field ? *field : 0;
}

// Does not check for an empty stock and calls no hook, in contrast to AddPropNumber. Callers check
// GetCurrentPropNumber beforehand and refresh displays themselves.
void ApplicationModel::ReduceProp(int32_t id) {
    Load();
    int32_t* field = PropField(id);
    if (!field) return;
    *field = CheckedNumber::AddClamped(*field, -1);
    PlayerPrefs::SetInt(PropKey(id), *field);
}

void ApplicationModel::AddPropNumber(int32_t id, int32_t add) {
    Load();
    if (int32_t* field = PropField(id)) {
        *field = CheckedNumber::AddClamped(*field, add);
        PlayerPrefs::SetInt(PropKey(id), *field);
    }
    // Both hooks run even when the id has no stock field and nothing was stored. The status is
    // rebuilt first, so listeners of the number change find it up to date.
    if (hooks.ResetPropStatus) hooks.ResetPropStatus();
    if (hooks.OnPropNumberChange) hooks.OnPropNumberChange(id);
}

void ApplicationModel::CheckPlayDay() {
    Load();
    // With a first midnight of 1,699,920,000 and a clock at 1,700,100,000, the 180,000 s between
    // them are 2.08 days, which counts as day 2.
    const double days = static_cast<double>(Current() - FirstTouchDayTime) / 86400.0;
    const int32_t day = CheckedNumber::Clamp<int32_t>(std::trunc(days), INT32_MIN, INT32_MAX);
    // PlayDay only rises. A clock set back changes nothing, and the next refill comes when the
    // count passes the highest day seen. Several missed days give one refill.
    if (day <= PlayDay) return;
    PlayDay = day;
    PlayerPrefs::SetInt("PlayDay", PlayDay);
    FreshPlayDayCount();
}

// Sets the counts to full whatever was left, so unused allowances do not carry over to the next
// day.
void ApplicationModel::FreshPlayDayCount() {
    Load();
    ReviveCount = DataBase::ADReviveFullCount;
    AdLifeCount = DataBase::ADLifeFullCount;
    PlayerPrefs::SetInt("ReviveCount", ReviveCount);
    PlayerPrefs::SetInt("AdLifeCount", AdLifeCount);
}

// Checks the day first, so a midnight that passes while the game is running brings the refill.
// Reading the ReviveCount field directly misses that.
int32_t ApplicationModel::GetCurrentReviveCount() {
    CheckPlayDay();
    return ReviveCount;
}

int32_t ApplicationModel::GetCurrentADLifeCount() {
    CheckPlayDay();
    return AdLifeCount;
}

// Checks neither the day nor whether anything is left. Call GetCurrentReviveCount first; otherwise
// a use just after midnight is taken from the old day's count and then lost in the refill.
void ApplicationModel::ReduceReviveCount() {
    Load();
    ReviveCount = CheckedNumber::AddClamped(ReviveCount, -1);
    PlayerPrefs::SetInt("ReviveCount", ReviveCount);
}

void ApplicationModel::ReduceADLifeCount() {
    Load();
    AdLifeCount = CheckedNumber::AddClamped(AdLifeCount, -1);
    PlayerPrefs::SetInt("AdLifeCount", AdLifeCount);
}

void ApplicationModel::SetSFXOn(bool isOn) {
    Load();
    SFXOn = isOn ? 1 : 0;
    PlayerPrefs::SetInt("SFXOn", SFXOn);
}

void ApplicationModel::SetMusicOn(bool isOn) {
    Load();
    MusicOn = isOn ? 1 : 0;
    PlayerPrefs::SetInt("MusicOn", MusicOn);
}

void ApplicationModel::LoadComfort() {
    // Any non-zero stored number becomes 1, because IsComfortOn tests for exactly 1; a stored 2
    // therefore still reads as on.
    for (const ComfortSettingInfo& info : comfortSettings)
        ComfortOn[size_t(info.setting)] =
            PlayerPrefs::GetInt(info.key, info.onByDefault ? 1 : 0) != 0 ? 1 : 0;
}

bool ApplicationModel::IsComfortOn(ComfortSetting setting) {
    Load();
    return ComfortOn[size_t(setting)] == 1;
}

void ApplicationModel::SetComfortOn(ComfortSetting setting, bool isOn) {
    Load();
    ComfortOn[size_t(setting)] = isOn ? 1 : 0;
    // ComfortInfo indexes the table by the enum value, so `comfortSettings` must keep the order of
    // the enum. A row out of place would store this switch under another setting's key.
    PlayerPrefs::SetInt(ComfortInfo(setting).key, isOn ? 1 : 0);
}

// Takes the id as given; whether the player may use that skin is for the caller to establish.
void ApplicationModel::ChangeCueSkinId(int32_t id) {
    Load();
    CurrentCueSkinId = id;
    PlayerPrefs::SetInt("CurrentCueSkinId", CurrentCueSkinId);
}

bool ApplicationModel::HasMarkerCue() {
    Load();
    return !NewMarkSkinIdLst.empty();
}

bool ApplicationModel::IsMarkedCue(int32_t cueSkinId) {
    Load();
    return std::find(NewMarkSkinIdLst.begin(), NewMarkSkinIdLst.end(), cueSkinId) != NewMarkSkinIdLst.end();
}

// Does not call Load. Its callers have loaded through IsMarkedCue; running it earlier would
// overwrite the stored marks with the empty default list.
void ApplicationModel::SaveMarkedSkins() {
    PlayerPrefs::SetString("NewMarkSkinIdLst", nlohmann::json(NewMarkSkinIdLst).dump());
}

void ApplicationModel::MarkeCueSkin(int32_t cueSkinId) {
    if (IsMarkedCue(cueSkinId)) return;
    NewMarkSkinIdLst.push_back(cueSkinId);
    SaveMarkedSkins();
}

void ApplicationModel::RemoveMarkedCue(int32_t cueSkinId) {
    if (!IsMarkedCue(cueSkinId)) return;
    NewMarkSkinIdLst.erase(std::remove(NewMarkSkinIdLst.begin(), NewMarkSkinIdLst.end(), cueSkinId),
                           NewMarkSkinIdLst.end());
    SaveMarkedSkins();
}

void ApplicationModel::SetRewardDoubleStarEnd(int64_t time) {
    Load();
    if (time == RewardDoubleStarEnd) return;
    RewardDoubleStarEnd = time;
    WriteTime("RewardDoubleStarEnd", RewardDoubleStarEnd);
}

void ApplicationModel::Tutorial1Finish() {
    Load();
    Tutorial1 = 1;
    PlayerPrefs::SetInt("Tutorial1", Tutorial1);
}

// Being on any level other than 1 counts as finished, so a player who moved on without the flag
// being set is not sent back to the tutorial.
bool ApplicationModel::IsTutorial1Finished() {
    Load();
    return Tutorial1 != 0 || CurrentLevel != 1;
}

void ApplicationModel::Tutorial1StepReach(int32_t step) {
    Load();
    if (step <= Tutorial1Step) return;
    Tutorial1Step = step;
    PlayerPrefs::SetInt("Tutorial1Step", Tutorial1Step);
}

// Tutorial2 is an index into `tutorial2LevelLst`, and this query moves it past entries below
// `levelId` and stores the result. From index 0, level 745 skips 2 and 742 and returns true at
// index 2; level 100 skips 2, stops at 742 and returns false. Ask only for the level really being
// played, since skipped entries do not return. A match does not advance the index, so the answer
// stays true until Tutorial2StepNext is called.
bool ApplicationModel::NeedTutorial2(int32_t levelId) {
    Load();
    while (true) {
        if (Tutorial2 < 0 || Tutorial2 >= static_cast<int32_t>(tutorial2LevelLst.size())) {
            Log::Info("tutorial level max ...");
            return false;
        }
        const int32_t t = tutorial2LevelLst[static_cast<size_t>(Tutorial2)];
        // Relies on the list being ascending. Each pass raises the index, so the loop ends at an
        // entry not below `levelId` or past the end of the list.
        if (t < levelId) {
            Tutorial2StepNext();
            continue;
        }
        Log::Info("tutorial level {} / current level {}", t, levelId);
        return t == levelId;
    }
}

void ApplicationModel::Tutorial2StepNext() {
    Load();
    Tutorial2 = CheckedNumber::AddClamped(Tutorial2, 1);
    PlayerPrefs::SetInt("Tutorial2", Tutorial2);
    Log::Info("Tutorial2 Step Next to {}", Tutorial2);
}

bool ApplicationModel::NeedPropTutorial(int32_t id, int32_t levelId) {
    Load();
    Log::Info("PropTutorial check {} {}", id, levelId);
    int32_t* flag = PropTutorialField(id);
    if (!flag || *flag != 0) return false;
    // Props 100 and 101 are taught on exactly one level, 12 and 6, and a player past it is not
    // asked again. Prop 102 stays due from level 4 on until its tutorial is finished.
    if (id == 100) return levelId == 12;
    if (id == 101) return levelId == 6;
    return levelId >= 4;
}

void ApplicationModel::FinishPropTutorial(int32_t id) {
    Load();
    int32_t* flag = PropTutorialField(id);
    if (!flag || *flag == 1) return;
    *flag = 1;
    // The last key can stand for 102 without a test, because PropTutorialField has already turned
    // away ids other than 100, 101 and 102.
    PlayerPrefs::SetInt(id == 100 ? "Tutorial100" : id == 101 ? "Tutorial101" : "Tutorial102", 1);
}

// Holds only while level 5 is the next to play; once the player moves past it the request is no
// longer offered, even if it was never answered.
bool ApplicationModel::CanRateUs() {
    Load();
    return RateUs == 0 && CurrentLevel == 5;
}

void ApplicationModel::FinishRateUs() {
    Load();
    RateUs = 1;
    PlayerPrefs::SetInt("RateUs", RateUs);
}

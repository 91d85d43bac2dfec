/*
 * Loads the tour catalogue, the star reward table and the level records, and holds them in one
 * static State until Reload. The public getters go through EnsureLoaded, so the first one called
 * reads both catalogues; levels are read singly on request. Each catalogue loader fills a local
 * object and moves it into State only after its checks pass, so a failed load leaves an empty
 * catalogue, not a half-read one. Star rewards and levels are unscrambled before parsing, while
 * the tour catalogue is plain JSON.
 */
#include "game/progress/DataBase.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/progress/GameDataEncryption.h"

namespace Data {

// Levels are owned by unique_ptr and handed out as raw pointers, which stay valid while the cache
// grows, up to Reload.
struct DataBase::State {
    bool loaded = false;
    TourDataSet tours;
    std::vector<EventRewardData> starRewards;
    std::map<int32_t, std::unique_ptr<LevelData>> levelDataCache;
};

DataBase::State& DataBase::state() {
    static State s;
    return s;
}

void DataBase::EnsureLoaded() {
    State& s = state();
    if (s.loaded) return;
    // Set before the loaders run, so a failed load is not tried again on each access; Reload
    // clears it.
    s.loaded = true;
    Log::Info("DataBase LoadLevelData");
    LoadTourData();
    LoadStarReward();
}

void DataBase::Reload() {
    State& s = state();
    // Destroys the cached levels too, so a LevelData pointer obtained earlier must not be used
    // afterwards.
    s = State{};
}

std::string DataBase::LevelPath(int32_t levelId) { return "Level/level_" + std::to_string(levelId); }

void DataBase::LoadTourData() {
    const char* path = "Data/TourDataSet";
    State& s = state();
    s.tours = TourDataSet();
    auto json = Resources::LoadJson(path);
    if (!json) {
        Application::Quit(std::string("The tour catalogue ") + path + " is missing or not JSON");
        return;
    }
    TourDataSet tours;
    std::string error;
    if (!JsonRecord::Parse(*json, tours, &error)) {
        Application::Quit(std::string("The tour catalogue ") + path + " cannot be read: " + error);
        return;
    }
    if (std::string fault = tours.Fault(); !fault.empty()) {
        Application::Quit(std::string("The tour catalogue ") + path + " is out of order: " + fault);
        return;
    }
    s.tours = std::move(tours);
}

void DataBase::LoadStarReward() {
    const char* path = "Event/StarReward";
    State& s = state();
    s.starRewards.clear();
    auto bytes = Resources::LoadBytes(path);
    Log::Info("load level text  {} ", path);
    if (!bytes) {
        Application::Quit(std::string("The star reward table ") + path + " is missing");
        return;
    }
    std::vector<EventRewardData> rewards;
    std::string error;
    if (!JsonRecord::ParseText(GameDataEncryption::DecryptText(*bytes), rewards, &error)) {
        Application::Quit(std::string("The star reward table ") + path + " cannot be read: " + error);
        return;
    }
    if (rewards.empty()) {
        Application::Quit(std::string("The star reward table ") + path + " has no entry");
        return;
    }
    for (auto& entry : rewards) entry.Origin = StarEventOrigin;
    s.starRewards = std::move(rewards);
}

bool DataBase::ParseLevel(const std::vector<uint8_t>& bytes, LevelData& out, std::string* reason) {
    std::string error;
    // Starting from defaults keeps values of an earlier level out of a reused record. On failure
    // out may hold a partly read level.
    out = LevelData{};
    if (!JsonRecord::ParseText(GameDataEncryption::DecryptText(bytes), out, &error)) {
        if (reason) *reason = "not a scrambled level record (" + error + ")";
        return false;
    }
    if (std::string why = out.Unplayable(); !why.empty()) {
        if (reason) *reason = why;
        return false;
    }
    return true;
}

const LevelData* DataBase::LoadLevelDataById(int32_t levelId, std::string* error) {
    EnsureLoaded();
    State& s = state();
    if (auto it = s.levelDataCache.find(levelId); it != s.levelDataCache.end()) return it->second.get();

    const std::string name = "level_" + std::to_string(levelId);
    auto fail = [&](const std::string& reason) -> const LevelData* {
        std::string line = "level " + std::to_string(levelId) + " cannot be loaded";
        Log::Error("{}: {} {}", line, LevelPath(levelId), reason);
        if (error) *error = line;
        return nullptr;
    };
    auto bytes = Resources::LoadBytes(LevelPath(levelId));
    if (!bytes) return fail("is missing");
    Log::Info("load level text  {}", name);
    auto record = std::make_unique<LevelData>();
    std::string reason;
    if (!ParseLevel(*bytes, *record, &reason)) return fail(reason);
    // Cached under the id the file carries. A record already cached under that id stays: callers
    // may hold it, so it is never replaced.
    auto [it, added] = s.levelDataCache.try_emplace(record->id, std::move(record));
    // If the id was taken, try_emplace leaves the new record unmoved; it is freed on return and
    // the caller gets the older one.
    return it->second.get();
}

int32_t DataBase::GetLegalLevelId(int32_t levelId) {
    // The catalogue's bound is one past its last level, which has no file: nothing reads past it.
    int32_t bound = tourDataSet().GetLastLevel();
    if (levelId <= 0) return 1;
    // With a bound of 101, level 57 stays as it is and 150 gives 101.
    return levelId > bound ? bound : levelId;
}

bool DataBase::HasLevelFiles(std::string* error) {
    const int32_t last = tourDataSet().GetLastLevel();
    int32_t missing = 0, first = 0;
    for (int32_t id = 1; id <= last; ++id) {
        if (Resources::Exists(LevelPath(id))) continue;
        // Only the first gap is remembered: with 4, 6 and 9 missing, the message names level 4 and
        // 2 more.
        if (missing++ == 0) first = id;
    }
    if (missing == 0) return true;
    if (error)
        *error = "Required asset missing in " + Resources::Root() + ": " + LevelPath(first) +
                 (missing > 1 ? " and " + std::to_string(missing - 1) + " more of the level pack" : "");
    return false;
}

int32_t DataBase::NextReplayLevel(int32_t levelId) {
    const int32_t last = tourDataSet().GetLastLevel();
    const int32_t from = std::min(StarUnlockLevel, last);
    int32_t id = levelId;
    // One full lap over from..last. With from 23 and last 30 that is eight steps: level 28 tries
    // 29, 30, then 23 to 28, so the given level comes last and may be returned again. A level that
    // fails to load is passed over.
    for (int32_t step = 0; step <= last - from; ++step) {
        id = id < from || id >= last ? from : id + 1;
        const LevelData* level = LoadLevelDataById(id);
        if (level && (level->levelType == LevelType::Hard || level->levelType == LevelType::VeryHard))
            return id;
    }
    return last;
}

const TourDataSet& DataBase::tourDataSet() {
    EnsureLoaded();
    return state().tours;
}

const TourData& DataBase::LoadTourDataByLevelId(int32_t levelId) {
    return tourDataSet().GetTourDataByLeveId(levelId);
}

const std::vector<EventRewardData>& DataBase::starRewardLst() {
    EnsureLoaded();
    return state().starRewards;
}

const EventRewardData& DataBase::GetStarRewardData(int32_t level) {
    static const EventRewardData none;
    const auto& list = starRewardLst();
    // Reached when the table failed to load; the static entry keeps the returned reference valid.
    if (list.empty()) return none;
    if (level <= 0) return list.front();
    // Level 1 is entry 0, and with 10 entries level 12 gives entry 9. Levels of 0 or less must be
    // handled first: cast to size_t, a negative one would turn huge and pick the last entry.
    size_t index = std::min(static_cast<size_t>(level), list.size()) - 1;
    return list[index];
}

}  // namespace Data

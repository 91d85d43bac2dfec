/*
 * Holds the catalogue of cue skins and hands out their data, sprites and models by id, with the
 * default skin standing in for an unknown id. Instance loads the catalogue once; the lookups call
 * initDatas first, which builds the sorted list and the id index when needed. Sprites and models
 * are made on first request and cached until the index is rebuilt.
 */
#include "game/cue/CueSkinDataSet.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/cue/CueLook.h"

namespace {
// Keeps a cue available when the catalogue cannot be read; picture and model name the same look
// file.
CueSkinData BuiltInDefault() {
    CueSkinData d;
    d.id = 1000;
    d.name = "Classic";
    d.power = 10;
    d.aim = 10;
    d.spin = 10;
    d.spriteFileName = "cue_1000";
    d.modelFileName = "cue_1000";
    return d;
}
}  // namespace

CueSkinDataSet& CueSkinDataSet::Instance() {
    static CueSkinDataSet set = [] {
        CueSkinDataSet s;
        // Set before Load, which starts from it and leaves it in place on failure.
        s.defaultData = BuiltInDefault();
        auto json = Resources::LoadJson(std::string(resourceDir) + "/CueSkinDataSet");
        std::string error;
        if (!json)
            Log::Error("Cue skin catalogue Cue/CueSkinDataSet is missing");
        else if (!s.Load(*json, &error))
            Log::Error("Cue skin catalogue Cue/CueSkinDataSet: {}", error);
        return s;
    }();
    return set;
}

bool CueSkinDataSet::Load(const nlohmann::json& json, std::string* error) {
    // A copy of the present default, kept when the JSON has no "defaultData"; an absent tour or
    // shop section instead gives an empty list.
    CueSkinData def = defaultData;
    std::vector<CueSkinData> tours, shop;
    if (!json.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    if (const auto* d = JsonRecord::Find(json, "defaultData"); d && !JsonRecord::Parse(*d, def, error))
        return false;
    if (const auto* t = JsonRecord::Find(json, "tourDatas"); t && !JsonRecord::Parse(*t, tours, error))
        return false;
    if (const auto* s = JsonRecord::Find(json, "shopDatas"); s && !JsonRecord::Parse(*s, shop, error))
        return false;
    // Reached once every section present has parsed, so a failed load changes nothing.
    defaultData = def;
    tourDatas = std::move(tours);
    shopDatas = std::move(shop);
    // Makes the next lookup rebuild the index and drop sprites and models of the old data.
    isInit = false;
    return true;
}

// Orders the skins as shop by falling price, default, then tours by rising tourId: prices 500 and
// 2000 with tours 3 and 1 give 2000, 500, default, tour 1, tour 3. Equal keys keep their catalogue
// order.
void CueSkinDataSet::initDatas() {
    if (isInit) return;
    sortedDatas.clear();
    allDataDic.clear();
    spriteCache.clear();
    modelCache.clear();
    std::vector<CueSkinData> shop = shopDatas;
    std::stable_sort(shop.begin(), shop.end(),
                     [](const auto& a, const auto& b) { return a.price > b.price; });
    std::vector<CueSkinData> tours = tourDatas;
    std::stable_sort(tours.begin(), tours.end(),
                     [](const auto& a, const auto& b) { return a.tourId < b.tourId; });
    sortedDatas = shop;
    sortedDatas.push_back(defaultData);
    sortedDatas.insert(sortedDatas.end(), tours.begin(), tours.end());
    // On a duplicate id the later entry wins the index, a tour skin over a shop skin, while the
    // sorted list keeps both.
    for (const auto& d : sortedDatas) allDataDic[d.id] = d;
    isInit = true;
}

// Fills `data` either way; false tells the caller that it holds the default skin.
bool CueSkinDataSet::TryGetData(int skinId, CueSkinData& data) {
    initDatas();
    auto it = allDataDic.find(skinId);
    if (it != allDataDic.end()) {
        data = it->second;
        return true;
    }
    Log::Warning("get cue skin id {} no data , return default data!!!", skinId);
    data = defaultData;
    return false;
}

std::shared_ptr<Sprite> CueSkinDataSet::loadSprite(const CueSkinData& data) {
    CueLookData look;
    // A missing or malformed look file yields a cue in the default colours, not a null sprite.
    if (!CueLook::Load(data.spriteFileName, look)) look = CueLookData{};
    return CueLook::MakeSprite(look);
}

Template CueSkinDataSet::loadModel(const CueSkinData& data) {
    CueLookData look;
    if (!CueLook::Load(data.modelFileName, look)) look = CueLookData{};
    return CueLook::MakeModel(look, std::to_string(data.id));
}

bool CueSkinDataSet::TryGetSprite(int skinId, std::shared_ptr<Sprite>& sprite) {
    initDatas();
    bool known = allDataDic.count(skinId) > 0;
    // Unknown ids share the default skin's cache entry, so they add none of their own.
    int id = known ? skinId : defaultData.id;
    if (!known) Log::Warning("get cue skin sprite id {} no data , return default sprite!!!", skinId);
    auto cached = spriteCache.find(id);
    if (cached == spriteCache.end())
        cached = spriteCache.emplace(id, loadSprite(known ? allDataDic[id] : defaultData)).first;
    sprite = cached->second;
    return known;
}

// Caches the template, not an object: each call of the template builds a new model around the same
// sprite.
bool CueSkinDataSet::TryGetModel(int skinId, Template& model) {
    initDatas();
    bool known = allDataDic.count(skinId) > 0;
    int id = known ? skinId : defaultData.id;
    if (!known) Log::Warning("get cue skin model id {} no data , return default model!!!", skinId);
    auto cached = modelCache.find(id);
    if (cached == modelCache.end())
        cached = modelCache.emplace(id, loadModel(known ? allDataDic[id] : defaultData)).first;
    model = cached->second;
    return known;
}

// Returns a copy, so a caller may reorder or filter it without touching the catalogue.
std::vector<CueSkinData> CueSkinDataSet::GetSortedLst() {
    initDatas();
    return sortedDatas;
}

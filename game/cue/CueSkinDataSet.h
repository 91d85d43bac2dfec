// The cue skin catalogue: the default skin, the tour skins and the shop skins, read from
// "Cue/CueSkinDataSet". Looks up records, pictures and models by skin id; an unknown id falls
// back to the default skin with a warning, so the cue is never left without a model.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/cue/CueSkinData.h"

struct Sprite;

class CueSkinDataSet {
public:
    /// Folder of the catalogue, pictures and models.
    static constexpr const char* resourceDir = "Cue";

    CueSkinData defaultData;
    std::vector<CueSkinData> tourDatas;
    std::vector<CueSkinData> shopDatas;

    /// The catalogue of the packaged asset, loaded on first use (errors logged; then only the
    /// built-in default skin).
    static CueSkinDataSet& Instance();
    /// Reads a catalogue document; false with the reason when it is malformed.
    bool Load(const nlohmann::json& json, std::string* error = nullptr);

    /// The record of `skinId`, or the default one (with a warning) when the id is unknown.
    bool TryGetData(int skinId, CueSkinData& data);
    bool TryGetSprite(int skinId, std::shared_ptr<Sprite>& sprite);
    bool TryGetModel(int skinId, Template& model);
    /// Shop skins by price (highest first), the default skin, tour skins by tour id.
    std::vector<CueSkinData> GetSortedLst();
    /// How many pictures and models have been made (each is made once per skin).
    size_t LoadedSpriteCount() const { return spriteCache.size(); }
    size_t LoadedModelCount() const { return modelCache.size(); }

private:
    void initDatas();
    std::shared_ptr<Sprite> loadSprite(const CueSkinData& data);
    Template loadModel(const CueSkinData& data);

    std::map<int, CueSkinData> allDataDic;
    std::map<int, std::shared_ptr<Sprite>> spriteCache;
    std::map<int, Template> modelCache;
    std::vector<CueSkinData> sortedDatas;
    bool isInit = false;
};

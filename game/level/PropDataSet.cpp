/*
 * Loads the prop catalogue and answers lookups by id. Load returns a set even on failure, so
 * callers need no null test; the id map is filled by the first lookup and kept from then on.
 */
#include "game/level/PropDataSet.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"

std::unique_ptr<PropDataSet> PropDataSet::Load() {
    auto set = std::make_unique<PropDataSet>();
    auto json = Resources::LoadJson(assetPath);
    if (!json || !json->is_object() || !json->contains("propDatas") || !(*json)["propDatas"].is_array()) {
        Log::Error("prop catalogue {} missing or unreadable", assetPath);
        return set;
    }
    std::string error;
    if (!JsonRecord::Parse((*json)["propDatas"], set->propDatas, &error)) {
        Log::Error("prop catalogue {} unreadable: {}", assetPath, error);
        // Drops records read before the failure, so a broken catalogue is empty, not partial.
        set->propDatas.clear();
    }
    return set;
}

void PropDataSet::ensureDic() const {
    if (dicBuilt) return;
    // emplace keeps the first record when an id occurs twice.
    for (const PropData& d : propDatas) propDataDic.emplace(d.Id, d);
    dicBuilt = true;
}

bool PropDataSet::TryGetPropData(int32_t id, PropData& data) const {
    ensureDic();
    auto it = propDataDic.find(id);
    if (it == propDataDic.end()) {
        data = PropData{};
        return false;
    }
    data = it->second;
    return true;
}

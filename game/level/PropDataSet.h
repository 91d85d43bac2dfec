// The prop catalogue (data asset "Data/PropDataSet"): the records in asset order and a lookup by
// id built from them on first need. Read by the prop manager and the purchase screen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/level/PropData.h"

class PropDataSet {
public:
    static constexpr const char* assetPath = "Data/PropDataSet";

    PropDataSet() = default;
    explicit PropDataSet(std::vector<PropData> datas) : propDatas(std::move(datas)) {}

    /// The packaged catalogue; empty (with an error line) when the asset is missing or unreadable.
    static std::unique_ptr<PropDataSet> Load();

    /// The record of `id`; false and an empty record for an id not in the catalogue.
    bool TryGetPropData(int32_t id, PropData& data) const;
    const std::vector<PropData>& GetPropDataLst() const { return propDatas; }

private:
    void ensureDic() const;

    std::vector<PropData> propDatas;
    mutable std::map<int32_t, PropData> propDataDic;
    mutable bool dicBuilt = false;
};

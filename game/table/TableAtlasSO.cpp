/*
 * Looks up tables and tour skins by id in maps that serve as a cache; on a miss it loads the
 * asset, builds a template from it and stores that. Old entries are dropped only after the new
 * asset has loaded, so a failed request loses nothing held and just sets the caller's out argument
 * to null.
 */
#include "game/table/TableAtlasSO.h"

#include <memory>

#include "game/table/TableData.h"
#include "game/table/TableSkin.h"
#include "game/table/TableTemplate.h"

bool TableAtlasSO::TryGetValue(int id, Template& table) {
    if (auto it = tableDic.find(id); it != tableDic.end()) {
        table = it->second;
        return true;
    }
    auto data = TableData::Load("Table/table_" + std::to_string(id));
    if (!data) {
        table = nullptr;
        return false;
    }
    ClearTable();
    table = TableTemplate::Make(std::make_shared<const TableData>(std::move(*data)));
    tableDic[id] = table;
    return true;
}

void TableAtlasSO::ClearTableSkin() {
    for (auto& [tableId, skins] : tableSkinDic) skins.clear();
}

bool TableAtlasSO::TryGetTableSkin(int tableId, int tourId, Template& skin) {
    auto it = tableSkinDic.find(tableId);
    if (it == tableSkinDic.end()) it = tableSkinDic.emplace(tableId, std::map<int, Template>{}).first;
    if (auto found = it->second.find(tourId); found != it->second.end()) {
        skin = found->second;
        return true;
    }
    auto data =
        TableSkinData::Load("Table/Table_" + std::to_string(tableId) + "_Skin_" + std::to_string(tourId));
    if (!data) {
        skin = nullptr;
        return false;
    }
    ClearTableSkin();
    skin = TableTemplate::MakeSkin(std::make_shared<const TableSkinData>(std::move(*data)));
    // ClearTableSkin empties the inner maps but leaves the outer keys, so the row for tableId
    // still exists here.
    tableSkinDic[tableId][tourId] = skin;
    return true;
}

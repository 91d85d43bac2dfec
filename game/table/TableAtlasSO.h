// The catalogue of table templates and their tour decorations, loaded from packaged assets by
// id on first request. Only the latest table and the latest skins are kept: loading another
// one drops what was held. The skin store asks it for the table and decoration to show.
#pragma once

#include <map>
#include <string>

#include "engine/core/Scene.h"

class TableAtlasSO {
public:
    /// Asset folder of the templates (kept for tools; lookups build their own paths).
    std::string tablePath = "Table";
    std::map<int, Template> tableDic;
    std::map<int, std::map<int, Template>> tableSkinDic;

    /// The template of table `id`: cached, or loaded from "Table/table_<id>"; false when missing
    /// or refused (the cache then keeps what it held).
    bool TryGetValue(int id, Template& table);
    /// The decoration of table `tableId` for tour `tourId`, from "Table/Table_<t>_Skin_<tour>".
    bool TryGetTableSkin(int tableId, int tourId, Template& skin);
    void ClearTable() { tableDic.clear(); }
    void ClearTableSkin();
};

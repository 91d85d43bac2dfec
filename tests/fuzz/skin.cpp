// A table skin asset, read by its path as the table reads it.
#include "game/table/TableSkin.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::WithAsset("Table/Table_1_Skin_1.json", Fuzz::Text(data, size),
                    [] { TableSkinData::Load("Table/Table_1_Skin_1"); });
    return 0;
}

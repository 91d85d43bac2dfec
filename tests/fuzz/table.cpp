// A table asset: read and checked, then built into the scene (cushion meshes, pockets) and
// removed again.
#include "engine/storage/JsonRecord.h"
#include "game/table/TableData.h"
#include "game/table/TableTemplate.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Application& app = Fuzz::App();
    auto table = TableData::FromJson(JsonRecord::ParseDocument(Fuzz::Text(data, size)), "fuzz");
    if (!table) return 0;
    GameObject* built =
        app.scene().Instantiate(TableTemplate::Make(std::make_shared<const TableData>(*table)));
    if (built) app.scene().DestroyImmediate(built);
    return 0;
}

// A marker file: its tree built into the scene, the level generated from it, and the tree
// removed again.
#include "engine/core/GameObject.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelMarkerFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Application& app = Fuzz::App();
    const nlohmann::json doc = JsonRecord::ParseDocument(Fuzz::Text(data, size));
    if (doc.is_discarded()) return 0;
    LevelGenerator* generator = LevelMarkerFile::Build(doc, app.scene(), nullptr);
    if (!generator) return 0;
    const LevelData level = generator->GenerateData();
    nlohmann::json(level).dump();
    app.scene().DestroyImmediate(&generator->gameObject());
    return 0;
}

// Level JSON: a record that reads writes back as JSON that reads to the same record.
#include "engine/storage/JsonRecord.h"
#include "game/level/LevelData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Init();
    LevelData level;
    if (!JsonRecord::ParseText(Fuzz::Text(data, size), level)) return 0;
    const nlohmann::json written = level;
    LevelData again;
    Fuzz::Check(JsonRecord::ParseText(written.dump(), again));
    Fuzz::Check(nlohmann::json(again) == written);
    return 0;
}

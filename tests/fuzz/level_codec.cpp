// A scrambled level file through the whole check a shipped level gets: decode, parse, and the
// validator's table, pocket and placement checks.
#include "game/level/LevelValidator.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::App();
    static LevelValidator validator;
    validator.CheckFile(std::vector<uint8_t>(data, data + size));
    return 0;
}

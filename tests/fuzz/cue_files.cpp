// A cue look file, read by its name as the skin catalogue reads it.
#include "game/cue/CueLook.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::WithAsset("Cue/cue_fuzz.json", Fuzz::Text(data, size), [] {
        CueLookData look;
        CueLook::Load("cue_fuzz", look);
    });
    return 0;
}

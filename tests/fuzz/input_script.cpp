// An --input script: read, or refused with one line naming the file and the line.
#include "engine/app/InputScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Init();
    std::vector<ScriptStep> steps;
    std::string error;
    if (!InputScript::Parse(Fuzz::Text(data, size), "fuzz.txt", steps, error))
        Fuzz::Check(error.rfind("fuzz.txt:", 0) == 0 && error.find('\n') == std::string::npos);
    return 0;
}

// The include rules of the source tree, one row each: what an #include line names and the files
// that may name it. A new back end or subsystem that needs a system header adds its file to the
// row here; a row's reason is what the failure message tells the reader.
#pragma once

#include <vector>

struct LayeringRule {
    /// The start of what the #include line names, its bracket or quote included: `<SDL`,
    /// `"game/GameMain.h"`.
    const char* include;
    /// Paths from the top of the tree that may include it; `*` matches any run of characters,
    /// slashes too (`tests/*` is every file under tests/).
    std::vector<const char*> allowed;
    const char* why;
};

// Tests and benchmarks are harnesses: they reach into the game and the system as they need to.
inline const std::vector<LayeringRule>& LayeringRules() {
    static const std::vector<LayeringRule> rules = {
        {"\"game/", {"game/*", "app/*", "tests/*", "bench/*"}, "the engine never includes the game"},
        {"\"game/GameMain.h\"",
         {"game/GameMain.cpp", "game/level/ShotPlayer.cpp", "app/*", "tests/*", "bench/*"},
         "only the programs, the tests, the benchmarks and the shot harness build the whole game"},
        {"\"engine/audio/",
         {"engine/*", "game/audio/*", "game/GameMain.cpp", "app/*", "tests/*", "bench/*"},
         "of the game only its sound folder (and the composer) reaches the audio engine"},
        {"\"game/ads/ZELQADManager.h\"",
         {"game/ads/*", "tests/*", "bench/*"},
         "the game reaches the ad broker through the ZELQADCustom facade"},
        {"<SDL", {"engine/app/SdlPlatform.cpp"}, "SDL lives in its platform back end"},
        {"<AL/", {"engine/audio/OpenAlAudioDevice.cpp"}, "OpenAL lives in its audio device back end"},
        {"\"engine/audio/",
         {"engine/*", "game/audio/*", "tests/*", "bench/*"},
         "the game reaches sound only through its audio folder"},
        {"<emscripten",
         {"engine/*/Web*.cpp", "tests/web/*"},
         "the browser lives in its back ends (engine/app/WebPlatform.cpp, engine/storage/WebHttp.cpp)"},
        {"<curl/", {"engine/storage/Http.cpp"}, "libcurl lives behind Http"},
        {"<unistd.h>",
         {"game/level/ForkedWorkerPool.cpp", "engine/storage/*Lock*.cpp", "tests/*", "bench/*"},
         "POSIX calls live in one back-end file each (the solver's worker pool, the data folder lock)"},
        {"<fcntl.h>",
         {"engine/storage/*Lock*.cpp", "tests/*", "bench/*"},
         "POSIX calls live in one back-end file each (the data folder lock)"},
    };
    return rules;
}

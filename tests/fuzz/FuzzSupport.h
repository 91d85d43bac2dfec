// What the harnesses share: a quiet log, the shipped assets as the asset folder, one headless
// application for readers that build into a scene, and a scratch folder for readers that take
// their file by asset path. Every harness feeds one reader its input and checks only what the
// reader promises; the sanitizers catch the rest.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace Fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// Quiet log and the shipped assets; once per process.
inline void Init() {
    static const bool done = [] {
        Log::SetEnabled(false);
        Resources::SetRoot(PP_FUZZ_ASSETS);
        return true;
    }();
    (void)done;
}

/// The headless application whose scene the readers build into.
inline Application& App() {
    Init();
    static Application app([] {
        AppConfig c;
        c.headless = true;
        return c;
    }());
    return app;
}

/// Writes `text` as the asset `path` (with its extension) into a folder of this process's own
/// and makes that folder the asset root while `read` runs.
template <typename Read>
void WithAsset(const std::string& path, const std::string& text, Read read) {
    Init();
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pp_fuzz_" + std::to_string(::getpid()));
    const std::filesystem::path file = dir / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    Resources::SetRoot(dir.string());
    read();
    Resources::SetRoot(PP_FUZZ_ASSETS);
}

/// A promise of the reader broken: the fuzzer records the input as a crash.
inline void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace Fuzz

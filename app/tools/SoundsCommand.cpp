// sounds OUT_DIR: writes every sound the game makes, and one pass of each music piece, as WAV
// files, to listen to or to measure.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/tools/ToolCommand.h"
#include "game/audio/GameSounds.h"

namespace {

int WriteSounds(const std::string& out) {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec || !std::filesystem::is_directory(out)) {
        std::fprintf(stderr, "%s: not a folder that can be written\n", out.c_str());
        return 1;
    }
    const GameSounds sounds = GameSounds::Make();
    const auto files = sounds.WriteWavFiles(out);
    if (files.empty()) return 1;
    std::printf("%zu sound files written to %s\n", files.size(), out.c_str());
    return 0;
}

ToolCommand sounds{
    "sounds", "Write every sound cue and both music loops as WAV files",
    [](CLI::App& cmd) -> ToolCommand::Run {
        auto out = std::make_shared<std::string>();
        cmd.add_option("OUT_DIR", *out, "Folder for the WAV files (made if missing)")->required();
        return [out] { return WriteSounds(*out); };
    }};

}  // namespace

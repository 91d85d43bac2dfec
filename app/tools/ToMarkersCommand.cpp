// to-markers IN [OUT.json]: the marker file that generates a level file again, so a shipped level
// can be edited as markers and regenerated with from-markers.
#include <cstdio>
#include <memory>

#include "app/tools/ToolCommand.h"
#include "app/tools/ToolSupport.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/LevelData.h"
#include "game/level/LevelMarkerFile.h"
#include "game/progress/GameDataEncryption.h"

namespace {

// Turns a scrambled level file into indented marker JSON, going through LevelData. Unreadable or
// unparsable input gives status 1 and writes no output.
int ToMarkers(const std::string& in, const std::string& out) {
    auto bytes = ToolSupport::ReadFile(in);
    if (!bytes) {
        std::fprintf(stderr, "%s: cannot be read\n", in.c_str());
        return 1;
    }
    LevelData level;
    std::string error;
    // The decrypted text goes straight to the parser, so a file that was never scrambled and a
    // damaged record both end in this message, with the parser's reason in brackets.
    if (!JsonRecord::ParseText(Data::GameDataEncryption::DecryptText(*bytes), level, &error)) {
        std::fprintf(stderr, "%s: not a scrambled level record (%s)\n", in.c_str(), error.c_str());
        return 1;
    }
    const std::string text = LevelMarkerFile::FromLevel(level).dump(2) + "\n";
    // The exit status is the one WriteTextOrStdout answers.
    return ToolSupport::WriteTextOrStdout(out, text);
}

struct Paths {
    std::string in, out;
};

ToolCommand toMarkers{"to-markers", "Write the marker file that generates a level file (stdout without OUT)",
                      [](CLI::App& cmd) -> ToolCommand::Run {
                          auto p = std::make_shared<Paths>();
                          cmd.add_option("IN", p->in, "Level file")->required();
                          // OUT is not required; left out, it stays empty, which WriteTextOrStdout
                          // takes as stdout.
                          cmd.add_option("OUT", p->out, "Marker file to write");
                          return [p] { return ToMarkers(p->in, p->out); };
                      }};

}  // namespace

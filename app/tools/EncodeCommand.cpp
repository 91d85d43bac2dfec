// encode IN.json OUT / decode IN [OUT.json]: the data codec both ways. Only JSON is encoded, and a
// decode that does not give JSON is refused, so a wrong key or a foreign file is caught at once.
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/tools/ToolCommand.h"
#include "app/tools/ToolSupport.h"
#include "engine/storage/JsonRecord.h"
#include "game/progress/GameDataEncryption.h"

using Data::GameDataEncryption;

namespace {

// Returns the exit status, 0 or 1. Both files are named by the caller, and out is not touched
// until the input has been read and parsed.
int Encode(const std::string& in, const std::string& out) {
    auto bytes = ToolSupport::ReadFile(in);
    if (!bytes) {
        std::fprintf(stderr, "%s: cannot be read\n", in.c_str());
        return 1;
    }
    std::string text(bytes->begin(), bytes->end());
    // The parse is only a test: the text is encrypted as it was read, so its spacing and key order
    // survive.
    if (JsonRecord::ParseDocument(text).is_discarded()) {
        std::fprintf(stderr, "%s: not valid JSON\n", in.c_str());
        return 1;
    }
    if (!ToolSupport::WriteFile(out, GameDataEncryption::EncryptText(text))) {
        std::fprintf(stderr, "%s: cannot be written\n", out.c_str());
        return 1;
    }
    return 0;
}

int Decode(const std::string& in, const std::string& out) {
    auto bytes = ToolSupport::ReadFile(in);
    if (!bytes) {
        std::fprintf(stderr, "%s: cannot be read\n", in.c_str());
        return 1;
    }
    // Unlike Encode, this keeps the parsed document, since the output is written from it and not
    // from the decrypted text.
    auto json = JsonRecord::ParseDocument(GameDataEncryption::DecryptText(*bytes));
    if (json.is_discarded()) {
        std::fprintf(stderr, "%s: does not decode to JSON (not a scrambled file, or another key)\n",
                     in.c_str());
        return 1;
    }
    // Indents by two spaces, so encoding and then decoding a file keeps its data but not its
    // layout.
    std::string text = json.dump(2) + "\n";
    return ToolSupport::WriteTextOrStdout(out, text);
}

struct Paths {
    std::string in, out;
};

ToolCommand encode{"encode", "Scramble a JSON file (a level, the star reward table) for packaging",
                   [](CLI::App& cmd) -> ToolCommand::Run {
                       // The options hold references into p and are filled by the parse, after
                       // this lambda has returned. The returned closure shares ownership of p,
                       // which keeps those references valid until the command runs; a local Paths
                       // would dangle.
                       auto p = std::make_shared<Paths>();
                       cmd.add_option("IN", p->in, "JSON file")->required();
                       cmd.add_option("OUT", p->out, "Scrambled file to write")->required();
                       return [p] { return Encode(p->in, p->out); };
                   }};

ToolCommand decode{"decode", "Unscramble a packaged data file to indented JSON (stdout without OUT)",
                   [](CLI::App& cmd) -> ToolCommand::Run {
                       auto p = std::make_shared<Paths>();
                       cmd.add_option("IN", p->in, "Scrambled file")->required();
                       // Not required: without it p->out stays empty, and WriteTextOrStdout
                       // receives that empty path.
                       cmd.add_option("OUT", p->out, "JSON file to write");
                       return [p] { return Decode(p->in, p->out); };
                   }};

}  // namespace

// from-markers MARKERS.json OUT: runs the level generator on a marker file and writes the level
// file. The generator's log and error lines are printed; a record is written even with faults (as
// the generator gives one), and the exit status is then 1.
#include <cstdio>
#include <memory>

#include "app/tools/ToolCommand.h"
#include "app/tools/ToolSupport.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelMarkerFile.h"
#include "game/progress/GameDataEncryption.h"

namespace {

// Status 1 covers two cases: input or output that failed, and a level that was written although
// the generator logged errors. Only the second also prints the summary line.
int FromMarkers(const std::string& in, const std::string& out) {
    auto bytes = ToolSupport::ReadFile(in);
    if (!bytes) {
        std::fprintf(stderr, "%s: cannot be read\n", in.c_str());
        return 1;
    }
    auto doc = JsonRecord::ParseDocument(std::string(bytes->begin(), bytes->end()));
    if (doc.is_discarded()) {
        std::fprintf(stderr, "%s: not valid JSON\n", in.c_str());
        return 1;
    }
    // The generator is built inside an application's scene, so one is made here, headless and
    // without calling Open or Run. It must stay alive for as long as generator is used.
    AppConfig config;
    config.headless = true;
    Application app(config);
    std::string error;
    LevelGenerator* generator = LevelMarkerFile::Build(doc, app.scene(), &error);
    if (!generator) {
        std::fprintf(stderr, "%s: not a marker file: %s\n", in.c_str(), error.c_str());
        return 1;
    }
    // Has to exist before GenerateData runs, as the error count below is taken from the lines it
    // captured.
    Log::Capture log;
    LevelData level = generator->GenerateData();
    size_t errors = 0;
    // The comparison adds 1 for an error line and 0 for another level.
    for (const auto& line : log.Lines()) errors += line.level == Log::Level::Error;
    const std::string text = nlohmann::json(level).dump();
    if (!ToolSupport::WriteFile(out, Data::GameDataEncryption::EncryptText(text))) {
        std::fprintf(stderr, "%s: cannot be written\n", out.c_str());
        return 1;
    }
    // The temporary string behind c_str() lives until the whole printf call ends, so the pointer
    // is valid there. With 2 errors the line ends in ", 2 error(s)", with none in nothing.
    std::printf("%s: level %d, %zu goal ball(s), goal type %s%s\n", out.c_str(), level.id,
                level.GetBillardSequence().size(), GoalTypeName(level.goalType),
                errors ? (", " + std::to_string(errors) + " error(s)").c_str() : "");
    return errors ? 1 : 0;
}

struct Paths {
    std::string in, out;
};

ToolCommand fromMarkers{"from-markers", "Generate a level file from a marker file",
                        [](CLI::App& cmd) -> ToolCommand::Run {
                            // Shared with the returned closure, because the parse writes through
                            // references to p after this lambda has ended.
                            auto p = std::make_shared<Paths>();
                            cmd.add_option("MARKERS", p->in, "Marker file (JSON)")->required();
                            cmd.add_option("OUT", p->out, "Level file to write")->required();
                            return [p] { return FromMarkers(p->in, p->out); };
                        }};

}  // namespace

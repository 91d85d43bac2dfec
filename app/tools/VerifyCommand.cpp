// verify [--from A] [--to B] [--workers W] [--report FILE]: validates every packaged level and
// solves it; writes a report per level (table, goal type, difficulty, cues granted and needed,
// smallest tolerance). Exit status 1 when a level is refused or cannot be won within its cues.
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/tools/PackRules.h"
#include "app/tools/ToolCommand.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelData.h"
#include "game/level/LevelSolver.h"
#include "game/level/LevelValidator.h"
#include "game/progress/GameDataEncryption.h"

namespace {
struct VerifyOptions {
    int from = 1;
    int to = 0;
    int workers = 0;
    std::string report;
};

const char* Difficulty(LevelType t) {
    return t == LevelType::VeryHard ? "VeryHard" : t == LevelType::Hard ? "Hard" : "Normal";
}

int Verify(const VerifyOptions& o) {
    Log::SetEnabled(false);
    std::string table =
        "| level | table | goal | difficulty | cues granted | cues needed | aim tolerance (deg) | power "
        "tolerance |\n"
        "|---|---|---|---|---|---|---|---|\n";
    int faults = 0, checked = 0, noLine = 0;
    for (int id = o.from; o.to <= 0 || id <= o.to; ++id) {
        auto bytes = Resources::LoadBytes("Level/level_" + std::to_string(id));
        if (!bytes) {
            if (o.to > 0) {
                std::printf("level %d: missing\n", id);
                ++faults;
                continue;
            }
            break;
        }
        ++checked;
        LevelData data;
        std::string error;
        bool parsed = JsonRecord::ParseText(Data::GameDataEncryption::DecryptText(*bytes), data, &error);
        std::vector<LevelValidator::Fault> found;
        {
            AppConfig c;
            c.headless = true;
            Application app(c);
            app.Open();
            LevelValidator validator;
            found = validator.CheckFile(*bytes);
        }
        if (!parsed || !found.empty()) {
            for (const auto& f : found) std::printf("level %d: %s %s\n", id, f.ball.c_str(), f.text.c_str());
            if (!parsed) std::printf("level %d: %s\n", id, error.c_str());
            ++faults;
            continue;
        }
        LevelSolver::Options so;
        so.workers = o.workers;
        LevelSolver::Result r;
        if (!LevelSolver::Solve(id, so, r, error)) {
            std::printf("level %d: %s\n", id, error.c_str());
            ++faults;
            continue;
        }
        if (!r.won) {
            std::printf("level %d: not won within %d cues\n", id, r.cueBudget);
            ++faults;
        } else if (id > PackRules::HandMadeLevels &&
                   (r.minAimTolerance() < PackRules::AimBound(data.levelType) ||
                    r.minPowerTolerance() < PackRules::PowerBound(data.levelType))) {
            std::printf("level %d: winning shots leave too little room (aim %.1f deg, power %.2f)\n", id,
                        r.minAimTolerance(), r.minPowerTolerance());
            ++faults;
        }
        if (!PackRules::OpensWithAimLine(data)) {
            std::printf("level %d: the opening aim shows no guide line\n", id);
            ++noLine;
            ++faults;
        }
        char line[256];
        std::snprintf(line, sizeof line, "| %d | %d | %s | %s | %d | %s | %.1f | %.2f |\n", id, data.tableId,
                      GoalTypeName(data.goalType), Difficulty(data.levelType), r.cueBudget,
                      r.won ? std::to_string(r.cuesUsed).c_str() : "not won", r.minAimTolerance(),
                      r.minPowerTolerance());
        table += line;
        std::printf("%s", line);
        std::fflush(stdout);
    }
    if (!o.report.empty()) {
        std::ofstream out(o.report);
        out << "# Level pack report\n\nEvery packaged level, validated and solved by `pocketpuzzle-levels "
               "verify` "
               "(no props, the default cue). Tolerances are the smallest over the winning shots, either "
               "side.\n\n"
            << table << "\n"
            << checked << " levels, " << faults << " faulty, " << noLine << " opening with no guide line.\n";
    }
    std::printf("%d levels checked, %d faulty\n", checked, faults);
    return faults == 0 && checked > 0 ? 0 : 1;
}

ToolCommand verify{"verify", "Validate and solve every packaged level; optionally write the report",
                   [](CLI::App& cmd) -> ToolCommand::Run {
                       auto o = std::make_shared<VerifyOptions>();
                       cmd.add_option("--from", o->from, "First level");
                       cmd.add_option("--to", o->to, "Last level (default: up to the first missing one)");
                       cmd.add_option("--workers", o->workers,
                                      "Parallel workers of the solver (default: every core)");
                       cmd.add_option("--report", o->report, "Write the Markdown report here");
                       return [o] { return Verify(*o); };
                   }};
}  // namespace

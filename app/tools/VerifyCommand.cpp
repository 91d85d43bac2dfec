// verify [--from A] [--to B] [--workers W] [--runs K] [--report FILE]: validates every packaged
// level and solves it; writes a report per level (table, goal type, difficulty, cues granted and
// needed, smallest tolerance, the winning shots' kinds, whether straight pots and cuts alone win
// it) and, with --runs, its win rate over K runs of the player model, with the difficulty curve per
// tour (a PNG per tour beside the report) and the mix of shot kinds. Exit status 1 when a level is
// refused or cannot be won within its cues.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/tools/CurvePicture.h"
#include "app/tools/PackCurve.h"
#include "app/tools/PackRules.h"
#include "app/tools/ToolCommand.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelData.h"
#include "game/level/LevelPlaytest.h"
#include "game/level/LevelSolver.h"
#include "game/level/LevelValidator.h"
#include "game/level/ShotTags.h"
#include "game/progress/GameDataEncryption.h"

namespace {
struct VerifyOptions {
    int from = 1;
    int to = 0;
    int workers = 0;
    int runs = 0;
    uint32_t playtestSeed = 1;
    std::string report;
};

constexpr int LevelsPerTour = 20;

std::string TagList(const LevelSolver::Result& r) {
    std::string s;
    for (const auto& shot : r.shots) s += (s.empty() ? "" : ", ") + ShotTags::Names(shot.tags);
    return s;
}

const char* Difficulty(LevelType t) {
    return t == LevelType::VeryHard ? "VeryHard" : t == LevelType::Hard ? "Hard" : "Normal";
}

int Verify(const VerifyOptions& o) {
    Log::SetEnabled(false);
    std::string table =
        "| level | table | goal | difficulty | cues granted | cues needed | aim tolerance (deg) | power "
        "tolerance | win rate | 95 % interval | pots and cuts alone | shots |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::vector<PackCurve::Level> curve;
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
        PackCurve::Level entry;
        entry.id = id;
        entry.type = data.levelType;
        if (r.won)
            for (const auto& shot : r.shots) entry.tags.push_back(shot.tags);
        // The solver limited to straight pots and cuts: does it win within the cues?
        LevelSolver::Options pots = so;
        pots.straightOnly = true;
        pots.tolerance = false;
        LevelSolver::Result potsResult;
        entry.potsAndCutsWin = LevelSolver::Solve(id, pots, potsResult, error) && potsResult.won;
        std::string rate = "-", interval = "-";
        if (o.runs > 0) {
            LevelPlaytest::Options po;
            po.runs = o.runs;
            po.seed = o.playtestSeed;
            po.workers = o.workers;
            LevelPlaytest::Result pr;
            if (LevelPlaytest::Run(id, po, pr, error)) {
                entry.measured = true;
                entry.rate = pr.rate();
                LevelPlaytest::Interval(pr.wins, pr.runs, entry.low, entry.high);
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.0f %%", 100 * entry.rate);
                rate = buf;
                std::snprintf(buf, sizeof buf, "%.0f-%.0f %%", 100 * entry.low, 100 * entry.high);
                interval = buf;
            }
        }
        curve.push_back(entry);
        char line[1024];
        std::snprintf(line, sizeof line,
                      "| %d | %d | %s | %s | %d | %s | %.1f | %.2f | %s | %s | %s | %s |\n", id, data.tableId,
                      GoalTypeName(data.goalType), Difficulty(data.levelType), r.cueBudget,
                      r.won ? std::to_string(r.cuesUsed).c_str() : "not won", r.minAimTolerance(),
                      r.minPowerTolerance(), rate.c_str(), interval.c_str(),
                      entry.potsAndCutsWin ? "won" : "not won", TagList(r).c_str());
        table += line;
        std::printf("%s", line);
        std::fflush(stdout);
    }
    const std::vector<PackCurve::Tour> tours = PackCurve::Summarise(curve, LevelsPerTour);
    if (!o.report.empty() && o.runs > 0) {
        const std::filesystem::path dir = std::filesystem::path(o.report).parent_path() / "curve";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        for (const PackCurve::Tour& t : tours) {
            std::vector<PackCurve::Level> in;
            for (const auto& l : curve)
                if (PackCurve::TourOf(l.id, LevelsPerTour) == t.tour) in.push_back(l);
            const std::string path = (dir / ("tour_" + std::to_string(t.tour) + ".png")).string();
            if (!CurvePicture::Draw(path, in, t.median)) {
                std::printf("%s: cannot be written\n", path.c_str());
                ++faults;
            }
        }
    }
    if (!o.report.empty()) {
        std::ofstream out(o.report);
        out << "# Level pack report\n\nEvery packaged level, validated and solved by `pocketpuzzle-levels "
               "verify` "
               "(no props, the default cue). Tolerances are the smallest over the winning shots, either "
               "side.\n\n"
            << table << "\n"
            << checked << " levels, " << faults << " faulty, " << noLine
            << " opening with no guide line.\n\n";
        if (o.runs > 0)
            out << PackCurve::CurveMarkdown(tours, "curve") << "\nWin rates over " << o.runs
                << " runs per level, player seed " << o.playtestSeed << ".\n\n";
        out << PackCurve::MixMarkdown(tours);
    }
    std::printf("%d levels checked, %d faulty\n", checked, faults);
    return faults == 0 && checked > 0 ? 0 : 1;
}

ToolCommand verify{
    "verify", "Validate and solve every packaged level; optionally write the report",
    [](CLI::App& cmd) -> ToolCommand::Run {
        auto o = std::make_shared<VerifyOptions>();
        cmd.add_option("--from", o->from, "First level");
        cmd.add_option("--to", o->to, "Last level (default: up to the first missing one)");
        cmd.add_option("--workers", o->workers, "Parallel workers of the solver (default: every core)");
        cmd.add_option("--report", o->report, "Write the Markdown report here");
        cmd.add_option("--runs", o->runs, "Play each level this many times with the player model");
        cmd.add_option("--playtest-seed", o->playtestSeed, "Seed of the player model's errors");
        return [o] { return Verify(*o); };
    }};
}  // namespace

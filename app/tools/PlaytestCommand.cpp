// playtest --level N | --file F --runs K [--seed S] [--workers W] [--json]: plays level N K times as a person
// would (LevelPlaytest: aim, power and hit point each off by a normal error, a new plan after every
// shot) and reports the win rate with its 95 % interval.
#include <cstdio>
#include <memory>

#include "app/tools/ToolCommand.h"
#include "app/tools/ToolSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/LevelData.h"
#include "game/level/LevelPlaytest.h"
#include "game/progress/GameDataEncryption.h"

namespace {
// The command line writes straight into these fields, so a model setting that is not given keeps
// the default from LevelPlaytest::Options. Level 0 means no level was named.
struct PlaytestOptions {
    int level = 0;
    std::string file;
    LevelPlaytest::Options model;
    bool json = false;
};

// Each way of failing leaves `ran` false with the reason in `error`, so one check below covers
// them all and returns 2. When a file is given, the level number is not looked at.
int Playtest(const PlaytestOptions& o) {
    LevelPlaytest::Result r;
    std::string error;
    bool ran = false;
    if (o.file.empty() && o.level <= 0) {
        error = "--level or --file is required";
    } else if (o.file.empty()) {
        ran = LevelPlaytest::Run(o.level, o.model, r, error);
    } else {
        LevelData data;
        auto bytes = ToolSupport::ReadFile(o.file);
        if (!bytes)
            error = o.file + " cannot be read";
        else if (JsonRecord::ParseText(Data::GameDataEncryption::DecryptText(*bytes), data, &error))
            ran = LevelPlaytest::Run(data, o.model, r, error);
    }
    if (!ran) {
        std::fprintf(stderr, "playtest: %s\n", error.c_str());
        return 2;
    }
    // Returns before the summary line, so standard output holds just the JSON object.
    if (o.json) {
        std::printf("%s\n", r.ToJson().dump().c_str());
        return 0;
    }
    double low = 0, high = 1;
    // Fills low and high as fractions, which are scaled to percent when printed.
    LevelPlaytest::Interval(r.wins, r.runs, low, high);
    std::printf("level %d: won %d of %d runs with %d cues: %.1f %% (95 %% interval %.1f-%.1f %%), %.1f s\n",
                r.level, r.wins, r.runs, r.cueBudget, 100.0 * r.rate(), 100.0 * low, 100.0 * high, r.seconds);
    return 0;
}

ToolCommand playtest{
    "playtest", "Play a level many times as a person would and report the win rate",
    [](CLI::App& cmd) -> ToolCommand::Run {
        // Parsing fills the options after this lambda has returned, so the returned closure shares
        // ownership to keep them alive until the run.
        auto o = std::make_shared<PlaytestOptions>();
        // Kept so that --file can exclude it: giving both is a parse error, while giving neither
        // is caught in Playtest.
        auto* level = cmd.add_option("--level", o->level, "Level number");
        cmd.add_option("--file", o->file, "A level file that is not packaged (the generator's output)")
            ->excludes(level);
        cmd.add_option("--runs", o->model.runs, "Attempts to play")->required()->check(CLI::Range(1, 100000));
        cmd.add_option("--seed", o->model.seed, "Seed of the player's errors");
        cmd.add_option("--workers", o->model.workers, "Parallel workers (default: every core)");
        cmd.add_option("--aim-sigma", o->model.aimSigma, "Aim error, degrees");
        cmd.add_option("--power-sigma", o->model.powerSigma, "Power error");
        cmd.add_option("--point-sigma", o->model.pointSigma, "Hit point error");
        cmd.add_flag("--json", o->json, "Print one JSON object");
        return [o] { return Playtest(*o); };
    }};
}  // namespace

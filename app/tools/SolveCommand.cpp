// solve --level N [--seed S] [--time-limit SEC] [--shot-limit K] [--straight-only] [--workers W]
// [--json]: plays level N headless as a strong player would, with no props and the default cue,
// and reports whether it won within the level's cues, the shots (in the --shots file format) and
// each shot's tolerance.
#include <cstdio>
#include <memory>

#include "app/tools/ToolCommand.h"
#include "engine/core/Log.h"
#include "game/level/LevelSolver.h"

namespace {
struct SolveOptions {
    int level = 0;
    LevelSolver::Options solver;
    bool json = false;
};

int Run(SolveOptions o) {
    if (o.solver.straightOnly) o.solver.tolerance = false;
    LevelSolver::Result result;
    std::string error;
    if (!LevelSolver::Solve(o.level, o.solver, result, error)) {
        std::fprintf(stderr, "solve: %s\n", error.c_str());
        return 2;
    }
    if (o.json) {
        std::printf("%s\n", result.ToJson().dump().c_str());
    } else {
        std::printf("level %d: %s in %d of %d cues (%ld shots simulated, %.1f s)\n", result.level,
                    result.won ? "won" : "not won", result.cuesUsed, result.cueBudget, result.simulated,
                    result.seconds);
        for (size_t i = 0; i < result.shots.size(); ++i) {
            const auto& s = result.shots[i];
            std::printf(
                "shot %zu: aim %.2f power %.3f point (%.2f, %.2f); aim -%.1f/+%.1f deg, power -%.2f/+%.2f\n",
                i + 1, s.aim, s.power, s.point.x, s.point.y, s.aimLeft, s.aimRight, s.powerDown, s.powerUp);
        }
        std::printf("shots: %s\n", result.ShotsJson().dump().c_str());
    }
    return result.won ? 0 : 1;
}

ToolCommand solve{"solve", "Play a level as a strong player and report the winning shots",
                  [](CLI::App& cmd) -> ToolCommand::Run {
                      auto o = std::make_shared<SolveOptions>();
                      cmd.add_option("--level", o->level, "Level number")->required();
                      cmd.add_option("--seed", o->solver.seed, "Seed of the game's random sources");
                      cmd.add_option("--time-limit", o->solver.timeLimit, "Seconds for the search");
                      cmd.add_option("--shot-limit", o->solver.shotLimit,
                                     "Shots the search may simulate (default: no limit)");
                      cmd.add_flag("--straight-only", o->solver.straightOnly,
                                   "Straight pots and cuts only, no tolerance measured");
                      cmd.add_option("--workers", o->solver.workers,
                                     "Parallel workers (default: every core)");
                      cmd.add_flag("--json", o->json, "Print one JSON object");
                      return [o] { return Run(*o); };
                  }};
}  // namespace

// generate --tour T --count N --seed S [--first ID] [--settings FILE] OUT_DIR: makes levels for a
// tour from the pack settings (tables, goal types, ball counts, designated pockets, later groups,
// difficulty mix, the win rate the tour's Normal levels aim at). Each place in the tour has a plan
// (TourPlan): its difficulty, the win rate it aims at, whether straight pots and cuts must not win
// it, and for the first place the tour's opener, an easy level of the tour's new thing. Every
// candidate is laid out legally, solved, kept only when its winning shots leave a person room to
// play them, play-tested by the player model with cues to spare, and given the budget whose win
// rate is nearest the plan's; it is kept when that rate is near enough, a second play-test with
// other errors agrees where the tour asks for one, and it replays on its budget. Each level has its own
// random sequence from the seed and its id, so a level comes out the same whichever batch makes it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "app/tools/PackRules.h"
#include "app/tools/ToolCommand.h"
#include "app/tools/ToolSupport.h"
#include "app/tools/TourPlan.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/GameRandom.h"
#include "game/level/LevelData.h"
#include "game/level/LevelPlaytest.h"
#include "game/level/LevelSolver.h"
#include "game/level/LevelValidator.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/GameDataEncryption.h"

namespace {

struct GenerateOptions {
    int tour = 0;
    int count = 20;
    unsigned seed = 0;
    int first = 0;
    std::string settings = "app/tools/data/pack.json";
    std::string out;
    int workers = 0;
    /// Solved candidates passed over unsolved: an earlier run found them wanting.
    int skip = 0;
};

using PackRules::AimBound;
using PackRules::PowerBound;
using TourPlan::PackSettings;
using TourPlan::Slot;
using TourPlan::TourSettings;

// Turns the cue ball's opening aim onto a ball whose guide line shows at the first frame: the
// first goal ball when it does, else the next ball of the layout that does. False when none does.
bool AimWithALine(LevelData& d) {
    std::vector<glm::vec3> balls;
    for (const auto& g : d.goalGroupDatas)
        for (const auto& b : g.initDatas) balls.push_back(b.Position());
    for (const auto& g : d.obstacleGroupDatas)
        for (const auto& b : g.initDatas) balls.push_back(b.Position());
    const glm::vec3 cue = d.cueBillardData->Position();
    for (const glm::vec3& at : balls) {
        glm::vec3 facing = at - cue;
        facing.y = 0.0f;
        if (glm::length(facing) < 1e-4f) continue;
        facing = glm::normalize(facing);
        d.cueBillardData->targetArray = {facing.x, 0.0f, facing.z};
        if (PackRules::OpensWithAimLine(d)) return true;
    }
    return false;
}

BillardInitData Ball(int number, glm::vec3 p, glm::vec3 facing = {0, 0, 1}) {
    BillardInitData b;
    b.number = number;
    b.positionArray = {p.x, 0.0f, p.z};
    b.targetArray = {facing.x, 0.0f, facing.z};
    return b;
}

// One candidate layout; the validator decides whether it is legal.
LevelData Candidate(const TourSettings& s, const Slot& slot, int id, std::mt19937& rng) {
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    LevelData d;
    d.id = id;
    d.tableId = s.tables[static_cast<size_t>(pick(0, int(s.tables.size()) - 1))];
    d.tableSkin = s.tour;
    d.goalType = s.goalTypes[static_cast<size_t>(pick(0, int(s.goalTypes.size()) - 1))];
    d.levelType = slot.type;
    d.firstGoalPocketId = -1;
    if (uni(0, 1) < s.pocketChance) d.firstGoalPocketId = -2;  // chosen once the table is known
    std::vector<glm::vec3> placed;
    auto spot = [&](float zMin, float zMax) {
        for (int tries = 0; tries < 200; ++tries) {
            glm::vec3 p(uni(-0.42f, 0.42f), 0.0f, uni(zMin, zMax));
            bool clear = std::all_of(placed.begin(), placed.end(), [&](const glm::vec3& q) {
                return glm::length(p - q) > 2.6f * ZELQ::GamePhysics::R();
            });
            if (clear) {
                placed.push_back(p);
                return p;
            }
        }
        glm::vec3 p(uni(-0.42f, 0.42f), 0.0f, uni(zMin, zMax));
        placed.push_back(p);
        return p;
    };
    glm::vec3 cue = spot(-0.75f, -0.2f);
    int goals = pick(s.goalsMin, s.goalsMax);
    int obstacles = pick(s.obstaclesMin, s.obstaclesMax);
    std::vector<int> numbers = {1, 2, 3, 4, 5, 6, 7};
    std::shuffle(numbers.begin(), numbers.end(), rng);
    bool later = goals >= 2 && uni(0, 1) < s.laterGroupChance;
    BillardGroupData first, second;
    int targetNumber = numbers[0];
    for (int i = 0; i < goals; ++i) {
        int n = d.goalType == GoalType::Target ? targetNumber : numbers[static_cast<size_t>(i)];
        BillardInitData b = Ball(n, spot(-0.1f, 0.78f));
        (later && i == goals - 1 ? second : first).initDatas.push_back(b);
    }
    d.goalGroupDatas.push_back(first);
    if (later) {
        second.dependNumber = 1;
        d.goalGroupDatas.push_back(second);
    }
    // Where straight pots and cuts must not win, an obstacle stands between the cue ball and each
    // of the first goal balls: the opening shot is a kick, a bank off a ball or a combination.
    std::vector<glm::vec3> blockers;
    if (slot.needMore) {
        const float R = ZELQ::GamePhysics::R();
        for (const auto& g : first.initDatas) {
            if (blockers.size() >= 2) break;
            const glm::vec3 to = g.Position() - cue;
            const float len = glm::length(to);
            if (len < 8.0f * R) continue;
            const glm::vec3 across(-to.z / len, 0.0f, to.x / len);
            const glm::vec3 p = cue + to * uni(0.4f, 0.65f) + across * uni(-0.6f * R, 0.6f * R);
            bool clear = std::all_of(placed.begin(), placed.end(),
                                     [&](const glm::vec3& q) { return glm::length(p - q) > 2.6f * R; });
            if (!clear) continue;
            placed.push_back(p);
            blockers.push_back(p);
        }
        obstacles = std::max(obstacles, static_cast<int>(blockers.size()));
    }
    if (obstacles > 0) {
        BillardGroupData obs;
        std::vector<int> obsNumbers = {8, 9, 10, 11, 12, 13, 14, 15};
        std::shuffle(obsNumbers.begin(), obsNumbers.end(), rng);
        for (int i = 0; i < obstacles; ++i) {
            const glm::vec3 at = size_t(i) < blockers.size() ? blockers[size_t(i)] : spot(-0.6f, 0.8f);
            obs.initDatas.push_back(Ball(obsNumbers[static_cast<size_t>(i)], at));
        }
        d.obstacleGroupDatas.push_back(obs);
    }
    glm::vec3 firstGoal = first.initDatas.front().Position();
    glm::vec3 facing = glm::normalize(firstGoal - cue);
    d.cueBillardData = Ball(0, cue, facing);
    d.cueNumber = 8;
    return d;
}

const char* Difficulty(LevelType t) {
    return t == LevelType::Normal ? "Normal" : t == LevelType::Hard ? "Hard" : "VeryHard";
}

// Why candidates were turned down, for the designer's eye.
struct Refusals {
    int layout = 0, line = 0, unsolved = 0, room = 0, pots = 0, rate = 0, confirm = 0, replay = 0;
    std::string Text() const {
        return "layout " + std::to_string(layout) + ", no line " + std::to_string(line) + ", not won " +
               std::to_string(unsolved) + ", little room " + std::to_string(room) + ", won by pots " +
               std::to_string(pots) + ", rate " + std::to_string(rate) +
               (confirm ? ", not confirmed " + std::to_string(confirm) : "") + ", replay " +
               std::to_string(replay);
    }
};

// Solves, play-tests and budgets one candidate for `slot`; false when it does not fit the plan.
bool Fit(LevelData& d, const Slot& slot, const TourSettings& s, const PackSettings& pack,
         const GenerateOptions& o, LevelSolver::Result& r, LevelPlaytest::Result& played, int& budget,
         double& confirmed, Refusals& no) {
    std::string error;
    LevelSolver::Options so;
    // The game's draws steer a solve (a level solved on another seed can leave other shots and
    // other room), so the solver plays on the verifier's seed: the room found here is the room
    // the verifier finds.
    so.seed = GameRandom::DefaultSeed;
    so.workers = o.workers;
    so.timeLimit = 1e9;
    so.shotLimit = pack.solverShots;
    if (!LevelSolver::Solve(d, so, r, error) || !r.won) return ++no.unsolved, false;
    if (r.minAimTolerance() < AimBound(d.levelType) || r.minPowerTolerance() < PowerBound(d.levelType))
        return ++no.room, false;
    const int most = r.cuesUsed + pack.spareCues;
    d.cueNumber = most;
    // Budgets below the straight pots' own win keep them from winning it.
    int potsWin = most + 1;
    LevelSolver::Options pots = so;
    pots.straightOnly = true;
    pots.tolerance = false;
    if (slot.needMore) {
        LevelSolver::Result pr;
        if (!LevelSolver::Solve(d, pots, pr, error)) return false;
        if (pr.won) potsWin = pr.cuesUsed;
        if (potsWin <= r.cuesUsed) return ++no.pots, false;
    }
    LevelPlaytest::Options po;
    po.seed = o.seed;
    po.runs = s.runs > 0 ? s.runs : pack.runs;
    po.workers = o.workers;
    if (!LevelPlaytest::Run(d, po, played, error)) return false;
    budget = 0;
    float nearest = 2.0f;
    for (int b = r.cuesUsed; b <= most && b < potsWin; ++b) {
        const float rate = float(played.WinsWithin(b)) / float(std::max(1, played.runs));
        if (std::fabs(rate - slot.target) < nearest) nearest = std::fabs(rate - slot.target), budget = b;
    }
    if (budget == 0) return ++no.rate, false;
    const float rate = float(played.WinsWithin(budget)) / float(std::max(1, played.runs));
    if (nearest > pack.band || rate < slot.lowest) return ++no.rate, false;
    d.cueNumber = budget;
    if (slot.needMore) {
        LevelSolver::Result pr;
        if (!LevelSolver::Solve(d, pots, pr, error) || pr.won) return ++no.pots, false;
    }
    confirmed = -1.0;
    if (slot.confirmRuns > 0) {
        // Other errors than the choice's, on the budget as packaged.
        LevelPlaytest::Options co = po;
        co.seed = o.seed + 1;
        co.runs = slot.confirmRuns;
        LevelPlaytest::Result check;
        if (!LevelPlaytest::Run(d, co, check, error)) return false;
        confirmed = check.rate();
        if (confirmed < slot.lowest || std::fabs(confirmed - slot.target) > pack.band)
            return ++no.confirm, false;
    }
    if (!LevelSolver::Replays(d.id, &d, r.shots, so.seed)) return ++no.replay, false;
    return true;
}

int Generate(const GenerateOptions& o) {
    TourSettings s;
    PackSettings pack;
    std::string error;
    if (!TourPlan::Read(o.settings, o.tour, s, pack, error)) {
        std::fprintf(stderr, "generate: %s\n", error.c_str());
        return 2;
    }
    const int levelsPerTour = pack.levelsPerTour;
    const std::vector<Slot> plan = TourPlan::Plan(s, pack);
    const int first = o.first > 0 ? o.first : (o.tour - 1) * levelsPerTour + 1;
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    for (int id = first; id < first + o.count; ++id) {
        const Slot& slot = plan[static_cast<size_t>((id - 1) % levelsPerTour)];
        const TourSettings& use = slot.opener ? s.opener() : s;
        std::mt19937 rng(o.seed * 7919u + static_cast<unsigned>(id) * 104729u +
                         static_cast<unsigned>(o.tour));
        bool kept = false;
        Refusals no;
        // Layouts the validator or the guide line turn down are cheap; the attempts count the
        // candidates that are solved.
        int attempt = 0;
        for (int layouts = 0; layouts < 10 * pack.attempts && attempt < pack.attempts && !kept; ++layouts) {
            LevelData d = Candidate(use, slot, id, rng);
            if (d.firstGoalPocketId == -2) {
                // A designated pocket: one the first goal ball can reach.
                d.firstGoalPocketId = std::uniform_int_distribution<int>(0, d.tableId == 1 ? 5 : 3)(rng);
            }
            {
                AppConfig c;
                c.headless = true;
                Application app(c);
                app.Open();
                LevelValidator validator;
                if (!validator.Check(d).empty()) {
                    ++no.layout;
                    continue;
                }
            }
            if (!AimWithALine(d)) {
                ++no.line;
                continue;
            }
            ++attempt;
            if (attempt <= o.skip) continue;
            LevelSolver::Result r;
            LevelPlaytest::Result played;
            int budget = 0;
            double confirmed = -1.0;
            if (!Fit(d, slot, use, pack, o, r, played, budget, confirmed, no)) continue;
            nlohmann::json j = d;
            std::string path = o.out + "/level_" + std::to_string(id);
            if (!ToolSupport::WriteFile(path, Data::GameDataEncryption::EncryptText(j.dump()))) {
                std::fprintf(stderr, "generate: %s cannot be written\n", path.c_str());
                return 1;
            }
            std::printf(
                "level %d: table %d, %s, %s, %d cues (solver %d), aim tolerance %.1f, win rate %.0f %% "
                "(aimed at %.0f %%)%s%s, attempt %d (%s)\n",
                id, d.tableId, GoalTypeName(d.goalType), Difficulty(d.levelType), d.cueNumber, r.cuesUsed,
                r.minAimTolerance(), 100.0 * played.WinsWithin(budget) / std::max(1, played.runs),
                100.0 * slot.target,
                confirmed >= 0
                    ? (", " + std::to_string(std::lround(100 * confirmed)) + " % on a second play-test")
                          .c_str()
                    : "",
                slot.needMore ? ", not won by pots and cuts alone" : "", attempt, no.Text().c_str());
            std::fflush(stdout);
            kept = true;
        }
        if (!kept) {
            std::fprintf(stderr, "generate: no playable layout found for level %d (%s)\n", id,
                         no.Text().c_str());
            return 1;
        }
    }
    return 0;
}

ToolCommand generate{
    "generate", "Make solved levels for a tour from the pack settings",
    [](CLI::App& cmd) -> ToolCommand::Run {
        auto o = std::make_shared<GenerateOptions>();
        cmd.add_option("--tour", o->tour, "Tour number")->required();
        cmd.add_option("--count", o->count, "Levels to make");
        cmd.add_option("--seed", o->seed, "Seed of the layouts and the play-tests")->required();
        cmd.add_option("--first", o->first, "Id of the first level (default: the tour's first)");
        cmd.add_option("--settings", o->settings, "Pack settings file");
        cmd.add_option("--workers", o->workers, "Parallel workers of the solver (default: every core)");
        cmd.add_option("--skip", o->skip,
                       "Pass over this many candidates unsolved (an earlier run turned them down): the same "
                       "levels, sooner");
        cmd.add_option("OUT_DIR", o->out, "Folder for the level files")->required();
        return [o] {
            Log::SetEnabled(false);
            return Generate(*o);
        };
    }};

}  // namespace

// generate --tour T --count N --seed S [--first ID] [--settings FILE] OUT_DIR: makes levels for a
// tour from the pack settings (tables, goal types, ball counts, designated pockets, later groups,
// difficulty mix). Every candidate is laid out legally, solved, given its cue budget from the
// solver's cues (Normal +2, Hard +1, VeryHard exactly), replayed on its final budget and kept only
// when its winning shots leave a person room to play them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "app/tools/PackRules.h"
#include "app/tools/ToolCommand.h"
#include "app/tools/ToolSupport.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/LevelData.h"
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
};

struct TourSettings {
    int tour = 0;
    std::vector<int> tables;
    std::vector<GoalType> goalTypes;
    int goalsMin = 1, goalsMax = 1, obstaclesMin = 0, obstaclesMax = 0;
    float pocketChance = 0, laterGroupChance = 0, hard = 0, veryHard = 0;
};

using PackRules::AimBound;
using PackRules::PowerBound;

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

bool ReadSettings(const std::string& file, int tour, TourSettings& out, int& levelsPerTour,
                  std::string& error) {
    auto text = ToolSupport::ReadFile(file);
    if (!text) return error = file + " cannot be read", false;
    auto doc = JsonRecord::ParseDocument(std::string(text->begin(), text->end()));
    if (!doc.is_object() || !doc.contains("tours"))
        return error = file + " is not a pack settings file", false;
    levelsPerTour = doc.value("levelsPerTour", 20);
    for (const auto& t : doc["tours"]) {
        if (t.value("tour", 0) != tour) continue;
        out.tour = tour;
        out.tables = t.value("tables", std::vector<int>{1});
        for (const auto& g : t.value("goalTypes", std::vector<std::string>{"Normal"}))
            out.goalTypes.push_back(g == "Target"         ? GoalType::Target
                                    : g == "Sequentially" ? GoalType::Sequentially
                                                          : GoalType::Normal);
        auto goals = t.value("goals", std::vector<int>{1, 1});
        auto obstacles = t.value("obstacles", std::vector<int>{0, 0});
        out.goalsMin = goals.at(0), out.goalsMax = goals.at(1);
        out.obstaclesMin = obstacles.at(0), out.obstaclesMax = obstacles.at(1);
        out.pocketChance = t.value("pocketChance", 0.0f);
        out.laterGroupChance = t.value("laterGroupChance", 0.0f);
        out.hard = t.value("hard", 0.0f);
        out.veryHard = t.value("veryHard", 0.0f);
        return true;
    }
    return error = "tour " + std::to_string(tour) + " is not in " + file, false;
}

BillardInitData Ball(int number, glm::vec3 p, glm::vec3 facing = {0, 0, 1}) {
    BillardInitData b;
    b.number = number;
    b.positionArray = {p.x, 0.0f, p.z};
    b.targetArray = {facing.x, 0.0f, facing.z};
    return b;
}

// One candidate layout; the validator decides whether it is legal.
LevelData Candidate(const TourSettings& s, int id, std::mt19937& rng) {
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    LevelData d;
    d.id = id;
    d.tableId = s.tables[static_cast<size_t>(pick(0, int(s.tables.size()) - 1))];
    d.tableSkin = s.tour;
    d.goalType = s.goalTypes[static_cast<size_t>(pick(0, int(s.goalTypes.size()) - 1))];
    float r = uni(0, 1);
    d.levelType = r < s.veryHard            ? LevelType::VeryHard
                  : r < s.veryHard + s.hard ? LevelType::Hard
                                            : LevelType::Normal;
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
    if (obstacles > 0) {
        BillardGroupData obs;
        std::vector<int> obsNumbers = {8, 9, 10, 11, 12, 13, 14, 15};
        std::shuffle(obsNumbers.begin(), obsNumbers.end(), rng);
        for (int i = 0; i < obstacles; ++i)
            obs.initDatas.push_back(Ball(obsNumbers[static_cast<size_t>(i)], spot(-0.6f, 0.8f)));
        d.obstacleGroupDatas.push_back(obs);
    }
    glm::vec3 firstGoal = first.initDatas.front().Position();
    glm::vec3 facing = glm::normalize(firstGoal - cue);
    d.cueBillardData = Ball(0, cue, facing);
    d.cueNumber = 8;
    return d;
}

int Generate(const GenerateOptions& o) {
    TourSettings s;
    int levelsPerTour = 20;
    std::string error;
    if (!ReadSettings(o.settings, o.tour, s, levelsPerTour, error)) {
        std::fprintf(stderr, "generate: %s\n", error.c_str());
        return 2;
    }
    const int first = o.first > 0 ? o.first : (o.tour - 1) * levelsPerTour + 1;
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    std::mt19937 rng(o.seed * 7919u + static_cast<unsigned>(o.tour));
    int made = 0;
    for (int id = first; made < o.count; ++id) {
        bool kept = false;
        for (int attempt = 0; attempt < 150 && !kept; ++attempt) {
            LevelData d = Candidate(s, id, rng);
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
                if (!validator.Check(d).empty()) continue;
            }
            if (!AimWithALine(d)) continue;
            LevelSolver::Options so;
            so.seed = o.seed;
            so.workers = o.workers;
            so.timeLimit = 40.0;
            LevelSolver::Result r;
            if (!LevelSolver::Solve(d, so, r, error) || !r.won) continue;
            if (r.minAimTolerance() < AimBound(d.levelType) ||
                r.minPowerTolerance() < PowerBound(d.levelType))
                continue;
            int extra = d.levelType == LevelType::Normal ? 2 : d.levelType == LevelType::Hard ? 1 : 0;
            d.cueNumber = r.cuesUsed + extra;
            if (!LevelSolver::Replays(d.id, &d, r.shots, o.seed)) continue;
            nlohmann::json j = d;
            std::string path = o.out + "/level_" + std::to_string(id);
            if (!ToolSupport::WriteFile(path, Data::GameDataEncryption::EncryptText(j.dump()))) {
                std::fprintf(stderr, "generate: %s cannot be written\n", path.c_str());
                return 1;
            }
            std::printf("level %d: table %d, %s, %s, %d cues (solver %d), aim tolerance %.1f\n", id,
                        d.tableId, GoalTypeName(d.goalType),
                        d.levelType == LevelType::Normal ? "Normal"
                        : d.levelType == LevelType::Hard ? "Hard"
                                                         : "VeryHard",
                        d.cueNumber, r.cuesUsed, r.minAimTolerance());
            std::fflush(stdout);
            kept = true;
        }
        if (!kept) {
            std::fprintf(stderr, "generate: no playable layout found for level %d\n", id);
            return 1;
        }
        ++made;
    }
    return 0;
}

ToolCommand generate{
    "generate", "Make solved levels for a tour from the pack settings",
    [](CLI::App& cmd) -> ToolCommand::Run {
        auto o = std::make_shared<GenerateOptions>();
        cmd.add_option("--tour", o->tour, "Tour number")->required();
        cmd.add_option("--count", o->count, "Levels to make");
        cmd.add_option("--seed", o->seed, "Seed of the layouts and the solver")->required();
        cmd.add_option("--first", o->first, "Id of the first level (default: the tour's first)");
        cmd.add_option("--settings", o->settings, "Pack settings file");
        cmd.add_option("--workers", o->workers, "Parallel workers of the solver (default: every core)");
        cmd.add_option("OUT_DIR", o->out, "Folder for the level files")->required();
        return [o] {
            Log::SetEnabled(false);
            return Generate(*o);
        };
    }};

}  // namespace

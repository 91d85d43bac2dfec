// verify [--from A] [--to B] [--workers W] [--runs K] [--report FILE]: validates every packaged
// level and solves it; writes a report per level (table, goal type, difficulty, cues granted and
// needed, smallest tolerance, the winning shots' kinds, whether straight pots and cuts alone win
// it) and, with --runs, its win rate over K runs of the player model, with the difficulty curve per
// tour (a PNG per tour beside the report) and the mix of shot kinds. Exit status 1 when a level is
// refused or cannot be won within its cues.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <thread>

#include "app/tools/CurvePicture.h"
#include "app/tools/PackCurve.h"
#include "app/tools/PackRules.h"
#include "app/tools/ToolCommand.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/level/ForkedWorkerPool.h"
#include "game/level/GameRandom.h"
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
    std::string cache;
    bool measuredOnly = false;
    /// Levels verified side by side (0: half the cores).
    int levelsAtOnce = 0;
};

// Play-tests already run, by level file and model settings: a long verify can be split across
// runs (tours verified as they are made) and the last one reuses the others' play-tests.
class PlaytestCache {
public:
    explicit PlaytestCache(std::string path) : path(std::move(path)) {
        if (this->path.empty()) return;
        std::ifstream in(this->path);
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("key") && j.contains("wins") && j.contains("runs"))
                known[j["key"].get<std::string>()] = {j["wins"].get<int>(), j["runs"].get<int>()};
            else if (j.is_object() && j.contains("check") && j.contains("key"))
                checks[j["key"].get<std::string>()] = j["check"];
        }
    }
    static std::string Key(const std::vector<uint8_t>& bytes, const LevelPlaytest::Options& po) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
        char key[160];
        std::snprintf(key, sizeof key, "%016llx/%d/%u/%g/%g/%g", static_cast<unsigned long long>(h), po.runs,
                      po.seed, po.aimSigma, po.powerSigma, po.pointSigma);
        return key;
    }
    bool Find(const std::string& key, int& wins, int& runs) const {
        auto it = known.find(key);
        if (it == known.end()) return false;
        wins = it->second.first, runs = it->second.second;
        return true;
    }
    void Add(const std::string& key, int wins, int runs) {
        known[key] = {wins, runs};
        if (path.empty()) return;
        std::ofstream out(path, std::ios::app);
        out << nlohmann::json{{"key", key}, {"wins", wins}, {"runs", runs}}.dump() << "\n";
    }

    /// A whole level's check (faults, report row, curve entry) for the same file and settings.
    const nlohmann::json* FindCheck(const std::string& key) const {
        auto it = checks.find(key);
        return it == checks.end() ? nullptr : &it->second;
    }
    void AddCheck(const std::string& key, const nlohmann::json& check) {
        checks[key] = check;
        if (path.empty()) return;
        std::ofstream out(path, std::ios::app);
        out << nlohmann::json{{"key", key}, {"check", check}}.dump() << "\n";
    }

private:
    std::string path;
    std::map<std::string, std::pair<int, int>> known;
    std::map<std::string, nlohmann::json> checks;
};

// One level's findings: the fault lines, the report's row and the curve's entry.
struct LevelCheck {
    std::string messages;
    int faults = 0;
    int noLine = 0;
    std::string row;
    /// The row's columns before the win rate and after its interval.
    std::string head, tail;
    PackCurve::Level entry;
};

nlohmann::json ToJson(const LevelCheck& c) {
    const auto& e = c.entry;
    return {{"messages", c.messages},
            {"faults", c.faults},
            {"noLine", c.noLine},
            {"row", c.row},
            {"head", c.head},
            {"tail", c.tail},
            {"id", e.id},
            {"type", static_cast<int>(e.type)},
            {"measured", e.measured},
            {"rate", e.rate},
            {"low", e.low},
            {"high", e.high},
            {"pots", e.potsAndCutsWin},
            {"tags", e.tags}};
}

LevelCheck FromJson(const nlohmann::json& j) {
    LevelCheck c;
    c.messages = j.value("messages", "");
    c.faults = j.value("faults", 0);
    c.noLine = j.value("noLine", 0);
    c.row = j.value("row", "");
    c.head = j.value("head", "");
    c.tail = j.value("tail", "");
    c.entry.id = j.value("id", 0);
    c.entry.type = static_cast<LevelType>(j.value("type", 0));
    c.entry.measured = j.value("measured", false);
    c.entry.rate = j.value("rate", 0.0);
    c.entry.low = j.value("low", 0.0);
    c.entry.high = j.value("high", 1.0);
    c.entry.potsAndCutsWin = j.value("pots", true);
    c.entry.tags = j.value("tags", std::vector<uint32_t>{});
    return c;
}

constexpr int LevelsPerTour = 20;

std::string TagList(const LevelSolver::Result& r) {
    std::string s;
    for (const auto& shot : r.shots) s += (s.empty() ? "" : ", ") + ShotTags::Names(shot.tags);
    return s;
}

const char* Difficulty(LevelType t) {
    return t == LevelType::VeryHard ? "VeryHard" : t == LevelType::Hard ? "Hard" : "Normal";
}

// Validates, solves, tries with straight pots and cuts alone and play-tests one level.
LevelCheck CheckLevel(int id, const std::vector<uint8_t>& bytes, const VerifyOptions& o) {
    LevelCheck c;
    auto say = [&](const char* format, auto... args) {
        char buf[512];
        std::snprintf(buf, sizeof buf, format, args...);
        c.messages += buf;
    };
    LevelData data;
    std::string error;
    bool parsed = JsonRecord::ParseText(Data::GameDataEncryption::DecryptText(bytes), data, &error);
    std::vector<LevelValidator::Fault> found;
    {
        AppConfig config;
        config.headless = true;
        Application app(config);
        app.Open();
        LevelValidator validator;
        found = validator.CheckFile(bytes);
    }
    if (!parsed || !found.empty()) {
        for (const auto& f : found) say("level %d: %s %s\n", id, f.ball.c_str(), f.text.c_str());
        if (!parsed) say("level %d: %s\n", id, error.c_str());
        ++c.faults;
        return c;
    }
    LevelSolver::Options so;
    so.workers = o.workers;
    so.seed = GameRandom::DefaultSeed;
    so.timeLimit = std::numeric_limits<double>::infinity();
    so.shotLimit = PackRules::SolverShots;
    LevelSolver::Result r;
    if (!LevelSolver::Solve(id, so, r, error)) {
        say("level %d: %s\n", id, error.c_str());
        ++c.faults;
        return c;
    }
    if (!r.won) {
        say("level %d: not won within %d cues\n", id, r.cueBudget);
        ++c.faults;
    } else if (id > PackRules::HandMadeLevels &&
               (r.minAimTolerance() < PackRules::AimBound(data.levelType) ||
                r.minPowerTolerance() < PackRules::PowerBound(data.levelType))) {
        say("level %d: winning shots leave too little room (aim %.1f deg, power %.2f)\n", id,
            r.minAimTolerance(), r.minPowerTolerance());
        ++c.faults;
    }
    if (!PackRules::OpensWithAimLine(data)) {
        say("level %d: the opening aim shows no guide line\n", id);
        ++c.noLine;
        ++c.faults;
    }
    PackCurve::Level& entry = c.entry;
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
    char line[1024];
    std::snprintf(line, sizeof line, "| %d | %d | %s | %s | %d | %s | %.1f | %.2f |", id, data.tableId,
                  GoalTypeName(data.goalType), Difficulty(data.levelType), r.cueBudget,
                  r.won ? std::to_string(r.cuesUsed).c_str() : "not won", r.minAimTolerance(),
                  r.minPowerTolerance());
    c.head = line;
    c.tail = std::string(" ") + (entry.potsAndCutsWin ? "won" : "not won") + " | " + TagList(r) + " |\n";
    return c;
}

// A play-test run for the cache to keep.
struct Played {
    bool done = false;
    int wins = 0, runs = 0;
};

// Play-tests the level (or takes the cache's result) and completes its row.
void Measure(LevelCheck& c, int id, const std::vector<uint8_t>& bytes, const VerifyOptions& o,
             const PlaytestCache& cache, Played& played) {
    PackCurve::Level& entry = c.entry;
    std::string rate = "-", interval = "-";
    if (o.runs > 0) {
        LevelPlaytest::Options po;
        po.runs = o.runs;
        po.seed = o.playtestSeed;
        po.workers = o.workers;
        const std::string key = PlaytestCache::Key(bytes, po);
        int wins = 0, runs = 0;
        std::string error;
        if (!cache.Find(key, wins, runs) && !o.measuredOnly) {
            LevelPlaytest::Result pr;
            if (LevelPlaytest::Run(id, po, pr, error)) {
                wins = pr.wins, runs = pr.runs;
                played = {true, wins, runs};
            }
        }
        if (runs > 0) {
            entry.measured = true;
            entry.rate = double(wins) / runs;
            LevelPlaytest::Interval(wins, runs, entry.low, entry.high);
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.0f %%", 100 * entry.rate);
            rate = buf;
            std::snprintf(buf, sizeof buf, "%.0f-%.0f %%", 100 * entry.low, 100 * entry.high);
            interval = buf;
        }
    }
    if (!c.head.empty()) c.row = c.head + " " + rate + " | " + interval + " |" + c.tail;
}

// One packaged level to verify: its file, its cache keys and, once known, its findings.
struct Job {
    int id = 0;
    std::vector<uint8_t> bytes;
    std::string playKey, key, solveKey;
    LevelCheck check;
    bool known = false;
    /// The solver's part of a check made here, for the cache (null when it came from there).
    nlohmann::json solved;
    Played played;
};

// Verifies a level the cache does not know whole; `o.workers` are this level's own.
void Work(Job& job, const VerifyOptions& o, const PlaytestCache& cache) {
    if (const nlohmann::json* solved = cache.FindCheck(job.solveKey)) {
        job.check = FromJson(*solved);
    } else {
        job.check = CheckLevel(job.id, job.bytes, o);
        job.solved = ToJson(job.check);
    }
    Measure(job.check, job.id, job.bytes, o, cache, job.played);
}

std::string Answer(const Job& job) {
    return nlohmann::json{{"check", ToJson(job.check)},
                          {"solved", job.solved},
                          {"played", job.played.done},
                          {"wins", job.played.wins},
                          {"runs", job.played.runs}}
        .dump();
}

bool TakeAnswer(const std::string& text, Job& job) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("check")) return false;
    job.check = FromJson(j["check"]);
    job.solved = j.value("solved", nlohmann::json());
    job.played = {j.value("played", false), j.value("wins", 0), j.value("runs", 0)};
    return true;
}

int Verify(const VerifyOptions& o) {
    Log::SetEnabled(false);
    std::string table =
        "| level | table | goal | difficulty | cues granted | cues needed | aim tolerance (deg) | power "
        "tolerance | win rate | 95 % interval | pots and cuts alone | shots |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::vector<PackCurve::Level> curve;
    PlaytestCache cache(o.cache);
    int faults = 0, checked = 0, noLine = 0;
    // The levels first, in order (a missing one is a job with no file), then the work.
    std::vector<Job> jobs;
    for (int id = o.from; o.to <= 0 || id <= o.to; ++id) {
        Job job;
        job.id = id;
        auto bytes = Resources::LoadBytes("Level/level_" + std::to_string(id));
        if (!bytes) {
            if (o.to <= 0) break;
            jobs.push_back(std::move(job));
            continue;
        }
        job.bytes = std::move(*bytes);
        LevelPlaytest::Options po;
        po.runs = o.runs;
        po.seed = o.playtestSeed;
        // A whole check of this file and model settings, or else the solver's part of one.
        job.playKey = PlaytestCache::Key(job.bytes, po);
        job.key = "check/" + job.playKey;
        job.solveKey = "solve/" + PlaytestCache::Key(job.bytes, {}).substr(0, 16);
        if (const nlohmann::json* known = cache.FindCheck(job.key); known && o.runs > 0) {
            job.check = FromJson(*known);
            job.known = true;
        }
        jobs.push_back(std::move(job));
    }
    std::vector<size_t> todo;
    for (size_t i = 0; i < jobs.size(); ++i)
        if (!jobs[i].bytes.empty() && !jobs[i].known) todo.push_back(i);
    // Levels side by side, each with a share of the cores: one level's solve and play-test leave
    // most of them idle (its last runs and its solver's turns come one at a time). Every level's
    // result is the same whatever its workers, so the report is too.
    const int cores =
        o.workers > 0 ? o.workers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int atOnce = std::max(
        1, std::min<int>(o.levelsAtOnce > 0 ? o.levelsAtOnce : cores / 2, static_cast<int>(todo.size())));
    VerifyOptions each = o;
    each.workers = std::max(1, cores / atOnce);
    if (atOnce == 1) {
        for (size_t i : todo) Work(jobs[i], each, cache);
    } else {
        const auto answers = ForkedWorkerPool::Run(todo.size(), atOnce, [&](size_t k) {
            Job job = jobs[todo[k]];
            Work(job, each, cache);
            return Answer(job);
        });
        // A level whose worker died is verified here.
        for (size_t k = 0; k < todo.size(); ++k)
            if (!answers[k] || !TakeAnswer(*answers[k], jobs[todo[k]])) Work(jobs[todo[k]], each, cache);
    }
    for (Job& job : jobs) {
        if (job.bytes.empty()) {
            std::printf("level %d: missing\n", job.id);
            ++faults;
            continue;
        }
        ++checked;
        if (!job.solved.is_null()) cache.AddCheck(job.solveKey, job.solved);
        if (job.played.done) cache.Add(job.playKey, job.played.wins, job.played.runs);
        const LevelCheck& c = job.check;
        std::printf("%s", c.messages.c_str());
        faults += c.faults;
        noLine += c.noLine;
        if (c.row.empty()) continue;
        curve.push_back(c.entry);
        table += c.row;
        std::printf("%s", c.row.c_str());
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
        cmd.add_option("--workers", o->workers, "Cores to use (default: every core)");
        cmd.add_option("--levels-at-once", o->levelsAtOnce,
                       "Levels verified side by side, sharing the cores (default: half the cores)");
        cmd.add_option("--report", o->report, "Write the Markdown report here");
        cmd.add_option("--runs", o->runs, "Play each level this many times with the player model");
        cmd.add_option("--playtest-seed", o->playtestSeed, "Seed of the player model's errors");
        cmd.add_flag("--measured-only", o->measuredOnly,
                     "Play-test no level: take the cache's win rates and leave the others unmeasured");
        cmd.add_option("--playtest-cache", o->cache,
                       "File of play-tests already run (one JSON line each), read and added to");
        return [o] { return Verify(*o); };
    }};
}  // namespace

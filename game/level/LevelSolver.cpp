/*
 * Searches greedily for a winning run of shots: each turn it reads the board left by the shots
 * chosen so far, plays a list of candidates from there, keeps the one with the best score and
 * never takes a choice back. Search makes the decisions and Attempt plays the games. No live game
 * passes from one turn to the next; the position is rebuilt by replaying the chosen shots with the
 * same seed, so the search relies on such replays coming out alike. Replays checks a finished list
 * of shots through the same Attempt.
 */
#include "game/level/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/level/ForkedWorkerPool.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelStep.h"
#include "game/level/ShotPlayer.h"
#include "game/level/ShotSearch.h"
#include "game/level/ShotTags.h"
#include "game/level/TurnSnapshot.h"
#include "game/physics/BillardState.h"
#include "game/table/GhostBall.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"

namespace {

using Clock = std::chrono::steady_clock;

using namespace ShotSearch;

// Describes how to begin one particular game, by level and seed, and holds no running game itself.
// Its methods are const and start their own players, so one Attempt can serve any number of
// replays.
class Attempt {
public:
    Attempt(const LevelData* data, int32_t level, uint32_t seed) : data(data), level(level), seed(seed) {}

    // The seed has to be in place before the player starts, so that every game begun here starts
    // from the same one.
    bool Start(ShotPlayer& player, std::string& error) const {
        player.seed = seed;
        return data ? player.Start(*data, error) : player.Start(level, 0, error);
    }

    // Plays `prefix` then `next` in a fresh attempt.
    Outcome Run(const std::vector<Candidate>& prefix, const Candidate* next) const {
        Outcome o;
        ShotPlayer player;
        std::string error;
        if (!Start(player, error)) return o;
        // A shot that cannot be played ends the replay at once, and the outcome goes back as it
        // stood then, without Conclude.
        for (const Candidate& c : prefix)
            if (!Play(player, c, o, error)) return o;
        if (next && !Play(player, *next, o, error)) return o;
        Conclude(player, o);
        return o;
    }

    // One game per worker: the shots chosen so far are played once, the turn after them is kept,
    // and every candidate is played from it and the turn put back, as a fresh attempt per
    // candidate would play it.
    class Bench {
    public:
        // Only keeps the reference; no game is started until the first Run.
        explicit Bench(const Attempt& attempt) : attempt(attempt) {}

        // `prefix` sets up the kept turn on the first call only, so every call on one bench must
        // pass the same shots. Evaluate keeps to this by making a new bench for each list.
        Outcome Run(const std::vector<Candidate>& prefix, const Candidate& next) {
            if (!ready) Prepare(prefix);
            if (broken) return attempt.Run(prefix, &next);
            // Starts from the outcome the prefix left, on a copy, so one candidate's result cannot
            // leak into the next.
            Outcome o = base;
            if (!live) return o;
            std::string error;
            // Conclude looks at the player, so it has to run before the turn is put back.
            if (Play(*player, next, o, error)) Conclude(*player, o);
            if (!turn.Restore(error)) {
                // Should the turn not come back, this and every later candidate gets a fresh attempt.
                broken = true;
                return attempt.Run(prefix, &next);
            }
            return o;
        }

    private:
        void Prepare(const std::vector<Candidate>& prefix) {
            // Set before any work, so the setup is tried once even when it returns early.
            ready = true;
            player = std::make_unique<ShotPlayer>();
            std::string error;
            if (!attempt.Start(*player, error)) return;
            for (const Candidate& c : prefix)
                if (!Play(*player, c, base, error)) return;
            // A candidate that finds no turn is not played: the attempt as the prefix left it.
            if (!player->WaitForTurn()) return;
            live = turn.Capture(player->app(), error);
        }

        const Attempt& attempt;
        // Created in Prepare rather than with the bench, so the game belongs to the worker that
        // plays on it.
        std::unique_ptr<ShotPlayer> player;
        TurnSnapshot turn;
        Outcome base;
        // `ready` means the setup was tried, `live` that a turn was captured to play from, and
        // `broken` that a restore failed once; `broken` is never cleared.
        bool ready = false;
        bool live = false;
        bool broken = false;
    };

    // Replays the chosen shots in a fresh game and reads the board at the turn that follows. `now`
    // is filled only when that turn is reached; it is the standing that candidates are scored
    // against. An empty board goes back otherwise, and PlayTurn tests its `ok`.
    Board Scout(const std::vector<Candidate>& prefix, Outcome& now) const {
        ShotPlayer player;
        std::string error;
        if (!Start(player, error)) return {};
        for (const Candidate& c : prefix) {
            ShotPlayer::Shot s;
            s.aim = c.aim;
            s.power = c.power;
            s.point = c.point;
            ShotPlayer::ShotResult r;
            if (!player.Play(s, r, error)) return {};
        }
        if (!player.WaitForTurn()) return {};
        now.goalComplete = player.game().GoalComplete();
        now.cueRest = player.game().CueRest();
        return ReadBoard(player);
    }

    // Not owned, so the record must outlive the attempt. When null, the level is loaded by its
    // number instead.
    const LevelData* data;
    int32_t level;
    uint32_t seed;
};

}  // namespace

// The tightest side of any shot decides: sides of 0.3 and 0.5 on one shot and 0.2 and 0.9 on
// another give 0.2. Without shots the answer is 0, not the large starting value.
float LevelSolver::Result::minAimTolerance() const {
    float m = 1e9f;
    for (const auto& s : shots) m = std::min({m, s.aimLeft, s.aimRight});
    return shots.empty() ? 0.0f : m;
}

float LevelSolver::Result::minPowerTolerance() const {
    float m = 1e9f;
    for (const auto& s : shots) m = std::min({m, s.powerDown, s.powerUp});
    return shots.empty() ? 0.0f : m;
}

// Writes the three values that Replays needs to play a shot again; tolerances and tags are left to
// ToJson.
nlohmann::json LevelSolver::Result::ShotsJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& s : shots)
        list.push_back({{"aim", s.aim}, {"power", s.power}, {"point", {s.point.x, s.point.y}}});
    return list;
}

// "tolerance" and "tags" run parallel to "shots": the same index means the same shot in all three.
nlohmann::json LevelSolver::Result::ToJson() const {
    nlohmann::json tol = nlohmann::json::array();
    nlohmann::json tags = nlohmann::json::array();
    for (const auto& s : shots) tags.push_back(ShotTags::Names(s.tags));
    for (const auto& s : shots)
        tol.push_back({{"aimLeft", s.aimLeft},
                       {"aimRight", s.aimRight},
                       {"powerDown", s.powerDown},
                       {"powerUp", s.powerUp}});
    return {{"level", level},
            {"won", won},
            {"cueBudget", cueBudget},
            {"cuesUsed", cuesUsed},
            {"shots", ShotsJson()},
            {"tolerance", tol},
            {"tags", tags},
            {"minAimTolerance", minAimTolerance()},
            {"minPowerTolerance", minPowerTolerance()},
            {"simulated", simulated},
            {"seconds", seconds}};
}

namespace {

// One solve: the attempt played shot by shot, each shot the best candidate from fresh attempts.
class Search {
public:
    // Keeps references to its arguments, so they must outlive the search. With no worker count
    // given it takes the number of cores, which the library may report as 0, hence the floor of 1.
    Search(const Attempt& attempt, const LevelSolver::Options& options, LevelSolver::Result& result)
        : attempt(attempt),
          options(options),
          result(result),
          workers(options.workers > 0 ? options.workers
                                      : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))) {
    }

    bool Run(std::string& error) {
        const auto begin = Clock::now();
        Log::SetEnabled(false);
        if (!ReadBudget(error)) return false;
        result.shots.clear();
        result.won = false;
        for (int32_t turn = 0; turn < result.cueBudget; ++turn) {
            // Both limits are tested between turns only, so a turn once begun is finished and can
            // run past them. A shotLimit of 0 means no limit.
            double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
            if (elapsed > options.timeLimit) break;
            if (options.shotLimit > 0 && result.simulated > options.shotLimit) break;
            if (!PlayTurn()) break;
        }
        result.cuesUsed = static_cast<int32_t>(result.shots.size());
        result.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        // True says that the level loaded and was searched; whether it was won stands in
        // result.won.
        return true;
    }

private:
    // `best` is an index into the list of outcomes, or that list's size when nothing was chosen.
    struct Choice {
        size_t best;
        float score;
    };

    // The level as it loads: its id and its cues.
    bool ReadBudget(std::string& error) {
        ShotPlayer probe;
        if (!attempt.Start(probe, error)) return false;
        // Prefers the id in the loaded record and falls back to the number asked for.
        result.level = probe.game().LevelData() ? probe.game().LevelData()->id : attempt.level;
        result.cueBudget = probe.game().CueRest();
        return true;
    }

    // Chooses and keeps the next shot; false when the attempt ends here (won, over or stuck).
    bool PlayTurn() {
        Outcome now;
        Board board = attempt.Scout(chosen, now);
        if (!board.ok) return false;
        std::vector<Candidate> candidates =
            StraightCandidates(board, {0.35f, 0.5f, 0.65f, 0.8f, 0.95f}, {0.0f, -0.4f, 0.4f},
                               {{0.0f, 0.0f}, {0.0f, 0.45f}, {0.0f, -0.45f}});
        std::vector<Outcome> outcomes = Evaluate(candidates);
        Choice choice = BestOf(outcomes, now);
        // No straight shot gains: cushion shots and combinations from a sweep of headings.
        if (!options.straightOnly && (choice.best == outcomes.size() || choice.score < 50.0f)) {
            std::vector<Candidate> sweep = SweepCandidates(3, {0.5f, 0.85f});
            std::vector<Outcome> more = Evaluate(sweep);
            Choice swept = BestOf(more, now);
            // The sweep takes over only with a strictly better score, or when there was no
            // straight choice; a tie keeps the straight shot.
            if (swept.best < more.size() && (choice.best == outcomes.size() || swept.score > choice.score)) {
                // The list and its outcomes are swapped together, because choice.best is used as
                // an index into both.
                candidates = sweep;
                outcomes = more;
                choice = swept;
            }
        }
        if (choice.best >= outcomes.size()) return false;
        const Candidate pick = candidates[choice.best];
        const Outcome picked = outcomes[choice.best];
        LevelSolver::Shot shot{pick.aim, pick.power, pick.point};
        shot.tags = picked.tags;
        // Must come before the pick joins `chosen`: the probes are played after the chosen shots,
        // so adding it first would play the pick and then its variant on top.
        if (options.tolerance) MeasureTolerance(pick, picked, shot);
        chosen.push_back(pick);
        result.shots.push_back(shot);
        if (picked.won) result.won = true;
        return !picked.won && !picked.over;
    }

    // Each candidate played after the shots chosen so far.
    std::vector<Outcome> Evaluate(const std::vector<Candidate>& list) {
        // Counts shots as if each candidate replayed the whole attempt: 100 candidates after 2
        // chosen shots add 300. The bench plays fewer, but this count does not vary with the
        // number of workers, so shotLimit does not either.
        result.simulated += static_cast<long>(list.size() * (chosen.size() + 1));
        // Each forked worker gets its own copy of the bench and sets it up at its first candidate.
        Attempt::Bench bench(attempt);
        // Outcomes are read by position: entry i belongs to list[i].
        return RunParallel(list.size(), workers, [&](size_t i) { return bench.Run(chosen, list[i]); });
    }

    // On equal scores the earlier candidate wins, and a score must be above -1e8 to count at all.
    Choice BestOf(const std::vector<Outcome>& outs, const Outcome& now) const {
        Choice c{outs.size(), -1e8f};
        for (size_t i = 0; i < outs.size(); ++i) {
            // Limited to straight pots and cuts, a pot of any other kind is no shot at all.
            if (options.straightOnly && !ShotTags::StraightOrCut(outs[i].tags)) continue;
            float s = Score(outs[i], now);
            if (s > c.score) c = {i, s};
        }
        return c;
    }

    // Moves one value one way at a time, with the others held at the pick. Aim is probed up to 20
    // * 0.1 = 2.0 to each side and power up to 10 * 0.02 = 0.2.
    void MeasureTolerance(const Candidate& pick, const Outcome& picked, LevelSolver::Shot& shot) {
        shot.aimLeft = Probe(picked, 0.1f, 20, [&](float d) {
            return Candidate{pick.aim - d, pick.power, pick.point};
        });
        shot.aimRight = Probe(picked, 0.1f, 20, [&](float d) {
            return Candidate{pick.aim + d, pick.power, pick.point};
        });
        shot.powerDown = Probe(picked, 0.02f, 10, [&](float d) {
            return Candidate{pick.aim, std::max(0.031f, pick.power - d), pick.point};
        });
        // The power is held at the top of its range: from 0.95 the third step would be 1.01, so it
        // is played at 1.0.
        shot.powerUp = Probe(picked, 0.02f, 10, [&](float d) {
            return Candidate{pick.aim, std::min(1.0f, pick.power + d), pick.point};
        });
    }

    // Probes outwards until the result changes; the last probe that held is the tolerance.
    template <typename Make>
    float Probe(const Outcome& picked, float step, int count, Make make) {
        // All distances are played in one batch to make use of the workers, then read from the
        // nearest outwards. If 0.1 to 0.3 hold, 0.4 fails and 0.5 holds again, the answer is 0.3;
        // if the first fails, it is 0.
        std::vector<Candidate> list;
        for (int k = 1; k <= count; ++k) list.push_back(make(step * float(k)));
        std::vector<Outcome> outs = Evaluate(list);
        float held = 0.0f;
        for (int k = 0; k < count; ++k) {
            if (!SameResult(outs[static_cast<size_t>(k)], picked)) break;
            held = step * float(k + 1);
        }
        return held;
    }

    const Attempt& attempt;
    const LevelSolver::Options& options;
    LevelSolver::Result& result;
    const int workers;
    // The shots kept so far, in order, and the prefix of every replay. result.shots grows
    // alongside it with the measured details.
    std::vector<Candidate> chosen;
};

bool SolveAttempt(const Attempt& attempt, const LevelSolver::Options& options, LevelSolver::Result& result,
                  std::string& error) {
    return Search(attempt, options, result).Run(error);
}

}  // namespace

bool LevelSolver::Replays(int32_t levelId, const LevelData* data, const std::vector<Shot>& shots,
                          uint32_t seed) {
    std::vector<Candidate> list;
    for (const Shot& s : shots) list.push_back({s.aim, s.power, s.point});
    // No shots cannot win, and back() below needs at least one element.
    if (list.empty()) return false;
    Candidate last = list.back();
    list.pop_back();
    // Run takes the last shot apart from those before it, which is why the list was split.
    Outcome o = Attempt(data, levelId, seed).Run(list, &last);
    return o.played && o.won;
}

bool LevelSolver::Solve(int32_t levelId, const Options& options, Result& result, std::string& error) {
    // The temporary Attempt lives until the call returns, so the reference Search keeps to it
    // stays valid for the whole solve.
    return SolveAttempt(Attempt(nullptr, levelId, options.seed), options, result, error);
}

bool LevelSolver::Solve(const LevelData& data, const Options& options, Result& result, std::string& error) {
    return SolveAttempt(Attempt(&data, data.id, options.seed), options, result, error);
}

#include "game/level/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "game/physics/BillardState.h"
#include "game/table/GhostBall.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"

namespace {

using Clock = std::chrono::steady_clock;

// Where one attempt stands after a list of shots.
struct Outcome {
    bool played = false;
    bool won = false;
    bool over = false;
    int32_t goalComplete = 0;
    int32_t cueRest = 0;
    bool cuePocketed = false;
    /// Numbers of balls legally down after the last shot, sorted (the "result" tolerances keep).
    std::vector<int32_t> legal;
    /// How well the next shot is set up from where the cue ball stopped (0..1).
    float nextShot = 0.0f;
};
// The one field list: how an outcome crosses from a worker to the search.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Outcome, played, won, over, goalComplete, cueRest,
                                                cuePocketed, legal, nextShot)

struct Candidate {
    float aim = 0.0f;
    float power = 0.5f;
    glm::vec2 point{0.0f};
};

struct Board {
    glm::vec3 cue{0.0f};
    std::vector<glm::vec3> targets;
    std::vector<glm::vec3> others;
    std::vector<glm::vec3> pockets;
    bool ok = false;
};

float Heading(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

// Best straight-shot quality from `cue`: the cosine of the cut for any target and pocket whose
// paths are clear of the other balls.
float ShotQuality(const Board& b) {
    auto blocked = [&](glm::vec3 a, glm::vec3 c, const glm::vec3* skip) {
        glm::vec3 ab = c - a;
        float len = glm::length(ab);
        if (len < 1e-6f) return false;
        glm::vec3 u = ab / len;
        auto check = [&](const glm::vec3& p) {
            if (&p == skip) return false;
            float t = glm::dot(p - a, u);
            if (t <= 0.0f || t >= len) return false;
            return glm::length(p - (a + u * t)) < 2.0f * ZELQ::GamePhysics::R();
        };
        for (const auto& p : b.others)
            if (check(p)) return true;
        for (const auto& p : b.targets)
            if (check(p)) return true;
        return false;
    };
    float best = 0.0f;
    for (const auto& t : b.targets)
        for (const auto& p : b.pockets) {
            glm::vec3 toPocket = p - t;
            if (glm::length(toPocket) < 1e-4f) continue;
            glm::vec3 d = glm::normalize(toPocket);
            glm::vec3 ghost = GhostBall(t, d);
            glm::vec3 aim = ghost - b.cue;
            if (glm::length(aim) < 1e-4f) continue;
            float c = glm::dot(glm::normalize(aim), d);
            if (c <= 0.2f) continue;
            if (blocked(b.cue, ghost, nullptr) || blocked(t, p, &t)) continue;
            best = std::max(best, c);
        }
    return best;
}

Board ReadBoard(ShotPlayer& player) {
    Board b;
    GameManager& g = player.game();
    auto* bc = ZELQ::BillardController::Instance();
    if (!bc || !g.levelStep || !g.CurrentTable()) return b;
    ZELQ::Billard* white = bc->GetWhitBillard();
    if (!white) return b;
    b.cue = white->transform().position();
    const auto& targets = g.levelStep->GetTargetBillardLst();
    for (ZELQ::Billard* ball : bc->GetAllBillards()) {
        if (ball == white || ball->PhysicsState() == ZELQ::BillardState::pocketed) continue;
        bool isTarget = std::find(targets.begin(), targets.end(), ball) != targets.end();
        (isTarget ? b.targets : b.others).push_back(ball->transform().position());
    }
    PocketTrigger* only = g.levelStep->NeedGoalPocket() ? g.levelStep->TragetPocket() : nullptr;
    for (PocketTrigger* p : g.CurrentTable()->Pockets())
        if (!only || p == only) b.pockets.push_back(p->position());
    b.ok = true;
    return b;
}

class Attempt {
public:
    Attempt(const LevelData* data, int32_t level, uint32_t seed) : data(data), level(level), seed(seed) {}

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
        auto play = [&](const Candidate& c) {
            ShotPlayer::Shot s;
            s.aim = c.aim;
            s.power = c.power;
            s.point = c.point;
            ShotPlayer::ShotResult r;
            if (!player.Play(s, r, error)) return false;
            o.legal.clear();
            o.cuePocketed = false;
            for (const auto& p : r.pocketed) {
                if (p.number == 0)
                    o.cuePocketed = true;
                else if (p.legal)
                    o.legal.push_back(p.number);
            }
            return true;
        };
        for (const Candidate& c : prefix)
            if (!play(c)) return o;
        if (next && !play(*next)) return o;
        GameManager& g = player.game();
        o.played = true;
        o.won = g.IsGoalComplete();
        o.over = player.AttemptOver();
        o.goalComplete = g.GoalComplete();
        o.cueRest = g.CueRest();
        std::sort(o.legal.begin(), o.legal.end());
        if (!o.over && player.WaitForTurn()) o.nextShot = ShotQuality(ReadBoard(player));
        return o;
    }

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

    const LevelData* data;
    int32_t level;
    uint32_t seed;
};

// Runs `count` evaluations, across forked workers when there are several; the answers come back
// in index order.
template <typename Eval>
std::vector<Outcome> RunParallel(size_t count, int workers, Eval eval) {
    std::vector<Outcome> out(count);
    if (count == 0) return out;
    workers = std::max(1, std::min<int>(workers, static_cast<int>(count)));
    if (workers == 1) {
        for (size_t i = 0; i < count; ++i) out[i] = eval(i);
        return out;
    }
    auto answers =
        ForkedWorkerPool::Run(count, workers, [&](size_t i) { return nlohmann::json(eval(i)).dump(); });
    for (size_t i = 0; i < count; ++i) {
        auto j = answers[i] ? nlohmann::json::parse(*answers[i], nullptr, false) : nlohmann::json();
        // A worker that died leaves gaps: those are evaluated here.
        out[i] = j.is_object() ? j.template get<Outcome>() : eval(i);
    }
    return out;
}

std::vector<Candidate> StraightCandidates(const Board& b) {
    std::vector<Candidate> out;
    static const float powers[] = {0.35f, 0.5f, 0.65f, 0.8f, 0.95f};
    static const float offsets[] = {0.0f, -0.4f, 0.4f};
    static const glm::vec2 spins[] = {{0.0f, 0.0f}, {0.0f, 0.45f}, {0.0f, -0.45f}};
    for (const auto& t : b.targets)
        for (const auto& p : b.pockets) {
            glm::vec3 toPocket = p - t;
            if (glm::length(toPocket) < 1e-4f) continue;
            glm::vec3 d = glm::normalize(toPocket);
            glm::vec3 ghost = GhostBall(t, d);
            glm::vec3 aim = ghost - b.cue;
            if (glm::length(aim) < 1e-4f) continue;
            if (glm::dot(glm::normalize(aim), d) < 0.17f) continue;  // cuts beyond 80 degrees
            float heading = Heading(b.cue, ghost);
            for (float off : offsets)
                for (float pw : powers)
                    for (const auto& sp : spins) out.push_back({heading + off, pw, sp});
        }
    return out;
}

std::vector<Candidate> SweepCandidates() {
    std::vector<Candidate> out;
    for (int a = 0; a < 360; a += 3)
        for (float pw : {0.5f, 0.85f}) out.push_back({float(a), pw, {0.0f, 0.0f}});
    return out;
}

// Higher is better: progress first, then winning, then leaving a shot for the next turn.
float Score(const Outcome& o, const Outcome& before) {
    if (!o.played) return -1e9f;
    float s = 0.0f;
    if (o.won) s += 10000.0f + 100.0f * o.cueRest;
    s += 100.0f * float(o.goalComplete - before.goalComplete);
    if (o.cuePocketed) s -= 60.0f;
    if (o.over && !o.won) s -= 5000.0f;
    s += 10.0f * o.nextShot;
    return s;
}

bool SameResult(const Outcome& a, const Outcome& b) {
    return a.played && b.played && a.won == b.won && a.goalComplete == b.goalComplete && a.legal == b.legal &&
           a.cuePocketed == b.cuePocketed;
}

}  // namespace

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

nlohmann::json LevelSolver::Result::ShotsJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& s : shots)
        list.push_back({{"aim", s.aim}, {"power", s.power}, {"point", {s.point.x, s.point.y}}});
    return list;
}

nlohmann::json LevelSolver::Result::ToJson() const {
    nlohmann::json tol = nlohmann::json::array();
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
            {"minAimTolerance", minAimTolerance()},
            {"minPowerTolerance", minPowerTolerance()},
            {"simulated", simulated},
            {"seconds", seconds}};
}

namespace {

// One solve: the attempt played shot by shot, each shot the best candidate from fresh attempts.
class Search {
public:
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
            double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
            if (elapsed > options.timeLimit) break;
            if (!PlayTurn()) break;
        }
        result.cuesUsed = static_cast<int32_t>(result.shots.size());
        result.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        return true;
    }

private:
    struct Choice {
        size_t best;
        float score;
    };

    // The level as it loads: its id and its cues.
    bool ReadBudget(std::string& error) {
        ShotPlayer probe;
        if (!attempt.Start(probe, error)) return false;
        result.level = probe.game().LevelData() ? probe.game().LevelData()->id : attempt.level;
        result.cueBudget = probe.game().CueRest();
        return true;
    }

    // Chooses and keeps the next shot; false when the attempt ends here (won, over or stuck).
    bool PlayTurn() {
        Outcome now;
        Board board = attempt.Scout(chosen, now);
        if (!board.ok) return false;
        std::vector<Candidate> candidates = StraightCandidates(board);
        std::vector<Outcome> outcomes = Evaluate(candidates);
        Choice choice = BestOf(outcomes, now);
        // No straight shot gains: cushion shots and combinations from a sweep of headings.
        if (choice.best == outcomes.size() || choice.score < 50.0f) {
            std::vector<Candidate> sweep = SweepCandidates();
            std::vector<Outcome> more = Evaluate(sweep);
            Choice swept = BestOf(more, now);
            if (swept.best < more.size() && (choice.best == outcomes.size() || swept.score > choice.score)) {
                candidates = sweep;
                outcomes = more;
                choice = swept;
            }
        }
        if (choice.best >= outcomes.size()) return false;
        const Candidate pick = candidates[choice.best];
        const Outcome picked = outcomes[choice.best];
        LevelSolver::Shot shot{pick.aim, pick.power, pick.point};
        if (options.tolerance) MeasureTolerance(pick, picked, shot);
        chosen.push_back(pick);
        result.shots.push_back(shot);
        if (picked.won) result.won = true;
        return !picked.won && !picked.over;
    }

    // Each candidate played after the shots chosen so far.
    std::vector<Outcome> Evaluate(const std::vector<Candidate>& list) {
        result.simulated += static_cast<long>(list.size() * (chosen.size() + 1));
        return RunParallel(list.size(), workers, [&](size_t i) { return attempt.Run(chosen, &list[i]); });
    }

    static Choice BestOf(const std::vector<Outcome>& outs, const Outcome& now) {
        Choice c{outs.size(), -1e8f};
        for (size_t i = 0; i < outs.size(); ++i) {
            float s = Score(outs[i], now);
            if (s > c.score) c = {i, s};
        }
        return c;
    }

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
        shot.powerUp = Probe(picked, 0.02f, 10, [&](float d) {
            return Candidate{pick.aim, std::min(1.0f, pick.power + d), pick.point};
        });
    }

    // Probes outwards until the result changes; the last probe that held is the tolerance.
    template <typename Make>
    float Probe(const Outcome& picked, float step, int count, Make make) {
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
    if (list.empty()) return false;
    Candidate last = list.back();
    list.pop_back();
    Outcome o = Attempt(data, levelId, seed).Run(list, &last);
    return o.played && o.won;
}

bool LevelSolver::Solve(int32_t levelId, const Options& options, Result& result, std::string& error) {
    return SolveAttempt(Attempt(nullptr, levelId, options.seed), options, result, error);
}

bool LevelSolver::Solve(const LevelData& data, const Options& options, Result& result, std::string& error) {
    return SolveAttempt(Attempt(&data, data.id, options.seed), options, result, error);
}

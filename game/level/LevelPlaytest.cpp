#include "game/level/LevelPlaytest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "game/level/ForkedWorkerPool.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/PlayerHand.h"
#include "game/level/ShotPlayer.h"
#include "game/level/ShotSearch.h"
#include "game/level/TurnSnapshot.h"
#include "game/table/GhostBall.h"

using namespace ShotSearch;

namespace {

// Pots a person sees: target and pocket with a clear line, easiest first (by cut and distance).
constexpr size_t PotsLooked = 3;
const std::vector<float> Powers = {0.35f, 0.55f, 0.75f, 0.95f};
// The best few pot-and-power choices are tried again this far off either side (about one error).
constexpr float Offset = 0.3f;
constexpr size_t Finalists = 2;
constexpr int SweepStep = 10;
const std::vector<float> SweepPowers = {0.45f, 0.8f};

float Ease(const Board& b, glm::vec3 target, glm::vec3 pocket) {
    Board one = b;
    one.targets = {target};
    for (const glm::vec3& t : b.targets)
        if (t != target) one.others.push_back(t);
    one.pockets = {pocket};
    const float c = ShotQuality(one);
    if (c <= 0.0f) return 0.0f;
    return c / (1.0f + glm::length(target - b.cue) + glm::length(pocket - target));
}

// The pots worth trying, as a board of their own each (one target, one pocket).
std::vector<Board> PotsInView(const Board& b) {
    std::vector<std::pair<float, Board>> pots;
    for (const glm::vec3& t : b.targets)
        for (const glm::vec3& p : b.pockets) {
            const float e = Ease(b, t, p);
            if (e <= 0.0f) continue;
            Board one = b;
            one.targets = {t};
            one.pockets = {p};
            pots.push_back({e, one});
        }
    std::stable_sort(pots.begin(), pots.end(),
                     [](const auto& a, const auto& c) { return a.first > c.first; });
    std::vector<Board> out;
    for (size_t i = 0; i < pots.size() && i < PotsLooked; ++i) out.push_back(pots[i].second);
    return out;
}

// A person's score: what the shot gains; the cues left do not enter it, so a long run's wins
// spending k cues come near the rate with k cues (near, not equal: a shot that spends the last cue
// leaves no next shot to weigh).
float Gain(const Outcome& o, const Outcome& before) {
    if (!o.played) return -1e9f;
    float s = 0.0f;
    if (o.won) s += 10000.0f;
    s += 100.0f * float(o.goalComplete - before.goalComplete);
    if (o.cuePocketed) s -= 60.0f;
    s += 10.0f * o.nextShot;
    return s;
}

class Person {
public:
    Person(const LevelData* data, int32_t level, const LevelPlaytest::Options& options, int index)
        : data(data),
          level(level),
          options(options),
          seeds(PlayerHand::ForRun(options.seed, index)),
          hand(seeds.hand) {}

    // The plan of the attempt's first shot; none when the level does not start or has no shot.
    std::optional<Candidate> Opening() {
        ShotPlayer player;
        player.seed = seeds.game;
        std::string error;
        if (!(data ? player.Start(*data, error) : player.Start(level, 0, error)) || !player.WaitForTurn())
            return std::nullopt;
        Candidate c;
        if (!Plan(player, c)) return std::nullopt;
        return c;
    }

    // Shots to win, or 0 when the attempt is lost; `cues` the cues it spent (a shot that pockets the
    // cue ball costs more than one). Every run starts from the same balls (the game's
    // draws turn them, they do not move them), so the first shot's plan (`opening`, when given) is
    // made once, in run 0's game, for all of them.
    int Play(const std::optional<Candidate>& opening, int& cues) {
        ShotPlayer player;
        player.seed = seeds.game;
        std::string error;
        cues = 0;
        if (!(data ? player.Start(*data, error) : player.Start(level, 0, error))) return 0;
        const int budget = player.game().CueRest();
        int shots = 0;
        while (player.WaitForTurn()) {
            Candidate c;
            if (shots == 0 && opening)
                c = *opening;
            else if (!Plan(player, c))
                break;
            c.aim += float(options.aimSigma * hand.Normal());
            c.power = std::clamp(c.power + float(options.powerSigma * hand.Normal()), 0.031f, 1.0f);
            glm::vec2 p = c.point + glm::vec2(float(options.pointSigma * hand.Normal()),
                                              float(options.pointSigma * hand.Normal()));
            c.point = glm::length(p) > 1.0f ? p / glm::length(p) : p;
            Outcome o;
            if (!ShotSearch::Play(player, c, o, error)) break;
            ++shots;
            if (player.game().IsGoalComplete()) {
                cues = budget - player.game().CueRest();
                return shots;
            }
            if (player.AttemptOver()) break;
        }
        return 0;
    }

private:
    // Each candidate played from the turn as it stands, the turn put back after each.
    std::vector<Outcome> Try(ShotPlayer& player, TurnSnapshot& turn, const std::vector<Candidate>& list) {
        std::vector<Outcome> out(list.size());
        for (size_t i = 0; i < list.size() && fault.empty(); ++i) {
            std::string error;
            if (ShotSearch::Play(player, list[i], out[i], error)) Conclude(player, out[i]);
            if (!turn.Restore(error)) fault = error;
        }
        return out;
    }

    // The shot the player means to play; false when there is none.
    bool Plan(ShotPlayer& player, Candidate& pick) {
        TurnSnapshot turn;
        std::string error;
        if (!turn.Capture(player.app(), error)) {
            fault = error;
            return false;
        }
        Outcome now;
        now.goalComplete = player.game().GoalComplete();
        const Board board = ReadBoard(player);
        if (!board.ok) return false;
        // Each pot in view at each power, played as meant.
        std::vector<Candidate> list;
        std::vector<size_t> potOf;
        const std::vector<Board> pots = PotsInView(board);
        for (size_t k = 0; k < pots.size(); ++k)
            for (const Candidate& c : StraightCandidates(pots[k], Powers, {0.0f}, {{0.0f, 0.0f}})) {
                list.push_back(c);
                potOf.push_back(k);
            }
        const std::vector<Outcome> outs = Try(player, turn, list);
        if (!fault.empty()) return false;
        std::vector<float> gain(outs.size());
        for (size_t i = 0; i < outs.size(); ++i) gain[i] = Gain(outs[i], now);
        // The best that gain are tried a little off either side: a shot that works only when
        // played exactly is a poor choice. Each is weighed by the mean over its aim offsets and its
        // power's neighbours.
        std::vector<size_t> order(outs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return gain[a] > gain[b]; });
        std::vector<size_t> finalists;
        for (size_t i : order)
            if (gain[i] >= 50.0f && finalists.size() < Finalists) finalists.push_back(i);
        std::vector<Candidate> off;
        for (size_t i : finalists)
            for (float d : {-Offset, Offset}) off.push_back({list[i].aim + d, list[i].power, list[i].point});
        const std::vector<Outcome> offOuts = Try(player, turn, off);
        if (!fault.empty()) return false;
        float best = -1e8f;
        for (size_t f = 0; f < finalists.size(); ++f) {
            const size_t i = finalists[f];
            float sum = gain[i] + Gain(offOuts[2 * f], now) + Gain(offOuts[2 * f + 1], now);
            int n = 3;
            for (size_t j : {i - 1, i + 1})
                if (j < list.size() && potOf[j] == potOf[i]) sum += gain[j], ++n;
            const float safe = sum / float(n);
            if (safe > best) best = safe, pick = list[i];
        }
        if (best >= 50.0f) return true;
        // No pot on: a cushion shot or a combination from a sweep of headings, weighed with its
        // neighbours; else the best of what was tried.
        const std::vector<Candidate> sweep = SweepCandidates(SweepStep, SweepPowers);
        const std::vector<Outcome> swept = Try(player, turn, sweep);
        if (!fault.empty()) return false;
        const size_t headings = sweep.size() / SweepPowers.size();
        for (size_t h = 0; h < headings; ++h)
            for (size_t pw = 0; pw < SweepPowers.size(); ++pw) {
                auto at = [&](size_t k) {
                    return Gain(swept[((k + headings) % headings) * SweepPowers.size() + pw], now);
                };
                const float safe = (at(h - 1) + at(h) + at(h + 1)) / 3.0f;
                if (safe > best) best = safe, pick = sweep[h * SweepPowers.size() + pw];
            }
        for (size_t i = 0; i < list.size(); ++i)
            if (gain[i] > best) best = gain[i], pick = list[i];
        return best > -1e8f;
    }

public:
    /// Why the attempt could not go on (its turn could not be put back); empty when it could.
    std::string fault;

private:
    const LevelData* data;
    int32_t level;
    const LevelPlaytest::Options& options;
    PlayerHand::RunSeeds seeds;
    PlayerHand hand;
};

bool PlayAll(const LevelData* data, int32_t level, const LevelPlaytest::Options& options,
             LevelPlaytest::Result& result, std::string& error) {
    const auto begin = std::chrono::steady_clock::now();
    Log::SetEnabled(false);
    {
        ShotPlayer probe;
        probe.seed = options.seed;
        if (!(data ? probe.Start(*data, error) : probe.Start(level, 0, error))) return false;
        result.level = probe.game().LevelData() ? probe.game().LevelData()->id : level;
        result.cueBudget = probe.game().CueRest();
    }
    const int runs = std::max(0, options.runs);
    int workers = options.workers > 0 ? options.workers
                                      : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    workers = std::max(1, std::min(workers, runs));
    Person first(data, level, options, 0);
    const std::optional<Candidate> opening = first.Opening();
    if (!first.fault.empty()) {
        error = "level " + std::to_string(level) + ": " + first.fault;
        return false;
    }
    // A run's answer: the shots and the cues it took to win, or why it could not be played.
    auto one = [&](size_t i) {
        Person person(data, level, options, static_cast<int>(i));
        int cues = 0;
        const int shots = person.Play(opening, cues);
        return person.fault.empty() ? std::to_string(shots) + " " + std::to_string(cues)
                                    : "fault: " + person.fault;
    };
    std::vector<std::optional<std::string>> answers(static_cast<size_t>(runs));
    if (workers == 1) {
        for (size_t i = 0; i < answers.size(); ++i) answers[i] = one(i);
    } else {
        answers = ForkedWorkerPool::Run(static_cast<size_t>(runs), workers, one);
    }
    result.shotsToWin.assign(static_cast<size_t>(runs), 0);
    result.cuesToWin.assign(static_cast<size_t>(runs), 0);
    for (size_t i = 0; i < answers.size(); ++i) {
        const std::string answer = answers[i] ? *answers[i] : one(i);
        if (answer.rfind("fault: ", 0) == 0) {
            error = "level " + std::to_string(level) + " run " + std::to_string(i) + ": " + answer.substr(7);
            return false;
        }
        int shots = 0, cues = 0;
        if (std::sscanf(answer.c_str(), "%d %d", &shots, &cues) != 2) {
            error = "level " + std::to_string(level) + " run " + std::to_string(i) + ": no answer";
            return false;
        }
        result.shotsToWin[i] = shots;
        result.cuesToWin[i] = cues;
    }
    result.runs = runs;
    result.wins = static_cast<int>(
        std::count_if(result.shotsToWin.begin(), result.shotsToWin.end(), [](int s) { return s > 0; }));
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return true;
}

}  // namespace

int LevelPlaytest::Result::WinsWithin(int cues) const {
    return static_cast<int>(
        std::count_if(cuesToWin.begin(), cuesToWin.end(), [&](int c) { return c > 0 && c <= cues; }));
}

void LevelPlaytest::Interval(int wins, int runs, double& low, double& high) {
    if (runs <= 0) {
        low = 0.0, high = 1.0;
        return;
    }
    const double z = 1.959963984540054, n = runs, p = double(wins) / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

nlohmann::json LevelPlaytest::Result::ToJson() const {
    double low = 0, high = 1;
    Interval(wins, runs, low, high);
    return {{"level", level},    {"cueBudget", cueBudget},   {"runs", runs},
            {"wins", wins},      {"rate", rate()},           {"low", low},
            {"high", high},      {"shotsToWin", shotsToWin}, {"cuesToWin", cuesToWin},
            {"seconds", seconds}};
}

bool LevelPlaytest::Run(int32_t levelId, const Options& options, Result& result, std::string& error) {
    return PlayAll(nullptr, levelId, options, result, error);
}

bool LevelPlaytest::Run(const LevelData& data, const Options& options, Result& result, std::string& error) {
    return PlayAll(&data, data.id, options, result, error);
}

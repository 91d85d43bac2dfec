// The pieces the solver and the player model share: where an attempt stands after a shot, the
// board as the next shot sees it, the candidate shots, and how an outcome is scored.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/level/ForkedWorkerPool.h"

class ShotPlayer;
class TableBounds;

namespace ShotSearch {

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
    /// ShotTags of the last shot.
    uint32_t tags = 0;
};
// The one field list: how an outcome crosses from a worker to the search.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Outcome, played, won, over, goalComplete, cueRest,
                                                cuePocketed, legal, nextShot, tags)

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
    const TableBounds* bounds = nullptr;
    bool ok = false;
};

/// Heading in degrees about up from `from` to `to`, 0 along +z.
float Heading(glm::vec3 from, glm::vec3 to);
/// Best straight-shot quality with the cue ball at `cue`: the cosine of the cut for any target
/// and pocket whose paths are clear of the other balls.
float ShotQuality(const Board& b, glm::vec3 cue);
inline float ShotQuality(const Board& b) { return ShotQuality(b, b.cue); }
/// Whether the next shot needs the cue ball about where it stopped: there is a straight pot or a
/// cut up to 60 degrees from the spot, but not from most spots 0.2 m around it.
bool NeedsPosition(const Board& b);
Board ReadBoard(ShotPlayer& player);

/// Plays `c` and notes its pockets and tags in `o`; false with `error` when it cannot be played.
bool Play(ShotPlayer& player, const Candidate& c, Outcome& o, std::string& error);
/// Fills in where the attempt stands after the shots played: won, over, cues, the next shot.
void Conclude(ShotPlayer& player, Outcome& o);

/// Ghost-ball aims for every target and pocket with the given powers, spins and aim offsets.
std::vector<Candidate> StraightCandidates(const Board& b, const std::vector<float>& powers,
                                          const std::vector<float>& offsets,
                                          const std::vector<glm::vec2>& spins);
/// Headings every `step` degrees at the given powers, centre hit.
std::vector<Candidate> SweepCandidates(int step, const std::vector<float>& powers);

/// Higher is better: progress first, then winning, then leaving a shot for the next turn.
float Score(const Outcome& o, const Outcome& before);
bool SameResult(const Outcome& a, const Outcome& b);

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

}  // namespace ShotSearch

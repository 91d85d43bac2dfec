/*
 * Turns a running attempt into values a search can compare. ReadBoard copies ball and pocket
 * positions into a Board, the candidate builders produce headings, Play runs one candidate through
 * the ShotPlayer, and Conclude completes the Outcome that Score and SameResult read. Play must
 * come before Conclude, because Play overwrites the tags and Conclude adds Position to them. The
 * quality and position tests are pure geometry on straight lines between ball centres, with no
 * cushions or spin.
 */
#include "game/level/ShotSearch.h"

#include <algorithm>
#include <cmath>

#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelStep.h"
#include "game/level/ShotPlayer.h"
#include "game/level/ShotTags.h"
#include "game/physics/BillardState.h"
#include "game/physics/GamePhysics.h"
#include "game/table/GhostBall.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/table/TableBounds.h"

namespace ShotSearch {

// The x difference goes first into atan2, so +z gives 0 and +x gives 90 degrees. Height is
// ignored.
float Heading(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

// Tries each target with each pocket and keeps the largest cosine between the cue ball's line and
// the target's line to the pocket: 1 is dead straight, a 60 degree cut gives 0.5. Returns 0 when
// no pair is open, including on a board without targets or pockets.
float ShotQuality(const Board& b, glm::vec3 cue) {
    auto blocked = [&](glm::vec3 a, glm::vec3 c, const glm::vec3* skip) {
        glm::vec3 ab = c - a;
        float len = glm::length(ab);
        if (len < 1e-6f) return false;
        glm::vec3 u = ab / len;
        auto check = [&](const glm::vec3& p) {
            if (&p == skip) return false;
            float t = glm::dot(p - a, u);
            // Only balls between the two ends can block. The target lies past the end of the cue
            // ball's path to its ghost point, so it does not block its own shot.
            if (t <= 0.0f || t >= len) return false;
            // Distance from the ball to the line: under two radii, a ball rolling along it would
            // touch.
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
            glm::vec3 aim = ghost - cue;
            if (glm::length(aim) < 1e-4f) continue;
            float c = glm::dot(glm::normalize(aim), d);
            if (c <= 0.2f) continue;
            if (blocked(cue, ghost, nullptr) || blocked(t, p, &t)) continue;
            best = std::max(best, c);
        }
    return best;
}

// Counts how many of eight spots, 45 degrees apart on a 0.2 circle around the cue ball, still give
// a playable pot. Four good spots return true, five return false. Spots outside the bounds or
// overlapping a ball count as not playable, so a cue ball near a cushion reaches true sooner.
bool NeedsPosition(const Board& b) {
    // cos 60 degrees: a cut a person still plays as a plain pot.
    constexpr float playable = 0.5f;
    if (!b.ok || b.targets.empty() || ShotQuality(b) < playable) return false;
    const float clearance = 2.0f * ZELQ::GamePhysics::R();
    int from = 0;
    for (int k = 0; k < 8; ++k) {
        const float a = glm::radians(45.0f * float(k));
        const glm::vec3 spot = b.cue + 0.2f * glm::vec3(std::sin(a), 0.0f, std::cos(a));
        if (b.bounds && !b.bounds->Contains(spot)) continue;
        auto near = [&](const glm::vec3& p) { return glm::length(p - spot) < clearance; };
        if (std::any_of(b.targets.begin(), b.targets.end(), near) ||
            std::any_of(b.others.begin(), b.others.end(), near))
            continue;
        if (ShotQuality(b, spot) >= playable) ++from;
    }
    return from < 5;
}

// Returns a Board with `ok` false when the controller, step, table or cue ball is absent, so check
// `ok` before use. Positions are copies, but `bounds` still points at the table's own object.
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
    // A step that demands a goal pocket lists just that one; if it demands one but has none set,
    // all pockets are listed.
    PocketTrigger* only = g.levelStep->NeedGoalPocket() ? g.levelStep->TragetPocket() : nullptr;
    for (PocketTrigger* p : g.CurrentTable()->Pockets())
        if (!only || p == only) b.pockets.push_back(p->position());
    b.bounds = g.CurrentTable()->bounds();
    b.ok = true;
    return b;
}

// On failure `o` is left untouched. On success only the pocketed balls and tags are replaced; the
// other fields wait for Conclude.
bool Play(ShotPlayer& player, const Candidate& c, Outcome& o, std::string& error) {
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
    o.tags = ShotTags::Classify(r, r.aim);
    return true;
}

void Conclude(ShotPlayer& player, Outcome& o) {
    GameManager& g = player.game();
    o.played = true;
    o.won = g.IsGoalComplete();
    o.over = player.AttemptOver();
    o.goalComplete = g.GoalComplete();
    o.cueRest = g.CueRest();
    // Sorted so that SameResult ignores potting order: 3 then 1 equals 1 then 3.
    std::sort(o.legal.begin(), o.legal.end());
    if (!o.over && player.WaitForTurn()) {
        const Board board = ReadBoard(player);
        o.nextShot = ShotQuality(board);
        if (NeedsPosition(board)) o.tags |= ShotTags::Position;
    }
}

// Blocked paths are not filtered out here, unlike in ShotQuality. Each accepted target and pocket
// pair yields offsets x powers x spins candidates, so 3, 2 and 1 give 6; an empty list gives none.
std::vector<Candidate> StraightCandidates(const Board& b, const std::vector<float>& powers,
                                          const std::vector<float>& offsets,
                                          const std::vector<glm::vec2>& spins) {
    std::vector<Candidate> out;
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

// `step` must be above 0 for the loop to end. A step of 90 with two powers gives 8 candidates.
std::vector<Candidate> SweepCandidates(int step, const std::vector<float>& powers) {
    std::vector<Candidate> out;
    for (int a = 0; a < 360; a += step)
        for (float pw : powers) out.push_back({float(a), pw, {0.0f, 0.0f}});
    return out;
}

// The weights rank outcomes in tiers. A win with 2 cues left gets 10200 before its other terms;
// one more goal ball with a next shot of 0.8 gets 108, or 48 if the cue ball also fell. The next
// shot adds at most 10, so it mainly separates outcomes with equal progress.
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

// Two unplayed outcomes are not the same. Cues left, tags and the next shot are not compared.
bool SameResult(const Outcome& a, const Outcome& b) {
    return a.played && b.played && a.won == b.won && a.goalComplete == b.goalComplete && a.legal == b.legal &&
           a.cuePocketed == b.cuePocketed;
}

}  // namespace ShotSearch

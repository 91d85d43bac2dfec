/*
 * Names a finished shot from its ordered contact list: first the cue ball's way to its first ball,
 * then the contacts of each legally potted ball. Tags are bits, so a shot that pots several balls
 * can carry several. Position is not set here.
 */
#include "game/level/ShotTags.h"

#include <algorithm>
#include <cmath>

namespace ShotTags {

namespace {
// A cushion contact within this of the pocket's centre is a jaw.
constexpr float JawReach = 0.12f;
}  // namespace

uint32_t Classify(const ShotPlayer::ShotResult& shot, float aimDegrees) {
    uint32_t tags = 0;
    int32_t cueFirstBall = -1;
    bool cushionFirst = false;
    for (const auto& c : shot.contacts) {
        if (c.ball != 0) continue;
        if (c.other < 0) {
            cushionFirst = true;
            continue;
        }
        cueFirstBall = c.other;
        break;
    }
    // A cue ball that met cushions but no ball is not a kick.
    if (cueFirstBall < 0) cushionFirst = false;
    const glm::vec2 aim(std::sin(glm::radians(aimDegrees)), std::cos(glm::radians(aimDegrees)));
    for (const auto& p : shot.pocketed) {
        if (p.number == 0 || !p.legal) continue;
        if (cushionFirst) tags |= Kick;
        if (p.number != cueFirstBall) tags |= Combination;
        // A cushion after the ball's last ball contact, away from the jaws of its pocket.
        bool bank = false;
        // The last deciding contact wins: a far cushion sets `bank`, a later ball contact clears
        // it, and a later jaw touch leaves it as it was.
        for (const auto& c : shot.contacts) {
            if (c.ball != p.number) continue;
            if (c.other >= 0)
                bank = false;
            else if (glm::length(c.at - p.pocketAt) > JawReach)
                bank = true;
        }
        if (bank) tags |= Bank;
        if (bank || cushionFirst || p.number != cueFirstBall) continue;
        glm::vec2 from(0.0f);
        for (const auto& s : shot.before)
            if (s.number == p.number) from = s.at;
        const glm::vec2 run = p.pocketAt - from;
        if (glm::length(run) < 1e-4f) continue;
        const float cosCut = glm::dot(aim, glm::normalize(run));
        // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. A
        // cosine of 0.94 is about 20 degrees, so Straight; 0.8 is about 37, so Cut.
        const float cut = glm::degrees(std::acos(std::clamp(cosCut, -1.0f, 1.0f)));
        tags |= cut > CutDegrees ? Cut : Straight;
    }
    if (tags == 0) tags = NoPot;
    return tags;
}

const std::vector<std::pair<Tag, const char*>>& All() {
    static const std::vector<std::pair<Tag, const char*>> all = {
        {Straight, "straight"},       {Cut, "cut"},           {Bank, "bank"},   {Kick, "kick"},
        {Combination, "combination"}, {Position, "position"}, {NoPot, "no pot"}};
    return all;
}

// Follows the order of All(); no tags give an empty string.
std::string Names(uint32_t tags) {
    std::string out;
    for (const auto& [tag, name] : All())
        if (tags & tag) out += (out.empty() ? "" : "+") + std::string(name);
    return out;
}

}  // namespace ShotTags

// What kind of shot a played shot was, read from its contacts and pockets: a straight pot, a cut
// (over 30 degrees), a bank (the potted ball came off a cushion), a kick (the cue ball met a cushion
// before any ball), a combination (the potted ball was driven by a ball other than the cue ball),
// and whether the next shot depended on where the cue ball stopped. The level report counts them
// per tour, and the solver limited to straight pots and cuts turns down the others.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/level/ShotPlayer.h"

namespace ShotTags {

enum Tag : uint32_t {
    Straight = 1u << 0,
    Cut = 1u << 1,
    Bank = 1u << 2,
    Kick = 1u << 3,
    Combination = 1u << 4,
    /// The next shot needed the cue ball about where it stopped.
    Position = 1u << 5,
    /// Nothing was potted legally.
    NoPot = 1u << 6,
};

/// Cuts wider than this are "cut", narrower "straight" (degrees).
constexpr float CutDegrees = 30.0f;

/// The tags of `shot`, struck along `aimDegrees` (0 along +z). Cushion touches this close to the
/// pocket a ball fell in are the jaws, not a bank.
uint32_t Classify(const ShotPlayer::ShotResult& shot, float aimDegrees);

/// True when the tags hold nothing but straight pots and cuts (or no pot at all).
inline bool StraightOrCut(uint32_t tags) { return (tags & (Bank | Kick | Combination)) == 0; }

/// The tag names in the order above, joined by "+" ("straight+position").
std::string Names(uint32_t tags);
/// Every tag and its name, for reports.
const std::vector<std::pair<Tag, const char*>>& All();

}  // namespace ShotTags

// Where the items of an opened box come to rest, local to the box body, by how many there are
// (1 to 6); the shop's box and the home screen's reward box spread their items the same way.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

class RewardSkin;

class BoxItemLayout {
public:
    /// The positions for `count` items; empty for none or more than 6 (such a box cannot spread).
    static const std::vector<glm::vec2>& Positions(size_t count);
    /// Spreads `items` to their positions: item i moves there over 0.3 s after i x 0.03 s and grows
    /// to 2.5 over 0.25 s, then bobs 20 units up and back for ever. False, and nothing moves, when
    /// the count has no positions.
    static bool Spread(const std::vector<RewardSkin*>& items);
};

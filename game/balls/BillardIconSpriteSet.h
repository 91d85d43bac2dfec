// The ball-number icons of the interface (goal display, level popups), indexed by ball number.
// A data asset filled by whoever builds the screens; a lookup may fail.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

namespace ZELQ {

class BillardIconSpriteSet {
public:
    /// Icons by ball number.
    std::vector<std::shared_ptr<Sprite>> spriteLst;

    /// The icon of `number` and true; none and false when `number` is negative or past the list.
    bool TryGetValue(int number, std::shared_ptr<Sprite>& sprite) const;
};

}  // namespace ZELQ

/*
 * Looks up a ball icon by number, clearing the caller's sprite when the number is outside the
 * list.
 */
#include "game/balls/BillardIconSpriteSet.h"

namespace ZELQ {

bool BillardIconSpriteSet::TryGetValue(int number, std::shared_ptr<Sprite>& sprite) const {
    if (number < 0 || static_cast<size_t>(number) >= spriteLst.size()) {
        sprite.reset();
        return false;
    }
    sprite = spriteLst[static_cast<size_t>(number)];
    return true;
}

}  // namespace ZELQ

/*
 * Checks that an icon's number is its zero-based index in the sprite list, and that a number
 * outside the list answers false.
 */
#include <gtest/gtest.h>

#include "game/balls/BillardIconSpriteSet.h"

using ZELQ::BillardIconSpriteSet;

TEST(BillardIconSpriteSet, AnswersTheIconOfANumberInTheList) {
    BillardIconSpriteSet set;
    for (int i = 0; i < 3; ++i) set.spriteLst.push_back(std::make_shared<Sprite>());
    std::shared_ptr<Sprite> icon = std::make_shared<Sprite>();
    EXPECT_TRUE(set.TryGetValue(2, icon));
    EXPECT_EQ(icon, set.spriteLst[2]);
    for (int number : {-1, 3, 99}) {
        // Refilled before each lookup, so a null afterwards shows that the failed lookup cleared
        // it.
        icon = std::make_shared<Sprite>();
        EXPECT_FALSE(set.TryGetValue(number, icon)) << number;
        EXPECT_EQ(icon, nullptr) << number;
    }
    BillardIconSpriteSet empty;
    EXPECT_FALSE(empty.TryGetValue(0, icon));
}

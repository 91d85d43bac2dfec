/*
 * Checks that an experiment variant is settled on the first run, kept in PlayerPrefs and read back
 * by later runs. Each test gets its own in-memory store. Run() makes one launch of the game by
 * clearing the scene, resetting the singleton and updating the scene once, while the store lives
 * on between launches, so a test can set a value first and see what the next launch makes of it.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/events/ABTestUtils.h"

namespace {

class ABTestUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Open(":memory:");
        ABTestUtils::ResetSingletonState();
    }
    void TearDown() override {
        scene.Clear(true);
        ABTestUtils::ResetSingletonState();
        PlayerPrefs::Close();
    }
    /// A run of the game: a fresh singleton that has started.
    ABTestUtils* Run() {
        scene.Clear(true);
        ABTestUtils::ResetSingletonState();
        ABTestUtils* ab = ABTestUtils::Instance();
        scene.Update();
        return ab;
    }
    Scene scene{"AB"};
};

TEST_F(ABTestUtilsTest, TheFirstDrawIsStoredAndKeptByLaterRuns) {
    ABTestUtils* first = Run();
    ASSERT_TRUE(PlayerPrefs::HasKey(ABTestUtils::variantKey));
    int32_t stored = PlayerPrefs::GetInt(ABTestUtils::variantKey, -1);
    EXPECT_TRUE(stored == 0 || stored == 1) << stored;
    EXPECT_EQ(static_cast<int32_t>(first->variant()), stored);
    EXPECT_EQ(first->variantName, stored == 0 ? "A" : "B");
    // Were the two variants equally likely and drawn afresh on each run, all five would match by
    // luck only one time in 32.
    for (int run = 0; run < 5; ++run) EXPECT_EQ(static_cast<int32_t>(Run()->variant()), stored);
}

TEST_F(ABTestUtilsTest, AStoredVariantIsReadAsItIs) {
    struct Case {
        int32_t stored;
        ABTestUtils::Variant variant;
        const char* name;
    };
    // The first draw gives only 0 or 1, yet a stored 2 is honoured as C. 9 names no variant and
    // reads as A, while the store still holds 9.
    const Case cases[] = {{2, ABTestUtils::Variant::C, "C"},
                          {1, ABTestUtils::Variant::B, "B"},
                          {9, ABTestUtils::Variant::A, "A"}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(ABTestUtils::variantKey, c.stored);
        ABTestUtils* ab = Run();
        EXPECT_EQ(ab->variant(), c.variant) << c.stored;
        EXPECT_EQ(ab->variantName, c.name);
        EXPECT_EQ(PlayerPrefs::GetInt(ABTestUtils::variantKey), c.stored)
            << "a stored value is not rewritten";
    }
}

}  // namespace

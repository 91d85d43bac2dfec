/*
 * Feeds hand-built shot results to the tag classifier, with no game or physics behind them. Shot()
 * fixes the ball layout and takes the contacts, the pocket's place and the potted ball; the table
 * then pairs each result with an aim and the exact set of tags expected.
 */
#include <gtest/gtest.h>

#include "game/level/ShotTags.h"

namespace {
using C = ShotPlayer::Contact;

// Ball 1 at the origin, its pocket along +z (aim 0) or off to the side; the cue ball is ball 0.
ShotPlayer::ShotResult Shot(std::vector<C> contacts, glm::vec2 pocket = {0.0f, 1.0f}, int potted = 1) {
    ShotPlayer::ShotResult r;
    r.before = {{0, {0.0f, -0.5f}}, {1, {0.0f, 0.0f}}, {2, {0.3f, 0.3f}}};
    r.contacts = std::move(contacts);
    // A negative number leaves the pocketed list empty, while 0 records the cue ball as the only
    // ball down. Both must end as NoPot.
    if (potted >= 0) r.pocketed.push_back({potted, 3, true, pocket});
    return r;
}
}  // namespace

TEST(ShotTags, ClassifiesEachKindOfShot) {
    struct Case {
        const char* name;
        ShotPlayer::ShotResult shot;
        float aim;
        uint32_t want;
    };
    // The contact list is in order of play, and -1 as the second ball means a cushion. The cut
    // angle lies between the aim and the line from ball 1 to the pocket: (1, 1) gives 45 degrees
    // and (0.466, 1) gives 25. The jaw touch is about 0.06 from the pocket, the real bank's about
    // 0.64.
    const std::vector<Case> cases = {
        {"straight", Shot({{0, 1, {0, 0}}, {1, 0, {0, 0}}}), 0.0f, ShotTags::Straight},
        {"cut of 45 degrees", Shot({{0, 1, {0, 0}}, {1, 0, {0, 0}}}, {1.0f, 1.0f}), 0.0f, ShotTags::Cut},
        {"cut of 25 degrees is straight", Shot({{0, 1, {0, 0}}, {1, 0, {0, 0}}}, {0.466f, 1.0f}), 0.0f,
         ShotTags::Straight},
        {"bank", Shot({{0, 1, {0, 0}}, {1, 0, {0, 0}}, {1, -1, {0.4f, 0.5f}}}), 0.0f, ShotTags::Bank},
        {"a jaw by the pocket is no bank", Shot({{0, 1, {0, 0}}, {1, 0, {0, 0}}, {1, -1, {0.03f, 0.95f}}}),
         0.0f, ShotTags::Straight},
        {"a cushion before the ball's last ball contact is no bank",
         Shot({{1, -1, {0.4f, 0.0f}}, {0, 1, {0, 0}}, {1, 0, {0, 0}}}), 0.0f, ShotTags::Straight},
        {"kick", Shot({{0, -1, {0.4f, -0.2f}}, {0, 1, {0, 0}}, {1, 0, {0, 0}}}), 0.0f, ShotTags::Kick},
        {"combination", Shot({{0, 2, {0.3f, 0.3f}}, {2, 1, {0, 0}}, {1, 2, {0, 0}}}), 0.0f,
         ShotTags::Combination},
        {"nothing potted", Shot({{0, 1, {0, 0}}}, {0, 1}, -1), 0.0f, ShotTags::NoPot},
        {"the cue ball alone down", Shot({{0, 1, {0, 0}}}, {0, 1}, 0), 0.0f, ShotTags::NoPot},
    };
    for (const Case& c : cases) {
        const uint32_t got = ShotTags::Classify(c.shot, c.aim);
        EXPECT_EQ(got, c.want) << c.name << ": " << ShotTags::Names(got);
    }
    // Tags are bits that combine: Position may accompany a cut, but a Bank bit rules the shot out
    // even beside Straight.
    EXPECT_TRUE(ShotTags::StraightOrCut(ShotTags::Cut | ShotTags::Position));
    EXPECT_FALSE(ShotTags::StraightOrCut(ShotTags::Straight | ShotTags::Bank));
    EXPECT_EQ(ShotTags::Names(ShotTags::Straight | ShotTags::Position), "straight+position");
}

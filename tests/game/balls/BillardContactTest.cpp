// What a ball touched during a shot, and the shot classes the rules read from it.
#include <map>

#include "tests/game/balls/BallsFixture.h"

using namespace ZELQ;
using balls_test::BallsFixture;

namespace {

// One row gives the contacts played to the cue ball and to ball A, and the two answers then
// expected of A.
struct Hits {
    const char* name;
    const char* cueHits;  // W cue, A and B balls, C cushion, in contact order
    const char* aHits;
    bool aCombo;
    bool aCushion;
};

// A combo is expected where A's own contacts hold no W. In "BA" with "W" the cue ball met B first
// but then struck A itself, so it is no combo. "ACA" counts as a cushion shot because a C comes
// before the later A; "ABA" has no C and does not.
const Hits kHits[] = {
    {"cue straight into A", "A", "W", false, false},
    {"cue off a cushion into A", "CA", "W", false, true},
    {"cue into B, B into A", "B", "B", true, false},
    {"cue into B, then into A", "BA", "W", false, false},
    {"cue off a cushion into A, A on into B", "CA", "WB", false, true},
    {"cue into A, a cushion, A again", "ACA", "WW", false, true},
    {"cue into A, B, then A again", "ABA", "WW", false, false},
    {"cue touches nothing, B into A", "", "B", true, false},
};

struct BillardContactTest : BallsFixture {
    Billard* cue = nullptr;
    Billard* a = nullptr;
    Billard* b = nullptr;
    GameObject* cushion = nullptr;

    // The base SetUp must run first, since placing balls needs its controller and pools. No frame
    // runs after this, so the tests hand in the contacts themselves through Touch.
    void SetUp() override {
        BallsFixture::SetUp();
        cue = Cue({0.0f, 0.0f, -0.5f});
        a = controller->SetGoalBillard(1, {0.0f, 0.0f, 0.2f});
        b = controller->SetGoalBillard(2, {0.1f, 0.0f, 0.2f});
        cushion = app.scene().CreateObject("Cushion");
    }

    GameObject* Object(char c) {
        // The map is built on each call from the current pointers, so the balls must already be
        // placed. A letter outside the four makes at() throw.
        std::map<char, GameObject*> m{
            {'W', &cue->gameObject()}, {'A', &a->gameObject()}, {'B', &b->gameObject()}, {'C', cushion}};
        return m.at(c);
    }
    // Reports the contacts to one ball only; the other side learns nothing, which is why a
    // collision between two balls needs a letter in both strings.
    void Play(Billard* ball, const char* hits) {
        for (const char* h = hits; *h; ++h) Touch(ball, Object(*h));
    }
};

}  // namespace

TEST_F(BillardContactTest, ClassifiesComboAndCushionShots) {
    for (const Hits& c : kHits) {
        SCOPED_TRACE(c.name);
        // The same balls serve all rows, so contacts left from the row before would spoil the next
        // answer.
        controller->ResetBillardHits();
        Play(cue, c.cueHits);
        Play(a, c.aHits);
        EXPECT_EQ(a->IsComboShot(), c.aCombo);
        EXPECT_EQ(a->IsCueBillardCushionShot(), c.aCushion);
    }
}

TEST_F(BillardContactTest, KeepsEveryContactInOrderAndTheFirstBall) {
    Play(cue, "CABCA");
    EXPECT_EQ(cue->GetHitLst(), (std::vector<GameObject*>{cushion, &a->gameObject(), &b->gameObject(),
                                                          cushion, &a->gameObject()}));
    EXPECT_EQ(cue->GetLastHit(), &a->gameObject());
    EXPECT_EQ(cue->GetFirstHitBillard(), a);
    // Only the cue ball's first ball contact can be a cushion shot.
    EXPECT_TRUE(a->IsCueBillardCushionShot());
    EXPECT_FALSE(b->IsCueBillardCushionShot());
    cue->ResetHits();
    EXPECT_TRUE(cue->GetHitLst().empty());
    EXPECT_EQ(cue->GetLastHit(), nullptr);
    EXPECT_EQ(cue->GetFirstHitBillard(), nullptr);
}

TEST_F(BillardContactTest, FindsTheCueBallAmongTheLatestContacts) {
    struct Case {
        const char* hits;
        bool cueLast;
    };
    // "WC" and "BWC" both end on the cushion yet expect different answers, so the last contact
    // alone does not decide.
    const Case cases[] = {{"W", true}, {"CW", true}, {"WC", false}, {"BWC", true}, {"B", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        a->ResetHits();
        Play(a, c.hits);
        EXPECT_EQ(a->IsLastCueBillardHit(), c.cueLast);
        EXPECT_EQ(a->GetLastHitedCueBillard(), c.cueLast ? cue : nullptr);
    }
}

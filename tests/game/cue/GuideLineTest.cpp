// The guide lines and the shot prediction on a real level: the split of the after-contact
// lines, their length from the cue's power and prop 101, the cushion stop, the colours, and the
// predicted first contact against the shot itself.
#include <cmath>

#include "CueFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BillardLook.h"
#include "game/cue/ShowLine.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/ui/effects/EffectManager.h"

namespace cue_test {
namespace {

using GuideLines = CueFixture;

// The cue ball at `at` aiming along +z, and the object ball placed so that the cue ball meets
// it at `ghost` with cut angle `cut` (degrees between the aim and the line of centres).
struct Cut {
    glm::vec3 at{0.0f, 0.0f, -0.4f};
    glm::vec3 ghost{0.0f, 0.0f, 0.0f};
    glm::vec3 n;  // line of centres at contact
    glm::vec3 ball;
    float theta;
    Cut(float cut, float R) : theta(glm::radians(std::abs(cut))) {
        const float a = glm::radians(cut);
        n = glm::vec3(std::sin(a), 0.0f, std::cos(a));
        ball = ghost + 2.0f * R * n;
    }
};

TEST_F(GuideLines, AfterContactLinesSplitTheLengthAsCosineAndSineOfTheCut) {
    const float L = 0.2f * (1.0f + 0.01f * 20.0f);  // skin 1102: power 20
    ASSERT_EQ(cue->SkinData().power, 20);
    for (float cut : {0.0f, 30.0f, -60.0f, 80.0f}) {
        SCOPED_TRACE(cut);
        const Cut c(cut, R);
        Layout(c.at, {c.ball});
        cue->SetYaw(0.0f);
        ASSERT_TRUE(cue->NeedFixFirstHit());
        EXPECT_NEAR(glm::length(cue->FixedFirstHitPos() - c.ghost), 0.0f, 1e-4f);
        EXPECT_NEAR(cue->hitLine->Length(), L * std::cos(c.theta), 1e-4f);
        EXPECT_NEAR(cue->endLine->Length(), L * std::sin(c.theta), 1e-4f);
        // The struck ball leaves along the line of centres, the cue ball across it.
        EXPECT_GT(glm::dot(cue->hitLine->Direction(), c.n), 0.9999f);
        if (cut != 0.0f) {
            EXPECT_NEAR(glm::dot(cue->endLine->Direction(), c.n), 0.0f, 1e-3f);
        }
        EXPECT_NEAR(cue->startLine->Length(), glm::length(c.ghost - c.at), 1e-4f);
        const glm::vec3 ring = cue->circleLine->position();
        EXPECT_NEAR(glm::length(ring - glm::vec3(c.ghost.x, -R, c.ghost.z)), 0.0f, 1e-4f);
    }
}

TEST_F(GuideLines, LongLinePropMakesTheLinesSixMetresCutShortByTheCushion) {
    PropManager* props = PropManager::Instance();
    const Cut c(30.0f, R);
    Layout(c.at, {c.ball});
    cue->SetYaw(0.0f);
    const float shortHit = cue->hitLine->Length();
    props->AddPropNumber(LevelStep::PropAim, 1, "test");
    props->UseProp(LevelStep::PropAim);
    ASSERT_TRUE(cue->IsLoneLine());
    EXPECT_FLOAT_EQ(cue->Prop101LineRate() * (1.0f + 0.01f * cue->SkinData().power), 6.0f);
    EXPECT_GT(cue->hitLine->Length(), shortHit * 2.0f);
    // Each line runs until layer 10 and 2 R beyond it, well short of 6 m on a 1.8 m table.
    for (ShowLine* line : {cue->hitLine, cue->endLine}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(line->Start(), line->Direction(), hit, 6.0f, 1 << 10,
                                     QueryTriggerInteraction::Ignore));
        EXPECT_NEAR(line->Length(), hit.distance + 2.0f * R, 1e-4f);
        EXPECT_LT(line->Length(), 2.5f);
    }
    // All lines take the prop colour; another ball's number neither recolours it nor is kept.
    const int32_t shownNumber = cue->HitLineNumber();
    const glm::vec3 other(-0.3f, 0.0f, 0.3f);
    AddBall(5, other);
    cue->LookAt(other);
    ASSERT_TRUE(cue->NeedFixFirstHit());
    EXPECT_EQ(cue->HitLineNumber(), shownNumber);
    Material* m = cue->hitLine->material.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetColor("_MainColor"), Color(0.1f, 0.7f, 0.0f, 1.0f));
    EXPECT_EQ(m->GetFloat("_MixedRate", -1.0f), 0.0f);
}

TEST_F(GuideLines, AimAtACushionShowsTheRingThereAndNoAfterContactLines) {
    Layout({0.0f, 0.0f, -0.4f}, {});
    cue->SetYaw(90.0f);
    EXPECT_FALSE(cue->NeedFixFirstHit());
    EXPECT_FALSE(cue->hitLine->gameObject().activeSelf());
    EXPECT_FALSE(cue->endLine->gameObject().activeSelf());
    EXPECT_TRUE(cue->circleLine->gameObject().activeSelf());
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.0f, 0.0f, -0.4f}, R, {1, 0, 0}, hit, 10.0f, 1 << 10,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(cue->startLine->Length(), hit.distance, 1e-4f);
    EXPECT_NEAR(cue->circleLine->position().x, hit.distance, 1e-4f);
}

TEST_F(GuideLines, TheStruckBallLineTakesTheColourAndBlendOfTheBallNumber) {
    struct Case {
        int number;
        int index;
        float blend;
    };
    const glm::vec3 at(0.0f, 0.0f, -0.4f), ball(0.0f, 0.0f, 0.0f);
    for (Case c : {Case{3, 3, 0.8f}, Case{12, 4, 0.8f}, Case{16, 7, 0.5f}, Case{7, 7, 0.5f}}) {
        SCOPED_TRACE(c.number);
        Layout(at, {});
        AddBall(c.number, ball);
        cue->LookAt(ball);
        ASSERT_TRUE(cue->NeedFixFirstHit());
        Material* m = cue->hitLine->material.get();
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->GetFloat("_MixedRate", -1.0f), c.blend);
        EXPECT_EQ(m->GetColor("_MainColor"), EffectManager::Instance()->GetColorByBillardNumber(c.index));
        EXPECT_EQ(cue->HitLineNumber(), c.number);
    }
}

// With the colour marks on, the struck ball's mark lies just past the tip of its tinted path; off,
// with one line only (prop 101) or with no ball met, none shows.
TEST_F(GuideLines, TheStruckBallsMarkLiesPastTheTipOfItsPath) {
    const glm::vec3 at(0.0f, 0.0f, -0.4f), ball(0.0f, 0.0f, 0.0f);
    ASSERT_NE(cue->hitMark, nullptr);
    auto shown = [&] { return cue->hitMark->gameObject().activeInHierarchy(); };
    BillardLook::SetMarks(true);
    for (const int number : {12, 3}) {
        SCOPED_TRACE(number);
        Layout(at, {});
        AddBall(number, ball);
        cue->LookAt(ball);
        ASSERT_TRUE(cue->NeedFixFirstHit());
        ASSERT_TRUE(shown());
        EXPECT_EQ(cue->hitMark->sprite, BillardLook::MarkSprite(BillardLook::MarkOf(number)));
        const glm::vec3 end = ball + cue->hitLine->Direction() * (cue->hitLine->Length() + 1.8f * R);
        const glm::vec3 got = cue->hitMark->transform().position();
        EXPECT_NEAR(got.x, end.x, 1e-4f);
        EXPECT_NEAR(got.z, end.z, 1e-4f);
    }
    // Aimed past every ball: no path, no mark.
    cue->SetYaw(90.0f);
    EXPECT_FALSE(cue->NeedFixFirstHit());
    EXPECT_FALSE(shown());
    BillardLook::SetMarks(false);
    cue->LookAt(ball);
    ASSERT_TRUE(cue->NeedFixFirstHit());
    EXPECT_FALSE(shown()) << "the marks are off";
}

// Where the cue ball's centre is when it first touches another ball.
struct FirstContact : Component {
    bool seen = false;
    glm::vec3 at{0.0f};
    ZELQ::Billard* ball = nullptr;
    void OnCollisionEnter(const Collision& c) override {
        if (seen || !c.gameObject) return;
        if (auto* b = c.gameObject->GetComponent<ZELQ::Billard>()) {
            seen = true;
            at = transform().position();
            ball = b;
        }
    }
};

TEST_F(GuideLines, ThePredictedContactIsWhereTheShotMeetsTheBall) {
    PowerSlider* slider = app().scene().FindObjectOfType<PowerSlider>();
    ASSERT_NE(slider, nullptr);
    for (float cut : {0.0f, 35.0f, -55.0f}) {
        SCOPED_TRACE(cut);
        const Cut c(cut, R);
        Layout(c.at, {c.ball});
        cue->SetYaw(0.0f);
        ASSERT_TRUE(cue->NeedFixFirstHit());
        const glm::vec3 predicted = cue->FixedFirstHitPos();
        const glm::vec3 hitDirection = cue->hitLine->Direction();
        auto* probe = white()->gameObject().AddComponent<FirstContact>();

        // Shoot through the slider: press its handle, pull, release.
        const glm::vec2 handle = Screen(*slider->handleRect);
        Input::Press(handle);
        app().Frame();
        Input::Move(handle + glm::vec2(0.0f, 140.0f));
        app().Frame();
        Input::Release(handle + glm::vec2(0.0f, 140.0f));
        app().Frame();
        ASSERT_NE(game().State(), GameState::Player);
        ASSERT_TRUE(app().RunUntil([&] { return probe->seen; }, 600));
        EXPECT_LT(glm::length(probe->at - predicted), 1e-4f);
        ZELQ::Billard* struck = probe->ball;
        const glm::vec3 from = struck->transform().position();
        app().RunFrames(3);
        const glm::vec3 moved = struck->transform().position() - from;
        ASSERT_GT(glm::length(moved), 1e-4f);
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(moved.x, 0.0f, moved.z)), hitDirection), 0.9995f);
        probe->SetEnabled(false);
        // The level grants three cues: the last shot may end the attempt.
        if (cut != -55.0f) {
            ASSERT_TRUE(player.WaitForTurn());
        }
    }
}

}  // namespace
}  // namespace cue_test

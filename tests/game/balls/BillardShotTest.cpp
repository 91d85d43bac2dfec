// The ball controller's shot: nearest resting ball, the strike, the watch until every ball
// rests, the pose records and the first-contact correction.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/physics/BillardStatus.h"
#include "tests/game/balls/BallsFixture.h"

using namespace ZELQ;
using balls_test::BallsFixture;
using balls_test::Strike;

namespace {

// Where a ball of radius R moving from `from` along unit `dir` first touches a ball resting at
// `target`: the centre of the cue ball at that moment.
glm::vec3 PredictedContact(const glm::vec3& from, const glm::vec3& dir, const glm::vec3& target, float R) {
    glm::vec3 w = from - target;
    float b = glm::dot(w, dir);
    float c = glm::dot(w, w) - 4.0f * R * R;
    float t = -b - std::sqrt(b * b - c);
    return from + dir * t;
}

// Notes where its ball's centre is when it first touches the watched object.
struct ContactProbe : Component {
    GameObject* watched = nullptr;
    bool touched = false;
    glm::vec3 at{0.0f};
    bool colliderWasOn = false;
    void OnCollisionEnter(const Collision& c) override {
        if (touched || c.gameObject != watched) return;
        touched = true;
        at = transform().position();
    }
};

}  // namespace

TEST_F(BallsFixture, NearestRestingNumberedBallWithinRange) {
    Cue({0.0f, 0.0f, 0.0f});
    Billard* a = controller->SetGoalBillard(1, {0.05f, 0.0f, 0.0f});
    Billard* b = controller->SetObstacleBillard(2, {-0.06f, 0.0f, 0.0f});
    Billard* c = controller->SetGoalBillard(3, {0.0f, 0.0f, 0.05f});
    struct Case {
        glm::vec3 at;
        float rangeRate;
        Billard* expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f},
         3.0f,
         a},  // the cue ball is nearest but never answered; a and c tie: a came first
        {{-0.05f, 0.0f, 0.0f}, 3.0f, b},                     // nearest wins
        {{0.0f, 0.0f, 0.0f}, 1.0f, nullptr},                 // nothing within R
        {{0.05f, 0.0f, -2.01f * 0.028575f}, 2.0f, nullptr},  // just beyond R x rate
    };
    for (const Case& k : cases) EXPECT_EQ(controller->GetHittedBillard(k.at, k.rangeRate), k.expected);

    a->physics()->status()->ChangeState(BillardState::rolling);
    EXPECT_EQ(controller->GetHittedBillard({0.0f, 0.0f, 0.0f}, 3.0f), c);
}

TEST_F(BallsFixture, ShotWithNothingMovingEndsAtOnce) {
    Billard* cue = Cue({0.0f, 0.0f, -0.5f});
    controller->SetGoalBillard(1, {0.0f, 0.0f, 0.3f});
    cue->ChangeColliderEnable(false);
    controller->InitRecord();
    controller->StartMove(Strike(glm::vec3(0.0f)), false, glm::vec3(0.0f));
    EXPECT_TRUE(controller->IsBillardsMoving());
    // Without a first-contact fix the cue ball can touch things from the strike on.
    EXPECT_TRUE(cue->physics()->Collider()->enabled());
    long frames = 0;
    while (controller->IsBillardsMoving() && frames < 10) {
        app.Frame();
        ++frames;
    }
    EXPECT_EQ(endMoves, 1);
    // The strike is read back in the first fixed step and comes to rest in the next.
    EXPECT_LE(frames, 3);
    app.RunFrames(10);
    EXPECT_EQ(endMoves, 1);
}

TEST_F(BallsFixture, PocketedBallStillShownKeepsTheShotAlive) {
    Cue({0.0f, 0.0f, -0.5f});
    Billard* falling = controller->SetGoalBillard(1, {0.0f, 0.0f, 0.3f});
    falling->physics()->OutPocket();
    controller->InitRecord();
    controller->StartMove(Strike(glm::vec3(0.0f)), false, glm::vec3(0.0f));
    app.RunFrames(30);
    EXPECT_TRUE(controller->IsBillardsMoving());
    EXPECT_EQ(endMoves, 0);
    falling->gameObject().SetActive(false);
    app.Frame();
    EXPECT_FALSE(controller->IsBillardsMoving());
    EXPECT_EQ(endMoves, 1);
}

TEST_F(BallsFixture, EveryRecordedBallHasOneRecordPerSample) {
    Billard* cue = Cue({0.0f, 0.0f, -0.5f});
    Billard* goal = controller->SetGoalBillard(1, {0.01f, 0.0f, 0.0f});
    Billard* resting = controller->SetObstacleBillard(2, {0.3f, 0.0f, -0.6f});
    Billard* gone = controller->SetGoalBillard(3, {-0.3f, 0.0f, 0.6f});
    gone->physics()->OutPocket();
    gone->gameObject().SetActive(false);

    controller->InitRecord();
    controller->StartMove(Strike({0.0f, 0.0f, 1.5f}), false, glm::vec3(0.0f));
    double began = Time::time();
    ASSERT_TRUE(RunShot());
    double lasted = Time::time() - began;
    EXPECT_EQ(endMoves, 1);

    EXPECT_EQ(controller->GetRecords(gone), nullptr);
    const auto* cueRecords = controller->GetRecords(cue);
    ASSERT_NE(cueRecords, nullptr);
    for (Billard* ball : {cue, goal, resting}) {
        const auto* records = controller->GetRecords(ball);
        ASSERT_NE(records, nullptr);
        EXPECT_EQ(records->size(), cueRecords->size());
        EXPECT_TRUE(records->front().isActive);
        EXPECT_EQ(records->back().physicsData.position(), ball->transform().position());
    }
    EXPECT_EQ(cueRecords->front().physicsData.position(), glm::vec3(0.0f, 0.0f, -0.5f));
    EXPECT_NE(controller->GetRecords(goal)->back().physicsData.position(), glm::vec3(0.01f, 0.0f, 0.0f));
    // One at the start, one per recordDuration of the shot, one at the end.
    double samples = lasted / controller->recordDuration;
    EXPECT_NEAR(static_cast<double>(cueRecords->size()) - 2.0, samples, 2.0);
}

// How far a strike carries the ball on an empty table.
float Reach(const glm::vec3& start, const BillardPhysicsData& strike) {
    BillardStatus status("reach", BillardState::sliding, start, glm::vec3(0.0f), strike.velocity(),
                         strike.angularVelocity());
    for (int i = 0; i < 100000 && status.state() != BillardState::stationary; ++i)
        GamePhysics::UpdateBallStatusDiscretization(Time::fixedDeltaTime, status);
    return glm::length(status.position() - start);
}

// The cue ball must meet the ball where the guide line showed, whatever the power and wherever
// in the run (sliding early, rolling late) the contact falls.
// With side spin and an elevated cue the ball curves off the straight guide line; the correction
// still sets it on the predicted contact.
struct Hit {
    float elevation;
    float side;
};
class FirstFixTest : public BallsFixture,
                     public ::testing::WithParamInterface<std::tuple<float, float, Hit>> {};

TEST_P(FirstFixTest, CueBallMeetsTheBallAtThePredictedContact) {
    const auto [cueSpeed, share, hit] = GetParam();
    const glm::vec3 start(0.0f, 0.0f, -0.8f);
    const glm::vec3 dir(0.0f, 0.0f, 1.0f);
    Billard* cue = Cue(start);
    BillardPhysicsData strike = GamePhysics::CueStrikeCal(*cue->physics(), 0.567f, dir * cueSpeed,
                                                          hit.elevation, hit.side, 0.0f, 1.0f);
    glm::vec3 contact = start + dir * (Reach(start, strike) * share);
    // A cut: the target sits off the line of the shot, two radii from the contact.
    Billard* target =
        controller->SetGoalBillard(1, contact + glm::normalize(glm::vec3(0.4f, 0.0f, 1.0f)) * (2.0f * R));
    glm::vec3 predicted = PredictedContact(start, dir, target->transform().position(), R);
    ASSERT_LT(glm::length(predicted - contact), 1e-5f);
    auto* probe = cue->gameObject().AddComponent<ContactProbe>();
    probe->watched = &target->gameObject();

    controller->InitRecord();
    controller->StartMove(strike, true, predicted);
    EXPECT_FALSE(cue->physics()->Collider()->enabled());
    ASSERT_TRUE(RunShot());

    ASSERT_TRUE(probe->touched);
    EXPECT_NEAR(probe->at.x, predicted.x, 1e-4f);
    EXPECT_NEAR(probe->at.z, predicted.z, 1e-4f);
    EXPECT_TRUE(cue->physics()->Collider()->enabled());
    EXPECT_FALSE(controller->IsFixingFirstHit());
    EXPECT_EQ(cue->GetFirstHitBillard(), target);
    EXPECT_NE(target->transform().position(),
              contact + glm::normalize(glm::vec3(0.4f, 0.0f, 1.0f)) * (2.0f * R));
}

INSTANTIATE_TEST_SUITE_P(CuePowers, FirstFixTest,
                         ::testing::Combine(::testing::Values(0.2f, 0.5f, 0.9f, 1.4f, 2.2f),
                                            ::testing::Values(0.05f, 0.5f, 0.9f),
                                            ::testing::Values(Hit{0.0f, 0.0f}, Hit{25.0f, 0.8f})));

TEST_F(BallsFixture, CueBallStoppingShortOfThePredictionTouchesThingsAgain) {
    Billard* cue = Cue({0.0f, 0.0f, -0.6f});
    const glm::vec3 predicted(0.0f, 0.0f, 0.5f);
    controller->InitRecord();
    controller->StartMove(Strike({0.0f, 0.0f, 0.1f}), true, predicted);
    ASSERT_TRUE(RunShot());
    EXPECT_FALSE(controller->IsFixingFirstHit());
    EXPECT_TRUE(cue->physics()->Collider()->enabled());
    EXPECT_LT(cue->transform().position().z, 0.0f);
}

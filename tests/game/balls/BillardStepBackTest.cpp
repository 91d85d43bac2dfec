// The step back: the last shot replayed backwards from its records, one record per frame, the
// ball set returned to the snapshot's, every ball settled where the shot began.
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/game/balls/BallsFixture.h"

using namespace ZELQ;
using balls_test::BallsFixture;
using balls_test::Strike;

namespace {

struct StepBackTest : BallsFixture {
    Billard* cue = nullptr;
    Billard* goal = nullptr;
    Billard* obstacle = nullptr;
    const glm::vec3 cueAt{0.0f, 0.0f, -0.3f};
    const glm::vec3 goalAt{0.005f, 0.0f, 0.0f};
    const glm::vec3 obstacleAt{0.3f, 0.0f, 0.4f};
    std::vector<Billard*> snapshot;

    void SetUp() override {
        BallsFixture::SetUp();
        // Fine records, so that the short shot here gives a replay of many frames.
        controller->recordDuration = 0.05f;
        cue = Cue(cueAt);
        goal = controller->SetGoalBillard(1, goalAt);
        obstacle = controller->SetObstacleBillard(2, obstacleAt);
        snapshot = controller->GetAllBillardLst();
    }

    // Strikes the cue ball into the goal ball; the goal ball drops out of sight mid-shot, as a
    // pocket would take it.
    void PlayShot() {
        controller->InitRecord();
        controller->StartMove(Strike({0.0f, 0.0f, 3.0f}), false, glm::vec3(0.0f));
        ASSERT_TRUE(app.RunUntil([&] { return goal->GetHitLst().size() > 0; }, 600));
        app.RunFrames(20);
        goal->physics()->OutPocket();
        goal->gameObject().SetActive(false);
        ASSERT_TRUE(RunShot());
        ASSERT_EQ(endMoves, 1);
    }
};

}  // namespace

TEST_F(StepBackTest, ReplaysTheShotBackwardsAndSettlesWhereItBegan) {
    PlayShot();
    const glm::vec3 cueEnd = cue->transform().position();
    ASSERT_GT(glm::length(cueEnd - cueAt), 0.05f);
    const std::vector<BillardRecordData> cueRecords = *controller->GetRecords(cue);
    const std::vector<BillardRecordData> goalRecords = *controller->GetRecords(goal);
    const size_t count = cueRecords.size();
    ASSERT_GE(count, 4u);
    ASSERT_FALSE(goalRecords.back().isActive);

    // A group that came in after the shot does not belong to the snapshot.
    Billard* newcomer = controller->SetGoalBillard(4, {-0.3f, 0.0f, 0.6f});

    int called = 0;
    Log::Capture log;
    controller->StepBack(snapshot, [&] { ++called; });
    EXPECT_FALSE(newcomer->gameObject().activeSelf());
    EXPECT_EQ(controller->GetAllBillardLst(), snapshot);
    EXPECT_EQ(controller->GetWhitBillard(), cue);
    EXPECT_EQ(controller->GetGoalBillardLst(), std::vector<Billard*>{goal});

    app.Frame();
    EXPECT_TRUE(log.Contains("StepBack count " + std::to_string(count)));
    // One record per frame, newest first; the pocketed ball comes back at its last shown record.
    bool goalShown = false;
    for (size_t i = count; i-- > 0;) {
        EXPECT_EQ(cue->transform().position(), cueRecords[i].physicsData.position()) << "record " << i;
        if (goalRecords[i].isActive && !goalShown) {
            goalShown = true;
            EXPECT_TRUE(goal->gameObject().activeSelf()) << "record " << i;
            EXPECT_EQ(goal->transform().position(), goalRecords[i].physicsData.position());
        }
        if (!goalShown) {
            EXPECT_FALSE(goal->gameObject().activeSelf()) << "record " << i;
        }
        // The replayed balls pass through one another untouched.
        EXPECT_FALSE(cue->physics()->Collider()->enabled());
        EXPECT_EQ(called, 0);
        app.Frame();
    }
    EXPECT_TRUE(goalShown);
    app.RunFrames(3);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(controller->IsSteppingBack());

    for (auto [ball, at] : {std::pair{cue, cueAt}, {goal, goalAt}, {obstacle, obstacleAt}}) {
        EXPECT_EQ(ball->transform().position(), at) << ball->Number();
        EXPECT_TRUE(ball->gameObject().activeSelf());
        EXPECT_EQ(ball->PhysicsState(), BillardState::stationary);
        EXPECT_TRUE(ball->physics()->Collider()->enabled());
        EXPECT_FALSE(ball->physics()->rigid()->isKinematic());
    }
    app.RunFrames(30);
    EXPECT_EQ(called, 1);
}

TEST_F(StepBackTest, PutsPocketedBallsBackWhereTheShotBegan) {
    PlayShot();
    Log::Capture log;
    Billard* unrecorded = controller->SetObstacleBillard(5, {-0.3f, 0.0f, 0.6f});
    controller->ReturnPocketedBillardLst({goal, cue, unrecorded});
    EXPECT_TRUE(log.Contains("ReturnPocketedBillardLst 3"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "billardRecordDic can not find billard Billard"));
    EXPECT_TRUE(goal->gameObject().activeSelf());
    EXPECT_EQ(goal->PhysicsState(), BillardState::stationary);
    EXPECT_EQ(goal->transform().position(), goalAt);
    // The cue ball is not put back by this call.
    EXPECT_NE(cue->transform().position(), cueAt);
    EXPECT_FALSE(controller->CheckCueBillardPocked());
}

TEST_F(StepBackTest, PocketedCueBallComesBackWhereTheShotBegan) {
    controller->InitRecord();
    controller->StartMove(Strike({0.0f, 0.0f, 0.5f}), false, glm::vec3(0.0f));
    app.RunFrames(10);
    cue->physics()->OutPocket();
    cue->gameObject().SetActive(false);
    ASSERT_TRUE(RunShot());
    EXPECT_TRUE(controller->CheckCueBillardPocked());
    EXPECT_TRUE(cue->gameObject().activeSelf());
    EXPECT_EQ(cue->PhysicsState(), BillardState::stationary);
    EXPECT_EQ(cue->transform().position(), cueAt);
    EXPECT_FALSE(controller->CheckCueBillardPocked());
}

TEST_F(StepBackTest, RecycleDuringTheReplayStopsIt) {
    PlayShot();
    int called = 0;
    controller->StepBack(snapshot, [&] { ++called; });
    app.RunFrames(3);
    controller->Recycle();
    app.RunFrames(120);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(controller->IsSteppingBack());
    // Pooled balls stay put away: nothing of the old shot is shown again.
    for (Billard* ball : {cue, goal, obstacle})
        EXPECT_FALSE(ball->gameObject().activeSelf()) << ball->Number();
    EXPECT_EQ(controller->GetRecords(cue), nullptr);
}

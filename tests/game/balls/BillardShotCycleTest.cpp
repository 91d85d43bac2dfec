// The controller's whole shot cycle on a real table, driven the way the level controller drives
// it: balls laid out from a level's groups through the placement check, a strike, the watch until
// every ball rests, the end of the shot once, pocketed balls put back, and the step back.
#include <map>

#include "engine/core/Log.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PositionCheck.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"
#include "game/table/TableBounds.h"
#include "tests/game/balls/BallsFixture.h"

using namespace ZELQ;
using balls_test::BallsFixture;

namespace {

BillardInitData Placement(int number, const glm::vec3& at) {
    BillardInitData data;
    data.number = number;
    data.positionArray = {at.x, at.y, at.z};
    data.targetArray = {0.0f, 0.0f, 1.0f};
    return data;
}

struct ShotCycleTest : BallsFixture {
    TableAtlasSO atlas;
    Table* table = nullptr;
    std::vector<std::pair<int, Billard*>> pocketed;

    void SetUp() override {
        BallsFixture::SetUp();
        Template t;
        ASSERT_TRUE(atlas.TryGetValue(1, t));
        table = app.scene().Instantiate(t)->GetComponent<Table>();
        table->SetPocketListener([this](int id, Billard* b) { pocketed.emplace_back(id, b); });
    }

    // Legal for a ball already on the table: inside, off every pocket, clear of the others.
    bool Legal(const Billard* ball) const {
        glm::vec3 at = ball->transform().position();
        return table->bounds()->Contains(at) && !PositionCheck::GetOverLapPocket(table->Pockets(), at) &&
               !PositionCheck::GetOverLapBillardExcept(controller->GetAllBillards(), at, ball);
    }
};

}  // namespace

TEST_F(ShotCycleTest, LevelLaidOutShotPlayedPutBackAndStepBack) {
    PocketTrigger* corner = table->GetPocketById(1);
    ASSERT_NE(corner, nullptr);
    const glm::vec3 toPocket = glm::normalize(glm::vec3(0.8f, 0.0f, 1.0f));
    const glm::vec3 goalAt = corner->position() - toPocket * 0.15f;
    const glm::vec3 cueAt = goalAt - toPocket * 0.1f;

    LevelData level;
    level.cueBillardData = Placement(0, cueAt);
    BillardGroupData goals;
    goals.initDatas = {Placement(1, goalAt), Placement(2, {-0.2f, 0.0f, -0.4f}),
                       Placement(3, {-0.2f, 0.0f, -0.4f})};
    BillardGroupData obstacles;
    obstacles.initDatas = {Placement(9, {-0.49f, 0.0f, -0.89f})};  // inside a corner pocket's sphere
    level.goalGroupDatas = {goals};
    level.obstacleGroupDatas = {obstacles};

    // Lay out.
    Log::Capture log;
    controller->SetCueBillard(*level.cueBillardData);
    controller->SetGoalGroup(level.goalGroupDatas[0]);
    controller->SetObstacleGroup(level.obstacleGroupDatas[0]);
    EXPECT_TRUE(log.Contains("SetGoalGroup start at (-0.200, 0.000, -0.400)"));
    EXPECT_TRUE(log.Contains("SetObstacleGroup end at "));
    Billard* cue = controller->GetWhitBillard();
    ASSERT_EQ(controller->GetGoalBillardLst().size(), 3u);
    ASSERT_EQ(controller->GetObstacleBillardLst().size(), 1u);
    Billard* goal = controller->GetGoalBillardLst()[0];
    EXPECT_EQ(cue->transform().position(), cueAt);
    EXPECT_EQ(goal->transform().position(), goalAt);
    for (Billard* ball : controller->GetAllBillards()) EXPECT_TRUE(Legal(ball)) << ball->Number();

    // The level controller's end of the shot: illegal balls back, then the cue ball.
    bool cueBack = false;
    controller->SetEndMoveListener([&] {
        ++endMoves;
        std::vector<Billard*> balls;
        for (auto [id, ball] : pocketed) {
            // The shot lasts until the falls into the pocket are over.
            EXPECT_FALSE(ball->gameObject().activeSelf()) << ball->Number();
            EXPECT_EQ(id, 1);
            balls.push_back(ball);
        }
        controller->ReturnPocketedBillardLst(balls);
        cueBack = controller->CheckCueBillardPocked();
    });

    // Shoot straight at the goal ball with follow, so that both drop into the corner.
    controller->InitRecord();
    BillardPhysicsData strike =
        GamePhysics::CueStrikeCal(*cue->physics(), 0.567f, toPocket * 2.0f, 0.0f, 0.0f, 1.0f, 0.8f);
    controller->StartMove(strike, false, glm::vec3(0.0f));
    ASSERT_TRUE(RunShot());
    app.RunFrames(30);
    EXPECT_EQ(endMoves, 1);
    ASSERT_EQ(pocketed.size(), 2u);
    EXPECT_TRUE(cueBack);
    for (Billard* ball : controller->GetAllBillards()) {
        EXPECT_TRUE(ball->gameObject().activeSelf()) << ball->Number();
        EXPECT_EQ(ball->PhysicsState(), BillardState::stationary) << ball->Number();
        EXPECT_TRUE(Legal(ball)) << ball->Number();
    }
    EXPECT_EQ(cue->transform().position(), cueAt);
    EXPECT_EQ(goal->transform().position(), goalAt);

    // A second shot, cue ball into ball 2, then the step back: the shot runs backwards from
    // where it ended and every ball is left where it stood before it.
    pocketed.clear();
    const std::vector<Billard*> snapshot = controller->GetAllBillardLst();
    std::map<Billard*, glm::vec3> stood;
    for (Billard* ball : snapshot) stood[ball] = ball->transform().position();
    Billard* two = controller->GetGoalBillardLst()[1];
    glm::vec3 aim = glm::normalize(two->transform().position() - cueAt);
    controller->InitRecord();
    controller->StartMove(
        GamePhysics::CueStrikeCal(*cue->physics(), 0.567f, aim * 1.5f, 0.0f, 0.0f, 0.0f, 0.8f), false,
        glm::vec3(0.0f));
    ASSERT_TRUE(RunShot());
    EXPECT_EQ(endMoves, 2);
    const glm::vec3 cueEnd = cue->transform().position();
    ASSERT_GT(glm::length(cueEnd - cueAt), 0.1f);
    ASSERT_GT(glm::length(two->transform().position() - stood[two]), 0.05f);

    int done = 0;
    controller->StepBack(snapshot, [&] { ++done; });
    bool seenOnTheWay = false;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            glm::vec3 at = cue->transform().position();
            seenOnTheWay = seenOnTheWay || (at != cueEnd && at != cueAt);
            return done > 0;
        },
        600));
    EXPECT_TRUE(seenOnTheWay);
    for (Billard* ball : snapshot) {
        EXPECT_EQ(ball->transform().position(), stood[ball]) << ball->Number();
        EXPECT_TRUE(ball->gameObject().activeSelf());
        EXPECT_EQ(ball->PhysicsState(), BillardState::stationary);
    }
}

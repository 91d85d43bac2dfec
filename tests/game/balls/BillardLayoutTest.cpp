// The packaged levels laid out by the controller on their own tables: every ball where the level
// puts it, unless that spot is taken, and every spot legal.
#include "game/progress/DataBase.h"
#include "game/table/PositionCheck.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"
#include "game/table/TableBounds.h"
#include "tests/game/balls/BallsFixture.h"

using namespace ZELQ;
using balls_test::BallsFixture;

TEST_F(BallsFixture, PackagedLevelsLayOutOnLegalSpots) {
    TableAtlasSO atlas;
    for (int levelId : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(levelId));
        const LevelData* level = Data::DataBase::LoadLevelDataById(levelId);
        ASSERT_NE(level, nullptr);
        Template t;
        ASSERT_TRUE(atlas.TryGetValue(level->tableId, t));
        Table* table = app.scene().Instantiate(t)->GetComponent<Table>();
        ASSERT_EQ(Table::Shown(), table);

        // Takes back the balls of the level before, so that the counts below cover this level
        // alone.
        controller->Recycle();
        controller->SetCueBillard(*level->cueBillardData);
        // Tallied from the level data and compared with the controller's lists, so a placement
        // that yields no ball shows up as a missing one.
        size_t goals = 0, obstacles = 0;
        for (const BillardGroupData& group : level->goalGroupDatas) {
            controller->SetGoalGroup(group);
            goals += group.initDatas.size();
        }
        for (const BillardGroupData& group : level->obstacleGroupDatas) {
            controller->SetObstacleGroup(group);
            obstacles += group.initDatas.size();
        }
        EXPECT_EQ(controller->GetGoalBillardLst().size(), goals);
        EXPECT_EQ(controller->GetObstacleBillardLst().size(), obstacles);
        EXPECT_EQ(controller->GetAllBillards().size(), 1 + goals + obstacles);
        EXPECT_EQ(controller->GetWhitBillard()->transform().position(), level->cueBillardData->Position());

        const auto& balls = controller->GetAllBillards();
        // The ball under test is left out of the overlap check, as it would otherwise overlap
        // itself.
        for (Billard* ball : balls) {
            glm::vec3 at = ball->transform().position();
            EXPECT_TRUE(table->bounds()->Contains(at)) << ball->Number();
            EXPECT_EQ(PositionCheck::GetOverLapPocket(table->Pockets(), at), nullptr) << ball->Number();
            EXPECT_EQ(PositionCheck::GetOverLapBillardExcept(balls, at, ball), nullptr) << ball->Number();
        }
        // Index 0 is the cue ball, which was placed first; goal balls follow in group order. With
        // groups of 3 and 2 placements, the first takes indices 1 to 3 and the second 4 and 5.
        size_t i = 1;
        for (const BillardGroupData& group : level->goalGroupDatas)
            for (const BillardInitData& placement : group.initDatas) {
                Billard* ball = balls[i++];
                EXPECT_EQ(ball->Number(), placement.number);
                // A level's own spots are legal, so none is moved.
                EXPECT_EQ(ball->transform().position(), placement.Position());
            }
        // No frame runs inside the loop, so the table is removed at once; the next pass expects
        // its own table to be the shown one.
        Scene::Active().DestroyImmediate(&table->gameObject());
    }
}

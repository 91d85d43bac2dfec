// The longest shots the cue can play on a real table: the strongest cue (3 m/s) with a full
// break, with top spin along the table, with side spin across it. Their records must replay
// within about two seconds at 60 frames per second (one record per frame).
#include "engine/core/Time.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"
#include "tests/game/balls/BallsFixture.h"

using namespace ZELQ;
using balls_test::BallsFixture;

namespace {

struct LongShot {
    const char* name;
    glm::vec3 direction;
    float side;
    float top;
    bool rack;
};

const LongShot kLongShots[] = {
    {"break", {0.0f, 0.0f, 1.0f}, 0.0f, 0.0f, true},
    {"top spin along the table", {0.0f, 0.0f, 1.0f}, 0.0f, 1.0f, false},
    {"draw along the table", {0.0f, 0.0f, 1.0f}, 0.0f, -1.0f, false},
    {"side spin across the table", {1.0f, 0.0f, 0.3f}, 1.0f, 0.0f, false},
    {"side spin down the table", {0.4f, 0.0f, 1.0f}, -0.7f, 0.7f, false},
};

}  // namespace

TEST_F(BallsFixture, LongestShotsReplayWithinTwoSeconds) {
    TableAtlasSO atlas;
    Template t;
    ASSERT_TRUE(atlas.TryGetValue(1, t));
    app.scene().Instantiate(t);
    const glm::vec3 start(0.0f, 0.0f, -0.55f);
    double longest = 0.0;
    for (const LongShot& shot : kLongShots) {
        SCOPED_TRACE(shot.name);
        controller->Recycle();
        Billard* cue = Cue(start);
        int number = 1;
        const float d = 2.0f * R * 1.001f;
        if (shot.rack)
            for (int row = 0; row < 4; ++row)
                for (int i = 0; i <= row; ++i)
                    controller->SetGoalBillard(number++,
                                               {(i - row * 0.5f) * d, 0.0f, 0.35f + row * d * 0.866f});
        BillardPhysicsData strike = GamePhysics::CueStrikeCal(
            *cue->physics(), 0.567f, glm::normalize(shot.direction) * 3.0f, 0.0f, shot.side, shot.top, 0.8f);
        controller->InitRecord();
        controller->StartMove(strike, false, glm::vec3(0.0f));
        double began = Time::time();
        ASSERT_TRUE(RunShot());
        longest = std::max(longest, Time::time() - began);
        EXPECT_LE(controller->GetRecords(cue)->size(), 122u);
    }
    RecordProperty("longest_shot_seconds", std::to_string(longest));
}

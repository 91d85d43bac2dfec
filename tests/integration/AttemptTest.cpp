// Whole attempts played headless through the game as built for play: the level controller, the
// cue and the slider's entry point (StepStart), the real strike, physics, pockets and rules. The
// end screens are stand-ins that count how often they were opened.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/cue/CueController.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/GameChannels.h"
#include "game/events/VoidEventChannelSO.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/level/ShotPlayer.h"
#include "game/physics/BillardState.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/table/GhostBall.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/EffectManager.h"
#include "tests/fixtures/HeadlessGame.h"
#include "tests/support/ShotAims.h"

namespace {

// Table 1: side pockets 2 at (0.52, 0, 0) and 5 at (-0.52, 0, 0).
constexpr int kRightSide = 2;

// Builds a Normal level on table 1 with one group for the goal balls. Tests vary just the cues and
// the ball positions, so a shot's outcome follows from the numbers they pass.
LevelData Level(int cues, glm::vec3 cue, std::vector<BillardInitData> goals,
                std::vector<BillardInitData> obstacles = {}) {
    LevelData level;
    level.id = 20;
    level.tableId = 1;
    level.cueNumber = cues;
    level.goalType = GoalType::Normal;
    level.firstGoalPocketId = -1;
    BillardInitData c = Ball(0, cue);
    c.targetArray = {0.0f, 0.0f, 1.0f};
    level.cueBillardData = c;
    BillardGroupData g;
    g.initDatas = std::move(goals);
    level.goalGroupDatas.push_back(g);
    // With no obstacles the level gets no obstacle group at all, rather than an empty one.
    if (!obstacles.empty()) {
        BillardGroupData o;
        o.initDatas = std::move(obstacles);
        level.obstacleGroupDatas.push_back(o);
    }
    return level;
}

class AttemptTest : public ::testing::Test {
protected:
    void Begin(const LevelData& data) {
        level = data;
        std::string error;
        ASSERT_TRUE(player.Start(level, error)) << error;
        UIManager* ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        // Each pair holds a type and the address of a fixture member, so assigning through it
        // fills complete, fail or revive.
        for (auto [type, screen] :
             {std::pair{UIType::LevelComplete, &complete}, std::pair{UIType::LevelFail, &fail},
              std::pair{UIType::Revive, &revive}}) {
            GameObject* o = player.app().scene().CreateObject("Screen");
            *screen = o->AddComponent<CountingScreen>();
            (*screen)->Init();
            // The manager was already running when these screens were made, so they are
            // initialised by hand above before they join its array.
            ui->uiBaseArry.push_back({type, *screen});
        }
    }

    GameManager& game() { return player.game(); }
    ZELQ::BillardController& balls() { return *ZELQ::BillardController::Instance(); }

    ZELQ::Billard* BallNumber(int number) { return NumberedBall(number); }

    /// A shot at the ghost ball that sends `target` straight into pocket `pocketId`.
    ShotPlayer::Shot Pot(int target, int pocketId, float power) {
        // The positions are read at the time of the call, so build the shot after Begin and while
        // the target lies where it is to be hit.
        return PotShot(BallNumber(target)->transform().position(),
                       game().CurrentTable()->GetPocketById(pocketId)->position(), power);
    }

    static ShotPlayer::Shot Dry() { return DryShot(); }

    // Drops the shot's result: the tests read the outcome from the game and from the counting
    // screens.
    void Play(const ShotPlayer::Shot& shot) {
        ShotPlayer::ShotResult result;
        std::string error;
        ASSERT_TRUE(player.Play(shot, result, error)) << error;
    }

    // Declared before the player and therefore destroyed after it. Holding a copy here also lets
    // tests pass Begin a temporary.
    LevelData level;
    ShotPlayer player;
    // The scene owns these screens; the pointers are null until Begin sets them.
    CountingScreen* complete = nullptr;
    CountingScreen* fail = nullptr;
    CountingScreen* revive = nullptr;
};

TEST_F(AttemptTest, WinLandsWhileBallsRollAndOnlyOnce) {
    // A cut shot: the goal ball drops at once, the cue ball runs on for a while.
    Begin(Level(3, {0.1f, 0.0f, -0.35f}, {Ball(1, {0.42f, 0.0f, 0.0f})}));
    const int32_t levelBefore = ApplicationModel::CurrentLevel;
    double goalAt = -1.0;
    auto& goalChannel = EventChannelAssets::Get<VoidEventChannelSO>(GameChannels::cueCompleteChange);
    auto onGoal = [&] {
        // The goalAt < 0 test keeps the first moment the count was full, so a later raise of the
        // channel can't shift the time measured against.
        if (game().GoalComplete() == game().GoalNumber() && goalAt < 0.0) goalAt = Time::time();
    };
    // Kept as a named object because the same delegate is needed again to unsubscribe.
    Delegate<> listener(onGoal);
    goalChannel.OnEventRaised += listener;
    ShotPlayer::Shot shot = Pot(1, kRightSide, 0.8f);
    Play(shot);
    // The lambda refers to locals of this test, so it has to leave the channel before they go out
    // of scope.
    goalChannel.OnEventRaised -= listener;

    EXPECT_TRUE(game().IsGoalComplete());
    EXPECT_EQ(complete->entered, 1);
    EXPECT_TRUE(complete->ballsMovingOnEnter) << "the win waits for nothing but its 0.2 s";
    ASSERT_GE(goalAt, 0.0);
    // The screen opens on a frame boundary, so up to one 60 Hz frame may be added: a goal at 1.000
    // s may show its screen at about 1.217 s.
    EXPECT_NEAR(complete->enteredAt - goalAt, 0.2, 1.0 / 60.0 + 1e-6);
    // The shot's own judging came later and neither won again nor handed the turn back.
    EXPECT_EQ(game().JudgedShots(), 1);
    EXPECT_EQ(game().State(), GameState::Init);
    // Exactly one level further; a win counted twice would give 2.
    EXPECT_EQ(ApplicationModel::CurrentLevel, levelBefore + 1);
    EXPECT_EQ(revive->entered, 0);
    EXPECT_EQ(fail->entered, 0);
    // 120 frames are 2 s at 60 Hz, ten times the win's delay, so a second win still pending would
    // have shown by now.
    player.app().RunFrames(120);
    EXPECT_EQ(complete->entered, 1);
    EXPECT_NE(game().State(), GameState::Player);
}

TEST_F(AttemptTest, RetryRightAfterTheGoalIsNotWonByTheOldAttempt) {
    Begin(Level(3, {0.1f, 0.0f, -0.35f}, {Ball(1, {0.42f, 0.0f, 0.0f})}));
    const int32_t levelBefore = ApplicationModel::CurrentLevel;
    auto& goalChannel = EventChannelAssets::Get<VoidEventChannelSO>(GameChannels::cueCompleteChange);
    bool restarted = false;
    Delegate<> listener([&] {
        // The listener just sets a flag. The restart comes after RunUntil returns, so it doesn't
        // run in the middle of the event being raised.
        if (!restarted && game().GoalComplete() == game().GoalNumber()) restarted = true;
    });
    goalChannel.OnEventRaised += listener;
    ShotPlayer::Shot shot = Pot(1, kRightSide, 0.8f);
    // The shot is played by hand here so the retry can come while the win is pending.
    ASSERT_TRUE(player.WaitForTurn());
    // aimAt is a point on the table plane: its y holds the world z.
    CueController::Instance()->LookAt(glm::vec3(shot.aimAt->x, 0.0f, shot.aimAt->y));
    game().StepStart(shot.power);
    ASSERT_TRUE(player.app().RunUntil([&] { return restarted; }, 600));
    goalChannel.OnEventRaised -= listener;
    game().GameRestart();
    // One second at 60 Hz, well past the 0.2 s after which the old attempt's win would have
    // landed.
    player.app().RunFrames(60);
    EXPECT_FALSE(game().IsGoalComplete());
    EXPECT_EQ(complete->entered, 0);
    EXPECT_EQ(ApplicationModel::CurrentLevel, levelBefore);
    EXPECT_EQ(game().State(), GameState::Player);
}

TEST_F(AttemptTest, StarsFollowTheStarEvent) {
    for (bool unlocked : {false, true}) {
        ShotPlayer fresh;
        std::string error;
        LevelData data = Level(3, {0.1f, 0.0f, -0.35f}, {Ball(1, {0.42f, 0.0f, 0.0f})});
        ASSERT_TRUE(fresh.Start(data, error)) << error;
        // The unlocked pass plays at exactly StarUnlockLevel, which pins the boundary: that level
        // already pays stars.
        ApplicationModel::CurrentLevel = unlocked ? Data::DataBase::StarUnlockLevel : 1;
        // Stars are compared as a difference, since the model is shared and may hold some already.
        const int32_t starsBefore = ApplicationModel::CurrentStar;
        ShotPlayer::ShotResult result;
        glm::vec3 t(0.42f, 0.0f, 0.0f);
        // The direction runs along x from the ball at 0.42 to the side pocket at 0.52, so a
        // straight push pots it.
        glm::vec3 ghost = GhostBall(t, glm::vec3(1.0f, 0.0f, 0.0f));
        ShotPlayer::Shot shot;
        shot.aimAt = glm::vec2(ghost.x, ghost.z);
        shot.power = 0.6f;
        ASSERT_TRUE(fresh.Play(shot, result, error)) << error;
        ASSERT_TRUE(fresh.game().IsGoalComplete());
        // One goal ball with two cues left.
        EXPECT_EQ(ApplicationModel::CurrentStar - starsBefore, unlocked ? 3 : 0) << unlocked;
    }
}

// One cue and a dry shot leave 0 cues and open the revive. Taking it gives 3, and three more dry
// shots use them up, which this time ends in the fail screen.
TEST_F(AttemptTest, LastCueOffersReviveOnceThenFails) {
    Begin(Level(1, {0.0f, 0.0f, 0.3f}, {Ball(1, {-0.3f, 0.0f, 0.6f})}));
    Play(Dry());
    EXPECT_EQ(revive->entered, 1);
    EXPECT_TRUE(game().IsReviveOffered());
    EXPECT_EQ(game().CueRest(), 0);
    EXPECT_EQ(game().State(), GameState::Moving);
    // No turn comes back while the offer is open, so waiting for one has to fail.
    EXPECT_FALSE(player.WaitForTurn());

    // The revive popup closes itself when taken, and the in-game display beneath resumes.
    UIManager::Instance()->PopUI();
    game().GameRevive();
    EXPECT_EQ(game().CueRest(), 3);
    // The count is checked before each shot, so failing after the first or second of the three
    // would be caught; the third is the one that fails.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fail->entered, 0) << "shot " << i;
        Play(Dry());
    }
    EXPECT_EQ(revive->entered, 1) << "one revive per attempt";
    EXPECT_EQ(fail->entered, 1);
    EXPECT_TRUE(game().IsFailed());
    // One, not two: running out of cues with the revive on offer did not count as a failure.
    EXPECT_EQ(ApplicationModel::LevelFailCount, 1);
    EXPECT_EQ(game().State(), GameState::Moving) << "the state stays as it was";
}

TEST_F(AttemptTest, ExtraCueBuffOnTheLastShotKeepsTheAttemptAlive) {
    Begin(Level(1, {0.1f, 0.0f, -0.35f}, {Ball(1, {0.42f, 0.0f, 0.0f}), Ball(2, {-0.3f, 0.0f, 0.6f})}));
    // The buff waits at the side pocket the shot is played into.
    EffectManager::Instance()->ShowBuff(LevelStep::BuffExtraCue,
                                        game().CurrentTable()->GetPocketById(kRightSide));
    // Ball 2 stays on the table, so this pot makes 1 goal of 2 and the attempt is not won.
    Play(Pot(1, kRightSide, 0.5f));
    ASSERT_EQ(game().GoalComplete(), 1);
    // 1 cue, less 1 for the shot, plus 1 from the buff.
    EXPECT_EQ(game().CueRest(), 1);
    EXPECT_EQ(revive->entered, 0);
    EXPECT_EQ(fail->entered, 0);
    EXPECT_TRUE(player.WaitForTurn());
    EXPECT_EQ(game().State(), GameState::Player);
}

// The counterpart of the test above: same balls, same shot, no buff. The revive opening here shows
// that the buff alone kept that attempt going.
TEST_F(AttemptTest, WithoutTheBuffTheSameShotOffersTheRevive) {
    Begin(Level(1, {0.1f, 0.0f, -0.35f}, {Ball(1, {0.42f, 0.0f, 0.0f}), Ball(2, {-0.3f, 0.0f, 0.6f})}));
    Play(Pot(1, kRightSide, 0.5f));
    ASSERT_EQ(game().GoalComplete(), 1);
    EXPECT_EQ(revive->entered, 1);
}

TEST_F(AttemptTest, StepBackRestoresEveryBall) {
    Begin(Level(4, {0.1f, 0.0f, -0.35f}, {Ball(1, {0.42f, 0.0f, 0.0f}), Ball(2, {-0.3f, 0.0f, 0.6f})},
                {Ball(8, {0.2f, 0.0f, 0.3f}), Ball(9, {-0.2f, 0.0f, -0.5f})}));
    // Ball pointers are kept along with the positions, so stepping back has to restore these same
    // objects rather than replace them with new ones.
    std::vector<std::pair<ZELQ::Billard*, glm::vec3>> before;
    for (ZELQ::Billard* b : balls().GetAllBillardLst()) before.emplace_back(b, b->transform().position());
    // The cue ball, two goal balls and two obstacles.
    ASSERT_EQ(before.size(), 5u);

    Play(Pot(1, kRightSide, 0.9f));
    ASSERT_EQ(game().GoalComplete(), 1);
    ASSERT_EQ(game().CueRest(), 3);
    ASSERT_TRUE(player.WaitForTurn());
    bool moved = false;
    // One ball moved by more than 0.01 is enough. Without this check, a shot that stirred nothing
    // would let the comparison below pass for free.
    for (auto& [b, at] : before) moved |= glm::distance(b->transform().position(), at) > 0.01f;
    ASSERT_TRUE(moved);

    ASSERT_TRUE(PropManager::Instance()->IsPropUnlock(LevelStep::PropBack));
    ASSERT_TRUE(game().CanStepBack());
    PropManager::Instance()->UseProp(LevelStep::PropBack);
    // Stepping back is not instant: the state turns to Animation at once, and positions can be
    // compared only when the turn has returned.
    EXPECT_EQ(game().State(), GameState::Animation);
    ASSERT_TRUE(player.WaitForTurn());

    EXPECT_EQ(game().State(), GameState::Player);
    // The spent cue comes back, 3 to 4, and the goal is taken off the count.
    EXPECT_EQ(game().CueRest(), 4);
    EXPECT_EQ(game().GoalComplete(), 0);
    EXPECT_EQ(balls().GetAllBillardLst().size(), before.size());
    for (auto& [b, at] : before) {
        EXPECT_NE(b->PhysicsState(), ZELQ::BillardState::pocketed) << "ball " << b->Number();
        // A hundred times tighter than the 0.01 that counted as moved, so a ball left where the
        // shot put it can't pass as restored.
        EXPECT_LT(glm::distance(b->transform().position(), at), 1e-4f) << "ball " << b->Number();
    }
    // The one shot played has been undone, so there is nothing further to step back to.
    EXPECT_FALSE(game().CanStepBack());
}

}  // namespace

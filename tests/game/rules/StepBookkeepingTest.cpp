// Step bookkeeping on shots that pocket nothing: cues, group release by shots, the buff chance,
// the step-back snapshot and the per-step prop locks, props paid at the shot and refunded by a
// step back.
#include <string>

#include "engine/core/Log.h"
#include "game/ui/effects/BuffEffect.h"
#include "tests/game/rules/RulesFixture.h"

using namespace rules_test;

namespace {

// A goal ball far from the cue ball's roll, so dry shots never touch it.
LevelData DryLevel(int cues) {
    LevelData l = Level(GoalType::Normal, cues, {-0.2f, 0.0f, 0.5f});
    l.goalGroupDatas = {Group(0, {Ball(1, {0.3f, 0.0f, 0.6f})})};
    return l;
}

}  // namespace

TEST_F(RulesFixture, GroupsReleasedByShotsEnterOnePerTurnAtTheirThreshold) {
    LevelData l = DryLevel(5);
    l.goalDependCueNumber = true;
    l.goalGroupDatas.push_back(Group(1, {Ball(2, {0.3f, 0.0f, 0.3f})}));
    l.goalGroupDatas.push_back(Group(1, {Ball(3, {0.3f, 0.0f, 0.0f})}));
    l.obstacleDependCueNumber = true;
    l.obstacleGroupDatas = {Group(0, {Ball(9, {0.3f, 0.0f, -0.3f})}),
                            Group(2, {Ball(10, {0.3f, 0.0f, -0.6f})})};
    Start(l);
    // At the start: the first goal group (no target yet) and the obstacle group due at 0.
    EXPECT_NE(BallNumber(1), nullptr);
    EXPECT_NE(BallNumber(9), nullptr);
    EXPECT_EQ(BallNumber(2), nullptr);
    EXPECT_EQ(BallNumber(10), nullptr);
    EXPECT_EQ(rules().GoalNumber(), 3);
    EXPECT_EQ(rules().GoalRestInTable(), 1);

    ASSERT_TRUE(DryShot());
    EXPECT_EQ(rules().PlayStep(), 1);
    EXPECT_NE(BallNumber(2), nullptr);  // threshold 1 reached
    EXPECT_EQ(BallNumber(3), nullptr);  // also due, but one goal group per turn
    EXPECT_EQ(BallNumber(10), nullptr);

    ASSERT_TRUE(DryShot());
    EXPECT_NE(BallNumber(3), nullptr);
    EXPECT_NE(BallNumber(10), nullptr);
    EXPECT_EQ(rules().GoalRestInTable(), 3);  // Normal: every goal ball on the table is a target
    EXPECT_EQ(rules().CueRest(), 3);
    EXPECT_EQ(rules().GoalStep(), 0);
}

TEST_F(RulesFixture, CuesRunOutAndNeverGoBelowZero) {
    Start(DryLevel(2));
    EXPECT_EQ(rules().CueNumber(), 2);
    ASSERT_TRUE(DryShot());
    EXPECT_EQ(rules().CueRest(), 1);
    EXPECT_FALSE(rules().IsNoStep());
    ASSERT_TRUE(DryShot());
    EXPECT_TRUE(rules().IsNoStep());
    ASSERT_TRUE(DryShot());
    EXPECT_EQ(rules().CueRest(), 0);
    rules().AddRestStep(3);
    EXPECT_EQ(rules().CueRest(), 3);
    rules().ReduceRestStep(5);
    EXPECT_EQ(rules().CueRest(), 0);
}

TEST_F(RulesFixture, FirstShotOfAnAttemptCostsOneLife) {
    ApplicationModel::CurrentLife = 5;
    Start(DryLevel(4));
    EXPECT_FALSE(rules().IsReducedLife());
    ASSERT_TRUE(DryShot());
    EXPECT_TRUE(rules().IsReducedLife());
    EXPECT_EQ(ApplicationModel::CurrentLife, 4);
    ASSERT_TRUE(DryShot());
    EXPECT_EQ(ApplicationModel::CurrentLife, 4);
    Start(DryLevel(4));  // a new attempt costs again
    ASSERT_TRUE(DryShot());
    EXPECT_EQ(ApplicationModel::CurrentLife, 3);
}

TEST_F(RulesFixture, NoBuffWithoutFailures) {
    ApplicationModel::LevelFailCount = 0;
    Start(DryLevel(12));
    Log::Capture log;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(DryShot());
        EXPECT_EQ(rules().CurrentBuffId(), -1);
    }
    EXPECT_TRUE(log.Contains("buff not show when failcount = 0"));
    EXPECT_EQ(rules().BuffCount(), 10);
}

// The chance grows by 0.025 per failure and 0.1 per shot without a legal pocketing since the
// last buff: two failures and three dry shots give 0.35. The draw decides: a buff comes exactly
// when it is at most the chance, and it is one of 99, 100, 101; the count restarts.
TEST_F(RulesFixture, BuffChanceFollowsFailuresAndDryShots) {
    ApplicationModel::LevelFailCount = 2;
    int checked = 0;
    for (uint32_t seed = 1; seed < 40 && checked < 4; ++seed) {
        LevelStep::SetSeed(seed);
        Start(DryLevel(6));
        ASSERT_TRUE(DryShot());
        ASSERT_TRUE(DryShot());
        if (rules().CurrentBuffId() != -1 || rules().BuffCount() != 2) continue;  // a buff came early
        Log::Capture log;
        ASSERT_TRUE(DryShot());
        std::string line;
        for (const auto& l : log.Lines())
            if (l.text.rfind("buffRate current: ", 0) == 0) line = l.text;
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.find(" aim: 0.35 (b: 3 l: 2"), std::string::npos) << line;
        const float r = std::stof(line.substr(std::string("buffRate current: ").size()));
        if (r <= 0.35f) {
            EXPECT_GE(rules().CurrentBuffId(), 99);
            EXPECT_LE(rules().CurrentBuffId(), 101);
            EXPECT_EQ(rules().BuffCount(), 0);
            // The hand-over's aim pocket shows it there.
            rules().FreshAimPocket();
            ASSERT_NE(rules().TragetPocket(), nullptr);
            EXPECT_EQ(effects->buffEffect->Step(), BuffEffect::StepWaiting);
            EXPECT_EQ(effects->buffEffect->Pocket(), rules().TragetPocket());
            EXPECT_EQ(effects->buffEffect->BuffId(), rules().CurrentBuffId());
        } else {
            EXPECT_EQ(rules().CurrentBuffId(), -1);
            EXPECT_EQ(rules().BuffCount(), 3);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

TEST_F(RulesFixture, StepBackRestoresTheSnapshotWithCuesFromTheCurrentCount) {
    ApplicationModel::PropBackCount = 2;
    props->ResetPropStatus();
    Start(DryLevel(3));
    // The first turn has no snapshot: step back locked.
    EXPECT_FALSE(rules().CanStepBack());
    EXPECT_TRUE(props->IsPropLockUse(LevelStep::PropBack));
    EXPECT_FALSE(props->IsPropLockUse(LevelStep::PropHold));

    ZELQ::Billard* cue = balls->GetWhitBillard();
    const glm::vec3 before = cue->transform().position();
    ASSERT_TRUE(DryShot());
    EXPECT_GT(glm::length(cue->transform().position() - before), 0.05f);
    EXPECT_EQ(rules().CueRest(), 2);
    EXPECT_TRUE(rules().CanStepBack());
    EXPECT_FALSE(props->IsPropLockUse(LevelStep::PropBack));

    props->UseProp(LevelStep::PropBack);
    EXPECT_EQ(game->State(), GameState::Animation);
    ASSERT_TRUE(app->RunUntil([&] { return game->State() == GameState::Player; }, 600));
    EXPECT_LT(glm::length(cue->transform().position() - before), 1e-4f);
    EXPECT_EQ(rules().CueRest(), 3);  // 2 left now, plus the one given back
    EXPECT_EQ(rules().PlayStep(), 0);
    EXPECT_FALSE(rules().CanStepBack());
    EXPECT_FALSE(game->CanStepBack());
    EXPECT_EQ(ApplicationModel::PropBackCount, 1);  // paid at once
    EXPECT_TRUE(props->IsPropLockUse(LevelStep::PropBack));

    // Still locked through the turn; the next shot's end unlocks it.
    ASSERT_TRUE(DryShot());
    EXPECT_TRUE(rules().CanStepBack());
    EXPECT_FALSE(props->IsPropLockUse(LevelStep::PropBack));
}

TEST_F(RulesFixture, PropsArePaidWhenTheShotStarts) {
    ApplicationModel::PropHoldCount = 1;
    ApplicationModel::PropAimCount = 3;
    props->ResetPropStatus();
    Start(DryLevel(4));

    props->UseProp(LevelStep::PropHold);
    EXPECT_EQ(props->GetCurrentPropNumber(LevelStep::PropHold), 0);  // shown one less
    EXPECT_EQ(ApplicationModel::PropHoldCount, 1);                   // not paid yet
    EXPECT_TRUE(props->IsPropInUse(LevelStep::PropHold));
    EXPECT_TRUE(props->IsPropLockUse(LevelStep::PropHold));
    EXPECT_TRUE(rules().GetCurrentPropStatusDic().at(LevelStep::PropHold));

    rules().StepStart();
    EXPECT_EQ(ApplicationModel::PropHoldCount, 0);
    EXPECT_EQ(props->GetCurrentPropNumber(LevelStep::PropHold), 0);
    EXPECT_FALSE(props->IsPropInUse(LevelStep::PropHold));
    EXPECT_TRUE(props->IsPropLockUse(LevelStep::PropHold));  // the lock carries the effect through the shot
    EXPECT_EQ(ApplicationModel::PropAimCount, 3);            // not switched on: not paid

    rules().CheckPocketLegal();
    rules().NextCueStep();
    pushLocks();
    EXPECT_FALSE(props->IsPropLockUse(LevelStep::PropHold));  // one shot only
    rules().StepStart();
    EXPECT_EQ(ApplicationModel::PropHoldCount, 0);
}

TEST_F(RulesFixture, APropSwitchedOnAndUndoneByAStepBackIsRefunded) {
    ApplicationModel::PropAimCount = 2;
    ApplicationModel::PropBackCount = 1;
    props->ResetPropStatus();
    Start(DryLevel(3));
    ASSERT_TRUE(DryShot());

    props->UseProp(LevelStep::PropAim);
    EXPECT_EQ(props->GetCurrentPropNumber(LevelStep::PropAim), 1);
    props->UseProp(LevelStep::PropBack);
    ASSERT_TRUE(app->RunUntil([&] { return game->State() == GameState::Player; }, 600));
    EXPECT_EQ(ApplicationModel::PropAimCount, 2);
    EXPECT_EQ(props->GetCurrentPropNumber(LevelStep::PropAim), 2);
    EXPECT_FALSE(props->IsPropInUse(LevelStep::PropAim));
    EXPECT_EQ(ApplicationModel::PropBackCount, 0);
    EXPECT_EQ(props->GetCurrentPropNumber(LevelStep::PropBack), 0);

    ASSERT_TRUE(DryShot());
    EXPECT_EQ(ApplicationModel::PropAimCount, 2);  // the refunded prop is not paid by the replayed shot
}

TEST_F(RulesFixture, GrantingPropsDuringALevelClearsEveryInUseMarkWithoutPayment) {
    ApplicationModel::PropHoldCount = 1;
    ApplicationModel::PropAimCount = 1;
    props->ResetPropStatus();
    Start(DryLevel(4));
    props->UseProp(LevelStep::PropHold);
    EventRewardData reward;
    reward.Origin = "reward";
    reward.Rewards = {GameRewardData{LevelStep::PropAim, 2}};
    ApplicationModel::EventRewardAdd(reward);
    EXPECT_EQ(ApplicationModel::PropAimCount, 3);
    EXPECT_EQ(props->GetCurrentPropNumber(LevelStep::PropAim), 3);
    EXPECT_FALSE(props->IsPropInUse(LevelStep::PropHold));
    EXPECT_EQ(props->GetCurrentPropNumber(LevelStep::PropHold), 1);
    rules().StepStart();
    EXPECT_EQ(ApplicationModel::PropHoldCount, 1);  // the mark was cleared: nothing to pay
}

TEST_F(RulesFixture, PropsUnlockByLevelAndUnknownIdsAnswerNothing) {
    ApplicationModel::PropBackCount = 1;
    ApplicationModel::PropAimCount = 0;
    props->ResetPropStatus();
    PropData data;
    ASSERT_TRUE(props->TryGetPropData(LevelStep::PropBack, data));
    EXPECT_EQ(props->GetPropName(LevelStep::PropBack), data.Name);
    EXPECT_EQ(data.TrimDesc(), data.Desc.substr(0, data.Desc.find_last_not_of(" \n") + 1));
    LevelData l = DryLevel(3);
    struct Case {
        int levelId;
        bool unlocked;
    };
    for (const Case& c : {Case{data.UnlockLevel - 1, false}, Case{data.UnlockLevel, true}}) {
        l.id = c.levelId;
        Start(l);
        EXPECT_EQ(props->IsPropUnlock(LevelStep::PropBack), c.unlocked) << c.levelId;
        EXPECT_EQ(props->CanReduceProp(LevelStep::PropBack), c.unlocked) << c.levelId;
    }
    props->ResetPropStatus();
    EXPECT_FALSE(props->CanReduceProp(LevelStep::PropAim));  // unlocked or not, none owned

    EXPECT_FALSE(props->TryGetPropData(7, data));
    EXPECT_EQ(data.Id, 0);
    EXPECT_EQ(props->GetPropName(7), "");
    EXPECT_EQ(props->GetCurrentPropStatus(7), nullptr);
    EXPECT_FALSE(props->IsPropUnlock(7));
    EXPECT_FALSE(props->IsPropLockUse(7));
    props->UseProp(7);
    props->AddPropNumber(7, 3, "coins");
    EXPECT_FALSE(props->IsPropInUse(7));
}

// A collected buff 100 or 101 is handed to the level controller's prop use: the lock alone gives
// the prop's effect for the coming shot, and nothing is paid.
TEST_F(RulesFixture, ABuffGrantsAPropForOneShotWithoutPayment) {
    ApplicationModel::PropHoldCount = 1;
    props->ResetPropStatus();
    Start(DryLevel(4));
    ASSERT_TRUE(DryShot());
    game->UseProp(LevelStep::PropHold);
    EXPECT_TRUE(props->IsPropLockUse(LevelStep::PropHold));
    EXPECT_FALSE(props->IsPropInUse(LevelStep::PropHold));
    EXPECT_EQ(props->GetCurrentPropNumber(LevelStep::PropHold), 1);
    ASSERT_TRUE(DryShot());
    EXPECT_EQ(ApplicationModel::PropHoldCount, 1);
    EXPECT_FALSE(props->IsPropLockUse(LevelStep::PropHold));
}

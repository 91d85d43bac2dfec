// The goal rules judged on real pocketings on table 1: straight shots into the right side
// pocket, legal or put back by goal type and goal pocket, obstacles, the cue ball, group release
// by goals, the aim pocket and the buff waiting at a pocket.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ui/effects/BuffEffect.h"
#include "game/ui/effects/PocketEffect.h"
#include "tests/game/rules/RulesFixture.h"

using namespace rules_test;

namespace {
constexpr float kPot =
    1.2f;  // cue speed (m/s) that sinks a ball 0.27 from the pocket and keeps the cue ball out
}

TEST_F(RulesFixture, SequenceOutOfOrderIsPutBack) {
    LevelData l = Level(GoalType::Sequentially, 4, {-0.2f, 0.0f, 0.0f});
    l.goalGroupDatas = {
        Group(0, {Ball(3, {-0.3f, 0.0f, 0.5f}), Ball(1, {0.25f, 0.0f, 0.0f}), Ball(2, {0.25f, 0.0f, 0.6f})})};
    Start(l);
    EXPECT_EQ(rules().GetGoalQueueNumberLst(), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(rules().CurrentTarget(), 3);
    ASSERT_EQ(rules().GetTargetBillardLst().size(), 1u);
    EXPECT_EQ(rules().GetTargetBillardLst()[0], BallNumber(3));

    ZELQ::Billard* one = BallNumber(1);
    Log::Capture log;
    ASSERT_TRUE(Pot(one, kRightSide, kPot));
    EXPECT_TRUE(log.Contains("pocketAction 2 Sequentially need return "));
    EXPECT_EQ(pocketedLastShot, 1);
    EXPECT_FALSE(Pocketed(one));
    // Back where it stood, or beside it where the cue ball now rests.
    EXPECT_LT(glm::length(one->transform().position() - glm::vec3(0.25f, 0.0f, 0.0f)),
              2.0f * ZELQ::GamePhysics::R());
    EXPECT_EQ(rules().GoalStep(), 0);
    EXPECT_EQ(rules().CurrentTarget(), 3);
    EXPECT_EQ(rules().GetCurrentInRow(), 0);
    EXPECT_FALSE(game->IsGoalComplete());
}

TEST_F(RulesFixture, SequenceInOrderCountsEveryBallOfOneShot) {
    // Cue ball, 1 and 3 in a line to the pocket: 3 drops first, then 1 rolls in behind it. How
    // far 1 follows depends on how much it rolls when it meets 3, so the speed is searched.
    LevelData l = Level(GoalType::Sequentially, 4, {-0.3f, 0.0f, 0.0f});
    l.goalGroupDatas = {
        Group(0, {Ball(3, {0.36f, 0.0f, 0.0f}), Ball(1, {0.1f, 0.0f, 0.0f}), Ball(2, {0.0f, 0.0f, 0.6f})})};
    bool both = false;
    std::vector<std::string> celebrations;
    std::vector<int> dropped;
    table->GetPocketById(kRightSide)->AddListener([&](int, ZELQ::Billard* b) {
        dropped.push_back(b->Number());
    });
    eachFrame = [&] {
        const std::string& now = effects->pocketEffect.CurrentShow();
        if (!now.empty() && (celebrations.empty() || celebrations.back() != now)) celebrations.push_back(now);
    };
    for (float speed = 1.6f; speed < 2.2f && !both; speed += 0.05f) {
        Start(l);
        celebrations.clear();
        dropped.clear();
        Log::Capture log;
        ASSERT_TRUE(Shoot(BallNumber(1)->transform().position(), speed));
        if (!Pocketed(BallNumber(3)) || !Pocketed(BallNumber(1)) || cuePocketedLastShot) continue;
        both = true;
        EXPECT_EQ(dropped, (std::vector<int>{3, 1}));
        std::vector<std::string> judged;
        for (const auto& line : log.Lines())
            if (line.text.rfind("pocketAction ", 0) == 0) judged.push_back(line.text);
        EXPECT_EQ(judged, (std::vector<std::string>{"pocketAction 2 target ", "pocketAction 2 target "}));
    }
    ASSERT_TRUE(both);
    EXPECT_EQ(pocketedLastShot, 2);
    EXPECT_EQ(rules().GoalStep(), 2);
    EXPECT_EQ(rules().GoalRest(), 1);
    EXPECT_EQ(rules().CurrentTarget(), 2);
    ASSERT_EQ(rules().GoalRestInTable(), 1);
    EXPECT_EQ(rules().GetTargetBillardLst()[0], BallNumber(2));
    EXPECT_EQ(rules().GetCurrentInRow(), 2);
    EXPECT_EQ(rules().BuffCount(), 0);
    // 3 went in off ball 1 (a combo), 1 was the shot's second ball (a multi), then the run.
    app->RunUntil(
        [&] {
            eachFrame();
            return effects->pocketEffect.Idle();
        },
        600);
    EXPECT_EQ(celebrations,
              (std::vector<std::string>{PocketEffect::Combo, PocketEffect::Multi, PocketEffect::InRow}));
}

TEST_F(RulesFixture, GoalPocketDecidesWhetherAGoalBallCounts) {
    struct Case {
        int firstGoalPocketId;
        bool counts;
        int pocketAfter;
    };
    const Case cases[] = {
        {kRightSide, true, kRightSide},
        {kLeftSide, false, kLeftSide},
        {42, true, kRightSide},  // no such pocket: the first goal ball pocketed names it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("designated pocket " + std::to_string(c.firstGoalPocketId));
        LevelData l = Level(GoalType::Target, 4, {-0.2f, 0.0f, 0.0f}, c.firstGoalPocketId);
        l.goalGroupDatas = {Group(0, {Ball(4, {0.25f, 0.0f, 0.0f}), Ball(4, {0.0f, 0.0f, 0.6f})})};
        Start(l);
        EXPECT_TRUE(rules().NeedGoalPocket());
        EXPECT_EQ(rules().GetGoalQueueNumberLst(), (std::vector<int32_t>{4}));
        EXPECT_EQ(rules().GoalRestInTable(), 2);
        EXPECT_EQ(rules().TargetPocketId(), c.firstGoalPocketId == 42 ? -1 : c.firstGoalPocketId);
        ZELQ::Billard* ball = rules().GetTargetBillardLst()[0];
        Log::Capture log;
        ASSERT_TRUE(Pot(ball, kRightSide, kPot));
        EXPECT_EQ(Pocketed(ball), c.counts);
        EXPECT_EQ(rules().GoalStep(), c.counts ? 1 : 0);
        EXPECT_EQ(rules().GoalRestInTable(), c.counts ? 1 : 2);
        EXPECT_EQ(log.Contains("isTargetPocket false  need return "), !c.counts);
        EXPECT_EQ(rules().TargetPocketId(), c.pocketAfter);
        EXPECT_EQ(rules().CurrentTarget(), 4);
    }
}

TEST_F(RulesFixture, NormalAcceptsAnyGoalBallInAnyOrderAndWins) {
    LevelData l = Level(GoalType::Normal, 4, {0.0f, 0.0f, 0.0f});
    l.goalGroupDatas = {Group(0, {Ball(4, {-0.25f, 0.0f, 0.0f}), Ball(7, {0.25f, 0.0f, 0.0f})})};
    Start(l);
    EXPECT_TRUE(rules().GetGoalQueueNumberLst().empty());
    EXPECT_EQ(rules().GoalRestInTable(), 2);  // every goal ball is a target
    EXPECT_EQ(rules().CurrentTarget(), 4);

    Log::Capture log;
    ASSERT_TRUE(Pot(BallNumber(7), kRightSide, kPot));
    EXPECT_TRUE(log.Contains("pocketAction 2 normal pocket "));
    EXPECT_EQ(rules().GoalStep(), 1);
    ASSERT_EQ(rules().GoalRestInTable(), 1);

    ASSERT_TRUE(Pot(BallNumber(4), kLeftSide, kPot, -0.8f));  // drawn back, so the cue ball stays out
    EXPECT_TRUE(Pocketed(BallNumber(4)));
    EXPECT_FALSE(cuePocketedLastShot);
    EXPECT_TRUE(rules().IsGoalComplete());
    EXPECT_EQ(rules().GetCurrentInRow(), 2);
    EXPECT_EQ(rules().CurrentTarget(), -1);
    app->RunFrames(15);  // the win follows 0.2 s after the last goal ball
    EXPECT_TRUE(game->IsGoalComplete());
    EXPECT_TRUE(log.Contains("goalComplete"));
}

TEST_F(RulesFixture, ObstacleCountsOnlyAsAPocketedBall) {
    LevelData l = Level(GoalType::Sequentially, 4, {-0.2f, 0.0f, 0.0f});
    l.goalGroupDatas = {Group(0, {Ball(1, {0.0f, 0.0f, 0.6f})})};
    l.obstacleGroupDatas = {Group(0, {Ball(9, {0.25f, 0.0f, 0.0f})})};
    Start(l);
    ZELQ::Billard* nine = BallNumber(9);
    ASSERT_TRUE(Pot(nine, kRightSide, kPot));
    EXPECT_EQ(pocketedLastShot, 1);
    EXPECT_TRUE(Pocketed(nine));  // stays in its pocket
    EXPECT_EQ(rules().GoalStep(), 0);
    EXPECT_EQ(rules().CueRest(), 3);
    EXPECT_EQ(rules().CurrentTarget(), 1);
    EXPECT_EQ(rules().GoalRestInTable(), 1);
    EXPECT_EQ(rules().GetCurrentInRow(), 0);
    EXPECT_EQ(rules().BuffCount(), 1);  // no legal pocketing
}

TEST_F(RulesFixture, CueBallPocketedCostsACueAndEndsTheRun) {
    LevelData l = Level(GoalType::Normal, 3, {-0.2f, 0.0f, 0.0f});
    l.goalGroupDatas = {Group(0, {Ball(1, {0.25f, 0.0f, 0.0f}), Ball(5, {-0.25f, 0.0f, 0.6f})})};
    Start(l);
    ASSERT_TRUE(Pot(BallNumber(1), kRightSide, kPot));
    EXPECT_EQ(rules().GetCurrentInRow(), 1);
    EXPECT_EQ(rules().CueRest(), 2);

    ZELQ::Billard* cue = balls->GetWhitBillard();
    const glm::vec3 from = cue->transform().position();
    ASSERT_TRUE(Shoot(table->GetPocketById(kRightSide)->position(), kPot));
    EXPECT_TRUE(cuePocketedLastShot);
    EXPECT_EQ(rules().CueRest(), 0);  // one for the shot, one for the cue ball
    EXPECT_TRUE(rules().IsNoStep());
    EXPECT_EQ(rules().GetCurrentInRow(), 0);
    EXPECT_EQ(pocketedLastShot, 0);
    EXPECT_FALSE(Pocketed(cue));  // back where the shot began
    EXPECT_LT(glm::length(cue->transform().position() - from), 1e-3f);
    EXPECT_EQ(rules().GoalStep(), 1);
}

TEST_F(RulesFixture, GoalGroupsReleasedByGoalsAndEarlyWhenNoTargetIsLeft) {
    struct Case {
        std::vector<BillardInitData> first;
        int threshold;
        bool released;
    };
    const Case cases[] = {
        {{Ball(1, {0.25f, 0.0f, 0.0f})}, 1, true},                                 // threshold reached
        {{Ball(1, {0.25f, 0.0f, 0.0f})}, 5, true},                                 // early: no target left
        {{Ball(1, {0.25f, 0.0f, 0.0f}), Ball(6, {-0.3f, 0.0f, 0.6f})}, 5, false},  // 6 still waits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + " first group " +
                     std::to_string(c.first.size()));
        LevelData l = Level(GoalType::Normal, 5, {-0.2f, 0.0f, 0.0f});
        l.goalGroupDatas = {Group(0, c.first), Group(c.threshold, {Ball(2, {0.0f, 0.0f, -0.6f})})};
        // Obstacles count goals too, but never enter early.
        l.obstacleGroupDatas = {Group(0, {Ball(9, {-0.3f, 0.0f, -0.6f})}),
                                Group(5, {Ball(10, {0.3f, 0.0f, -0.6f})})};
        Start(l);
        EXPECT_EQ(BallNumber(2), nullptr);
        ASSERT_TRUE(Pot(BallNumber(1), kRightSide, kPot));
        EXPECT_EQ(rules().GoalStep(), 1);
        EXPECT_EQ(BallNumber(2) != nullptr, c.released);
        EXPECT_EQ(BallNumber(10), nullptr);
        EXPECT_EQ(rules().GoalNumber(), static_cast<int>(c.first.size()) + 1);
        if (c.released) {
            EXPECT_EQ(rules().GetTargetBillardLst().back(), BallNumber(2));
        }
    }
}

TEST_F(RulesFixture, AimPocketIsTheBestStraightShot) {
    LevelData l = Level(GoalType::Target, 5, {-0.2f, 0.0f, 0.0f});
    l.goalGroupDatas = {Group(0, {Ball(4, {0.25f, 0.0f, 0.0f})})};
    Start(l);
    app->Frame();
    rules().FreshAimPocket();
    EXPECT_EQ(rules().TargetPocketId(), kRightSide);
    // Aimed at a point within 4 R of the target.
    const glm::vec3 aimed = balls->GetWhitBillard()->transform().position() + rules().CueTarget();
    EXPECT_LE(glm::length(aimed - BallNumber(4)->transform().position()),
              4.0f * ZELQ::GamePhysics::R() + 1e-5f);

    // With the target gone: no pocket, the aiming offset stays.
    ASSERT_TRUE(Pot(BallNumber(4), kRightSide, kPot));
    const glm::vec3 kept = rules().CueTarget();
    rules().FreshAimPocket();
    EXPECT_EQ(rules().TargetPocketId(), -1);
    EXPECT_EQ(rules().CueTarget(), kept);
}

TEST_F(RulesFixture, BuffWaitingAtAPocketIsCollectedByAnyBallAndFlies) {
    LevelData l = Level(GoalType::Normal, 5, {-0.2f, 0.0f, 0.0f});
    l.goalGroupDatas = {Group(0, {Ball(1, {0.0f, 0.0f, 0.6f})})};
    l.obstacleGroupDatas = {Group(0, {Ball(9, {0.25f, 0.0f, 0.0f})})};
    Start(l);
    BuffEffect* buff = effects->buffEffect;
    game->ShowBuff(LevelStep::BuffExtraCue, table->GetPocketById(kRightSide));
    EXPECT_EQ(buff->Step(), BuffEffect::StepWaiting);
    game->ShowBuff(7, table->GetPocketById(kLeftSide));  // not a buff: ignored
    EXPECT_EQ(buff->Pocket(), table->GetPocketById(kRightSide));

    ASSERT_TRUE(Pot(BallNumber(9), kRightSide, kPot));
    EXPECT_EQ(buff->Step(), BuffEffect::StepCollected);
    int reported = 0;
    effects->BuffFly([&](int32_t id) { reported = id; });
    app->RunFrames(100);  // 1.67 s: still flying
    EXPECT_EQ(reported, 0);
    app->RunFrames(10);
    EXPECT_EQ(reported, LevelStep::BuffExtraCue);

    effects->RecycleBuff();
    EXPECT_EQ(buff->Step(), BuffEffect::StepHidden);
    effects->BuffFly([&](int32_t id) { reported = id; });
    EXPECT_EQ(reported, -1);  // nothing collected: at once
}

TEST_F(RulesFixture, StepBackAfterTheCueBallWentDownKeepsThatCueLost) {
    ApplicationModel::PropBackCount = 1;
    props->ResetPropStatus();
    LevelData l = Level(GoalType::Normal, 3, {-0.2f, 0.0f, 0.0f});
    l.goalGroupDatas = {Group(0, {Ball(1, {0.25f, 0.0f, 0.0f}), Ball(5, {-0.25f, 0.0f, 0.6f})})};
    Start(l);
    ASSERT_TRUE(Pot(BallNumber(1), kRightSide, kPot));
    ZELQ::Billard* cue = balls->GetWhitBillard();
    const glm::vec3 from = cue->transform().position();
    ASSERT_TRUE(Shoot(table->GetPocketById(kRightSide)->position(), kPot));
    ASSERT_TRUE(cuePocketedLastShot);
    ASSERT_EQ(rules().CueRest(), 0);

    props->UseProp(LevelStep::PropBack);
    ASSERT_TRUE(app->RunUntil([&] { return game->State() == GameState::Player; }, 600));
    EXPECT_EQ(rules().CueRest(), 1);  // the shot's cue comes back, the cue ball's does not
    EXPECT_EQ(rules().PlayStep(), 1);
    EXPECT_EQ(rules().GoalStep(), 1);  // ball 1 went down before the undone shot
    EXPECT_TRUE(Pocketed(BallNumber(1)));
    EXPECT_LT(glm::length(cue->transform().position() - from), 1e-3f);
    EXPECT_EQ(ApplicationModel::PropBackCount, 0);
}

TEST_F(RulesFixture, AimPocketFallsBackToARandomPocketWhenNothingIsShootable) {
    // The target sits in a closed ring of obstacles: no pocket has a straight shot at it.
    LevelData l = Level(GoalType::Target, 5, {0.0f, 0.0f, 0.5f});
    l.goalGroupDatas = {Group(0, {Ball(4, {0.0f, 0.0f, 0.0f})})};
    std::vector<BillardInitData> ring;
    for (int i = 0; i < 6; ++i) {
        const float a = 3.14159265f / 3.0f * static_cast<float>(i);
        ring.push_back(Ball(9 + i, {0.06f * std::cos(a), 0.0f, 0.06f * std::sin(a)}));
    }
    l.obstacleGroupDatas = {Group(0, ring)};
    Start(l);
    app->Frame();
    Log::Capture log;
    rules().FreshAimPocket();
    EXPECT_TRUE(log.Contains(" target 4 get finder: 0 "));
    PocketTrigger* pocket = rules().TragetPocket();
    ASSERT_NE(pocket, nullptr);
    const glm::vec3 cue = balls->GetWhitBillard()->transform().position();
    EXPECT_NEAR(glm::length(rules().CueTarget()), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(rules().CueTarget(), glm::normalize(pocket->position() - cue)), 1.0f, 1e-5f);
}

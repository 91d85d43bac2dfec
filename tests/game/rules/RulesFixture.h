// A level attempt on a shipped table, headless: the ball controller with its pools, the level
// controller, effect manager, prop manager and sound player, a fresh progress store, and the
// rules of one attempt. The fixture plays the level controller's part of a shot (snapshot, real
// cue strike, physics until every ball rests, end-of-shot judging, hand-over with group release)
// so the rules are judged on real pocketings.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardFactorySO.h"
#include "game/balls/BillardPoolSO.h"
#include "game/balls/BillardShadowFactorySO.h"
#include "game/balls/BillardShadowPoolSO.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/ApplicationModel.h"
#include "game/table/GhostBall.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"
#include "game/ui/effects/EffectManager.h"
#include "tests/fixtures/HeadlessGame.h"

namespace rules_test {

inline AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

inline BillardGroupData Group(int dependNumber, std::vector<BillardInitData> balls) {
    BillardGroupData g;
    g.dependNumber = dependNumber;
    g.initDatas = std::move(balls);
    return g;
}

/// A level on table 1 with the cue ball at `cue`; goal and obstacle groups are added by the test.
inline LevelData Level(GoalType goalType, int cues, glm::vec3 cue, int firstGoalPocketId = -1) {
    LevelData level;
    level.id = 20;
    level.tableId = 1;
    level.cueNumber = cues;
    level.goalType = goalType;
    level.firstGoalPocketId = firstGoalPocketId;
    BillardInitData c = Ball(0, cue);
    c.targetArray = {1.0f, 0.0f, 0.0f};
    level.cueBillardData = c;
    return level;
}

class RulesFixture : public ::testing::Test {
protected:
    // Table 1: side pockets 2 at (0.52, 0, 0) and 5 at (-0.52, 0, 0); corner pockets 0, 1, 3, 4.
    static constexpr int kRightSide = 2;
    static constexpr int kLeftSide = 5;

    void SetUp() override {
        clock = std::make_shared<ManualClock>(0.0, 1767225600.0 + 36000.0);
        Time::SetRealClock(clock);
        Time::SetWallClock(clock);
        PlayerPrefs::Open(":memory:");
        ApplicationModel::hooks = {};
        ApplicationModel::Reload();
        LevelStep::SetSeed(7);

        app = std::make_unique<Application>(Headless());
        Template t;
        ASSERT_TRUE(atlas.TryGetValue(1, t));
        table = app->scene().Instantiate(t)->GetComponent<Table>();
        ASSERT_NE(table, nullptr);

        factory.billardTemplate = ZELQ::BillardFactorySO::StandardTemplate();
        shadowFactory.billardShadowTemplate = ZELQ::BillardShadowFactorySO::StandardTemplate();
        pool.name = "BillardPool";
        shadowPool.name = "BillardShadowPool";
        pool.SetFactory(&factory);
        shadowPool.SetFactory(&shadowFactory);
        balls = app->scene().CreateObject("BillardController")->AddComponent<ZELQ::BillardController>();
        balls->SetPools(&pool, &shadowPool);
        balls->SetEndMoveListener([this] { endMove(); });

        game = app->scene().CreateObject("GameManager")->AddComponent<GameManager>();
        effects = app->scene().CreateObject("EffectManager")->AddComponent<EffectManager>();
        props = app->scene().CreateObject("PropManager")->AddComponent<PropManager>();
        app->Frame();
    }

    void TearDown() override {
        app.reset();
        ApplicationModel::hooks = {};
        PlayerPrefs::Close();
        Time::SetRealClock(nullptr);
        Time::SetWallClock(nullptr);
    }

    /// Starts an attempt at `data` (kept by the fixture): new rules, cue ball, first groups.
    void Start(const LevelData& data) {
        level = data;
        game->SetLevelData(&level);
        game->table = table;
        game->levelStep = std::make_unique<LevelStep>(level, table, 0);
        balls->Recycle();
        balls->SetCueBillard(*rules().GetCueBillardData());
        layOut();
        effects->RecycleBuff();
        props->ResetPropStatus();
        pushLocks();
        app->Frame();
    }

    LevelStep& rules() { return *game->levelStep; }

    /// The ball on the table with `number` (the first one found), or null.
    ZELQ::Billard* BallNumber(int number) const {
        for (ZELQ::Billard* b : balls->GetAllBillardLst())
            if (b->NormalType() != ZELQ::BillardNormalType::Cue && b->Number() == number) return b;
        return nullptr;
    }
    static bool Pocketed(const ZELQ::Billard* b) { return b->PhysicsState() == ZELQ::BillardState::pocketed; }

    /// Shoots the cue ball straight at `at` with the cue moving at `cueSpeed` (m/s), hitting
    /// `height` (-1..1, negative draws back) off centre, then runs the physics until every ball
    /// rests and the shot is judged. Answers whether it ended.
    bool Shoot(glm::vec3 at, float cueSpeed, float height = 0.0f) {
        ZELQ::Billard* cue = balls->GetWhitBillard();
        glm::vec3 from = cue->transform().position();
        glm::vec3 dir = glm::normalize(glm::vec3(at.x - from.x, 0.0f, at.z - from.z));
        rules().StepStart();
        balls->InitRecord();
        ZELQ::BillardPhysicsData strike = ZELQ::GamePhysics::CueStrikeCal(
            from, glm::vec3(0.0f), 0.567f, dir * cueSpeed, 0.0f, 0.0f, height, 1.0f);
        balls->StartMove(strike, false, glm::vec3(0.0f));
        judged = false;
        return app->RunUntil(
            [this] {
                if (eachFrame) eachFrame();
                return judged;
            },
            60 * 30);
    }

    /// Shoots `target` towards pocket `pocketId`: the cue ball aims at the ghost ball behind it.
    bool Pot(ZELQ::Billard* target, int pocketId, float cueSpeed, float height = 0.0f) {
        glm::vec3 t = target->transform().position();
        glm::vec3 p = table->GetPocketById(pocketId)->position();
        glm::vec3 n = glm::normalize(glm::vec3(p.x - t.x, 0.0f, p.z - t.z));
        return Shoot(GhostBall(t, n), cueSpeed, height);
    }

    /// A shot that touches nothing: the cue ball rolls a little towards the table's far end.
    bool DryShot() {
        glm::vec3 from = balls->GetWhitBillard()->transform().position();
        return Shoot(from + glm::vec3(0.0f, 0.0f, -1.0f), 0.3f);
    }

    /// The rules the level controller applies when every ball rests.
    bool cuePocketedLastShot = false;
    int pocketedLastShot = 0;

    /// Lays out the due groups and recounts, as at the start of every turn.
    void layOut() {
        if (const BillardGroupData* g = rules().GetCurrentGoalGroupData()) balls->SetGoalGroup(*g);
        if (const BillardGroupData* g = rules().GetCurrentObstacleGroupData()) balls->SetObstacleGroup(*g);
        rules().FreshGoalBillardLst(balls->GetAllBillardLst());
    }

    void pushLocks() {
        for (const auto& [id, locked] : rules().GetCurrentPropStatusDic())
            props->SetPropLockStatus(id, locked);
    }

    void endMove() {
        rules().CheckPocketLegal();
        cuePocketedLastShot = balls->CheckCueBillardPocked();
        if (cuePocketedLastShot) {
            effects->RecycleBuff();
            rules().ResetInRowNumber();
        }
        pocketedLastShot = rules().GetPocketedNumber();
        rules().NextCueStep();
        layOut();
        balls->ResetBillardHits();
        pushLocks();
        judged = true;
    }

    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<Application> app;
    TableAtlasSO atlas;
    Table* table = nullptr;
    ZELQ::BillardFactorySO factory;
    ZELQ::BillardShadowFactorySO shadowFactory;
    ZELQ::BillardPoolSO pool;
    ZELQ::BillardShadowPoolSO shadowPool;
    ZELQ::BillardController* balls = nullptr;
    GameManager* game = nullptr;
    EffectManager* effects = nullptr;
    PropManager* props = nullptr;
    LevelData level;
    bool judged = false;
    /// Called every frame of a shot, to watch what happens during it.
    std::function<void()> eachFrame;
};

}  // namespace rules_test

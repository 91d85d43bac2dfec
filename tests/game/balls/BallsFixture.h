// A headless scene with the ball controller and its two pools filled from the game's templates,
// and helpers to strike and run a shot. The end of every shot is counted.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardFactorySO.h"
#include "game/balls/BillardPoolSO.h"
#include "game/balls/BillardShadow.h"
#include "game/balls/BillardShadowFactorySO.h"
#include "game/balls/BillardShadowPoolSO.h"
#include "game/balls/BillardSkin.h"
#include "game/level/LevelData.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/GamePhysics.h"

namespace balls_test {

inline AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

inline ZELQ::BillardPhysicsData Strike(const glm::vec3& velocity,
                                       const glm::vec3& angularVelocity = glm::vec3(0.0f)) {
    return ZELQ::BillardPhysicsData(glm::vec3(0.0f), glm::vec3(0.0f), velocity, angularVelocity);
}

struct BallsFixture : ::testing::Test {
    Application app{Headless()};
    ZELQ::BillardFactorySO factory;
    ZELQ::BillardShadowFactorySO shadowFactory;
    ZELQ::BillardPoolSO pool;
    ZELQ::BillardShadowPoolSO shadowPool;
    ZELQ::BillardController* controller = nullptr;
    int endMoves = 0;
    const float R = ZELQ::GamePhysics::R();

    void SetUp() override {
        factory.billardTemplate = ZELQ::BillardFactorySO::StandardTemplate();
        shadowFactory.billardShadowTemplate = ZELQ::BillardShadowFactorySO::StandardTemplate();
        pool.name = "BillardPool";
        shadowPool.name = "BillardShadowPool";
        pool.SetFactory(&factory);
        shadowPool.SetFactory(&shadowFactory);
        controller = app.scene().CreateObject("BillardController")->AddComponent<ZELQ::BillardController>();
        controller->SetPools(&pool, &shadowPool);
        controller->SetEndMoveListener([this] { ++endMoves; });
        app.Frame();
    }

    ZELQ::Billard* Cue(const glm::vec3& at) {
        BillardInitData data;
        data.positionArray = {at.x, at.y, at.z};
        controller->SetCueBillard(data);
        return controller->GetWhitBillard();
    }

    /// Runs frames until the shot has ended (or `maxFrames` pass); answers whether it ended.
    bool RunShot(long maxFrames = 60 * 60) {
        return app.RunUntil([this] { return !controller->IsBillardsMoving(); }, maxFrames);
    }

    /// Tells `ball` it touched `other`, as the world's contact report does.
    static void Touch(ZELQ::Billard* ball, GameObject* other) {
        Collision c;
        c.gameObject = other;
        ball->OnCollisionEnter(c);
    }
};

}  // namespace balls_test

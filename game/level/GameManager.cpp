#include "game/level/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/balls/BillardController.h"
#include "game/common/DelayToInvoke.h"
#include "game/events/VoidEventChannelSO.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/table/Table.h"
#include "game/ui/effects/EffectManager.h"

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() { Publish(this); }

void GameManager::OnDestroy() {
    levelStep.reset();
    Unpublish(this);
}

void GameManager::OnCueRestChange() {
    if (cueRestChangeSO) cueRestChangeSO->RaiseEvent();
}

void GameManager::OnGoalStepChange() {
    if (cueCompleteChangeSO) cueCompleteChangeSO->RaiseEvent();
    if (levelStep && levelStep->IsGoalComplete() && !isGoalComplete) {
        // The delayed call outlives scene changes; it must not reach a controller that is gone.
        WeakRef<GameManager> self(this);
        DelayToInvoke::DelayToInvokeBySecond(
            [self] {
                if (GameManager* game = self.Get()) game->goalComplete();
            },
            0.2f);
    }
}

void GameManager::goalComplete() {
    if (isGoalComplete) return;
    Log::Info("goalComplete");
    isGoalComplete = true;
}

void GameManager::ShowBuff(int32_t buffId, PocketTrigger* pocket) {
    if (EffectManager* effects = EffectManager::Instance()) effects->ShowBuff(buffId, pocket);
}

bool GameManager::CanStepBack() const { return levelStep && levelStep->CanStepBack(); }

void GameManager::freshPropLockStatus() {
    PropManager* props = PropManager::Instance();
    if (!props || !levelStep) return;
    for (const auto& [id, locked] : levelStep->GetCurrentPropStatusDic()) props->SetPropLockStatus(id, locked);
}

void GameManager::UseProp(int32_t id) {
    if (!levelStep) return;
    levelStep->UseLockProp(id);
    if (id == LevelStep::PropBack) stepBack();
    freshPropLockStatus();
}

void GameManager::stepBack() {
    Log::Info("StepBack");
    if (!levelStep || !levelStep->CanStepBack()) return;
    if (EffectManager* effects = EffectManager::Instance()) effects->RecycleBuff();
    gameState = GameState::Animation;
    levelStep->StepBack();
    if (PropManager* props = PropManager::Instance()) {
        props->ReduceProp(LevelStep::PropBack);
        props->ResetPropStatus();
    }
    freshPropLockStatus();
    OnCueRestChange();
    Log::Info("StepBack start");
    WeakRef<GameManager> self(this);
    auto done = [self] {
        if (GameManager* game = self.Get()) game->stepBackEnd();
    };
    if (ZELQ::BillardController* balls = ZELQ::BillardController::Instance())
        balls->StepBack(levelStep->GetAllBillardLst(), done);
    else
        done();
}

void GameManager::stepBackEnd() {
    ZELQ::BillardController* balls = ZELQ::BillardController::Instance();
    if (levelStep && balls) {
        levelStep->FreshGoalBillardLst(balls->GetAllBillardLst());
        balls->ResetBillardHits();
    }
    StartRoutine(waitFrameResetPocketAndStartCheck());
    Log::Info("StepBack end");
    gameState = GameState::Player;
    OnGoalStepChange();
}

Routine GameManager::waitFrameResetPocketAndStartCheck() {
    co_await Frames(4);
    if (levelStep) levelStep->UseBuff();
}

/*
 * Runs an attempt at a level from the menu to its win or failure, between the rules in levelStep,
 * the balls, the cue, the effects and the screens. A turn goes round in a ring: setStepStatus lays
 * out the balls and hands over the cue, StepStart takes the strike, EndMove has the rules judge
 * it, and afterBuff picks the win, the revive offer, the failure or the next turn. gameState
 * guards this ring, and StepStart acts in Player only. Work that finishes later holds a weak
 * reference and checks the manager again, in places also attemptNumber, before it touches
 * anything.
 */
#include "game/level/GameManager.h"

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/ZELQADCustom.h"
#include "game/audio/AudioPlayer.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/common/DelayToInvoke.h"
#include "game/events/BoolEventChannelSO.h"
#include "game/events/EventManager.h"
#include "game/events/VoidEventChannelSO.h"
#include "game/level/LevelCue.h"
#include "game/level/LevelEffects.h"
#include "game/level/LevelSkins.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeCalculater.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"

namespace {

// Looked up anew at each use and tested for null by the callers, so play goes on without a
// controller.
ZELQ::BillardController* balls() { return ZELQ::BillardController::Instance(); }
LevelEffects* effects() { return LevelEffects::Find(); }
void call(const std::function<void()>& hook) {
    // An empty std::function throws when called, so a hook that no screen has set is passed over.
    if (hook) hook();
}

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() { Publish(this); }

void GameManager::OnDestroy() {
    // Routines and callbacks test levelStep before they act, so dropping it here makes late ones
    // stop.
    levelStep.reset();
    Unpublish(this);
}

// These counters read 0 while there is no attempt.
int32_t GameManager::CueRest() const { return levelStep ? levelStep->CueRest() : 0; }
int32_t GameManager::GoalNumber() const { return levelStep ? levelStep->GoalNumber() : 0; }
int32_t GameManager::GoalComplete() const { return levelStep ? levelStep->GoalStep() : 0; }

// ---- snapshot of play ---------------------------------------------------------------------

struct GameManager::Saved {
    GameState gameState = GameState::Init;
    bool inGamePause = false, isGoalComplete = false, isReviveOffered = false, isFailed = false;
    int32_t judgedShots = 0, attemptNumber = 0;
    std::vector<PocketRecord> shotPocketLst;
    LevelStep::Saved rules;
};

std::shared_ptr<const GameManager::Saved> GameManager::Save() const {
    if (!levelStep) return nullptr;
    // The braces fill Saved by position, so its fields must keep this order; a new field also
    // needs its line in Restore.
    return std::make_shared<Saved>(Saved{gameState, inGamePause, isGoalComplete, isReviveOffered, isFailed,
                                         judgedShots, attemptNumber, shotPocketLst, levelStep->Save()});
}

void GameManager::Restore(const Saved& s) {
    // A snapshot goes back into a running attempt only. levelData, table and the balls are not
    // part of it, so they must already fit the snapshot.
    if (!levelStep) return;
    gameState = s.gameState;
    inGamePause = s.inGamePause;
    isGoalComplete = s.isGoalComplete;
    isReviveOffered = s.isReviveOffered;
    isFailed = s.isFailed;
    judgedShots = s.judgedShots;
    attemptNumber = s.attemptNumber;
    shotPocketLst = s.shotPocketLst;
    // The rules come back before the markers, because showTargetEff and freshTargetPocket read
    // their positions and pocket from levelStep.
    levelStep->Restore(s.rules);
    // The markers stand where the turn began, as the hand-over showed them.
    if (gameState == GameState::Player)
        showTargetEff();
    else
        recycleTargetEff();
    // Comes last, since it depends on the restored gameState, isGoalComplete and isFailed.
    freshTargetPocket();
}

// ---- start-up -------------------------------------------------------------------------------

Routine GameManager::InitStartAsyncStep1(std::function<void(float)> onProgressUpdate) {
    // The callback is a by-value parameter and so lives in the coroutine's own frame; this lambda
    // may refer to it across the waits.
    auto report = [&](float p) {
        if (onProgressUpdate) onProgressUpdate(p);
    };
    co_await NextFrame();
    Log::SetEnabled(false);
    Input::SetMultiTouchEnabled(false);
    if (Application* app = Application::Instance()) app->SetTargetFrameRate(60);
    co_await NextFrame();
    const size_t templates = instantiateGos.size();
    const size_t n = 2 * templates + activeGos.size();
    // A template counts as two steps, an activated object as one, and together they fill the first
    // 0.9. With 3 templates and 4 objects, n is 10 and each is 0.09: the templates report 0, 0.18
    // and 0.36, the objects 0.54 up to 0.81, and the last call 1.0. With nothing to do, each is 0
    // and no division takes place.
    const float each = n > 0 ? 0.9f / static_cast<float>(n) : 0.0f;
    for (size_t i = 0; i < templates; ++i) {
        gameObject().scene().Instantiate(instantiateGos[i]);
        // Reported before the wait, so the progress is passed on one object per frame.
        report(each * static_cast<float>(i) * 2.0f);
        co_await NextFrame();
    }
    for (size_t i = 0; i < activeGos.size(); ++i) {
        if (activeGos[i]) activeGos[i]->SetActive(true);
        report(each * static_cast<float>(2 * templates + i));
        co_await NextFrame();
    }
    co_await NextFrame();
    report(1.0f);
}

Routine GameManager::InitStartAsyncStep2() {
    // A player who has finished the first tutorial gets the menu; otherwise play starts directly
    // in the tutorial level.
    if (ApplicationModel::IsTutorial1Finished()) {
        GameInit();
        co_await NextFrame();
        // Waits until GameInit has loaded levelData, whose table is the one to warm up.
        if (LevelSkins* store = LevelSkins::Find(); store && levelData)
            store->PrewarmTable(levelData->tableId, ApplicationModel::GetCurrentTourData().TourId);
        co_await NextFrame();
    } else {
        TutorialGameStart();
        co_await NextFrame();
    }
}

// ---- menu and attempts ----------------------------------------------------------------------

void GameManager::loadCurrentLevel() {
    std::string error;
    // A failed load leaves levelData empty, which the callers take as having no level to start.
    levelData = ApplicationModel::GetCurrentLevelData(&error);
    if (!levelData)
        Log::Error("current level {} cannot be loaded: {}", ApplicationModel::CurrentLevel, error);
}

Table* GameManager::showTable(int32_t tableId, int32_t tourId) {
    LevelSkins* store = LevelSkins::Find();
    // A null result makes gameStartWithInGameUI give up before it changes the state of the
    // attempt.
    return store ? store->ShowTable(tableId, tourId) : nullptr;
}

void GameManager::hideTable() {
    if (LevelSkins* store = LevelSkins::Find()) store->HideCurrentTable();
}

void GameManager::GameInit() {
    table = nullptr;
    hideCue();
    hideTable();
    if (ZELQ::BillardController* b = balls()) b->Recycle();
    recycleTargetEff();
    if (LevelEffects* e = effects()) e->HideTargetPocket();
    // Loaded before the menu hook runs, so levelData already holds the current level by then.
    loadCurrentLevel();
    call(screenHooks.ShowMainMenu);
    gameState = GameState::Init;
    if (AudioPlayer* audio = AudioPlayer::Instance()) {
        audio->ChangeMusic(0);
        audio->PlayDelayMusic();
    }
    ZELQADCustom::HideBanner();
}

void GameManager::GameStart() {
    gameStartWithInGameUI(true);
    if (screenHooks.TutorialShow && levelData) {
        // At most one tutorial opens per start: the second tutorial goes before the hold prop, and
        // that before the aim prop.
        if (ApplicationModel::NeedTutorial2(levelData->id))
            screenHooks.TutorialShow(2, 1);
        else if (ApplicationModel::NeedPropTutorial(LevelStep::PropHold, levelData->id))
            screenHooks.TutorialShow(3, 100);
        else if (ApplicationModel::NeedPropTutorial(LevelStep::PropAim, levelData->id))
            screenHooks.TutorialShow(3, 101);
    }
    // The tour pictures are released by their cache when the next tour loads.
}

// Logs no finish and asks for no ad break, unlike GameRestart; GameFailed does both itself.
void GameManager::GameFailToStart() { gameStartWithInGameUI(false); }

void GameManager::GameRestart() {
    // Logged before the new attempt begins, because that replaces levelStep and the start time
    // from which the played shots and seconds are taken.
    logFinish("retry");
    checkFinishInterAD("retry");
    gameStartWithInGameUI(false);
}

void GameManager::GameQuitInit() {
    // Has to precede GameInit, which loads levelData again and would change the level being
    // reported.
    logFinish("quit");
    checkFinishInterAD("quit");
    GameInit();
}

void GameManager::TutorialGameStart() {
    Log::Info("TutorialGameStart");
    table = nullptr;
    loadCurrentLevel();
    gameStartWithInGameUI(true);
    if (screenHooks.TutorialShow) screenHooks.TutorialShow(1, 1);
    if (AudioPlayer* audio = AudioPlayer::Instance()) {
        audio->ChangeMusic(1);
        audio->PlayDelayMusic();
    }
}

void GameManager::gameStartWithInGameUI(bool showUI) {
    // Loads only when no level is held, so a retry plays the same data again.
    if (!levelData) loadCurrentLevel();
    if (!levelData) return;
    table = showTable(levelData->tableId, ApplicationModel::GetCurrentTourData().TourId);
    if (!table) {
        Log::Error("level {} has no table {} to play on", levelData->id, levelData->tableId);
        return;
    }
    isGoalComplete = false;
    // A new number makes the delayed win and the level-clear callback of the previous attempt do
    // nothing.
    ++attemptNumber;
    isReviveOffered = false;
    isFailed = false;
    judgedShots = 0;
    shotPocketLst.clear();
    levelStep = std::make_unique<LevelStep>(*levelData, table, 0);
    // Every capture is noted for the shot's report, then judged by the rules.
    WeakRef<GameManager> self(this);
    // The listener belongs to the table and may be called when this manager is gone, hence the
    // weak reference.
    table->SetPocketListener([self](int pocketId, ZELQ::Billard* billard) {
        GameManager* g = self.Get();
        if (!g || !g->levelStep) return;
        // The record goes in before the rules judge the capture; a null ball is noted with number
        // -1.
        g->shotPocketLst.push_back({billard, billard ? billard->Number() : -1, pocketId});
        g->levelStep->pocketAction(pocketId, billard);
    });
    // A restart in the middle of a turn: the old cue takes no strike until the new turn's hand-over.
    hideCue();
    ZELQ::BillardController* b = balls();
    if (b) b->Recycle();
    resetCueProps();
    if (b) {
        // The old balls are recycled first, then the cue ball is placed, then setBillards adds the
        // groups.
        if (const BillardInitData* cue = levelStep->GetCueBillardData()) b->SetCueBillard(*cue);
    }
    setBillards();
    showTargetEff();
    // Hands over the cue only after its four-frame wait, by which time the rest of this set-up has
    // run.
    StartRoutine(waitFrameStartCheck());
    gameState = GameState::Player;
    if (inGameItemShowSO) inGameItemShowSO->RaiseEvent(true);
    if (LevelEffects* e = effects()) {
        e->HideTargetPocket();
        e->RecycleBuff();
    }
    if (PropManager* props = PropManager::Instance()) props->ResetPropStatus();
    freshPropLockStatus();
    if (showUI) {
        call(screenHooks.ShowInGame);
    } else {
        // Without the call that opens the in-game screen, these two events tell listeners about
        // the fresh counters.
        OnCueRestChange();
        OnGoalStepChange();
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayGameStart();
    // logFinish measures the length of the attempt from here.
    game_start_time_startup = Time::realtimeSinceStartup();
    ZELQADCustom::ShowBanner();
    if (EventManager* events = EventManager::Instance()) {
        std::string cueName;
        if (LevelSkins* store = LevelSkins::Find())
            cueName = store->GetCueSkinName(ApplicationModel::CurrentCueSkinId);
        events->LogGameStart(levelData->id, cueName, ApplicationModel::LevelFailCount);
    }
}

// ---- laying out and handing over ------------------------------------------------------------

void GameManager::setBillards() {
    ZELQ::BillardController* b = balls();
    if (!levelStep || !b) return;
    // A null group leaves the balls on the table as they are, so a turn without new placements
    // continues with the old ones.
    if (const BillardGroupData* g = levelStep->GetCurrentGoalGroupData()) b->SetGoalGroup(*g);
    if (const BillardGroupData* g = levelStep->GetCurrentObstacleGroupData()) b->SetObstacleGroup(*g);
    // Runs after both groups are placed, so the list passed to the rules includes the new balls.
    levelStep->FreshGoalBillardLst(b->GetAllBillardLst());
}

void GameManager::recycleTargetEff() {
    LevelEffects* e = effects();
    for (EffectPlayer* marker : targetBillardLst)
        if (e && marker) e->Return(marker);
    // Cleared even when the effects object is gone, so that no old marker pointer is kept.
    targetBillardLst.clear();
}

void GameManager::showTargetEff() {
    // Returning the old markers first lets this be called repeatedly without piling them up.
    recycleTargetEff();
    LevelEffects* e = effects();
    // The leading :: reaches the enum, because inside the class the plain name means the member
    // function.
    if (!e || !levelStep || GoalType() == ::GoalType::Normal) return;
    for (const glm::vec3& at : levelStep->GetTargetBillardPositionLst()) {
        EffectPlayer* marker = e->ShowTargetBillard(at);
        // The first marker refused ends the loop, and no null gets into the list.
        if (!marker) return;
        targetBillardLst.push_back(marker);
    }
}

void GameManager::freshPropLockStatus() {
    PropManager* props = PropManager::Instance();
    if (!props || !levelStep) return;
    // Copies the lock state the rules hold into the prop manager; it is called again after each
    // change of turn or use of a prop.
    for (const auto& [id, locked] : levelStep->GetCurrentPropStatusDic())
        props->SetPropLockStatus(id, locked);
}

void GameManager::freshTargetPocket() {
    LevelEffects* e = effects();
    if (!e) return;
    PocketTrigger* pocket = levelStep ? levelStep->TragetPocket() : nullptr;
    // Once the attempt is decided the marker goes, whatever pocket the step still names.
    const bool playing = gameState != GameState::Init && !isGoalComplete && !isFailed;
    // Shows the marker only if play is on, the step names a pocket and the goal needs one;
    // otherwise it hides it, so callers need not know which case applies.
    if (playing && pocket && levelStep->NeedGoalPocket())
        e->ShowTargetPocket(pocket->position(), pocket->foward(), pocket->angle());
    else
        e->HideTargetPocket();
}

void GameManager::handOver(const glm::vec3& direction) {
    if (LevelCue* cue = LevelCue::Find()) cue->StartCheck(direction);
}

void GameManager::hideCue() {
    if (LevelCue* cue = LevelCue::Find()) cue->HideCue();
}

void GameManager::resetCueProps() {
    if (LevelCue* cue = LevelCue::Find()) cue->RestBuffStatus();
}

Routine GameManager::waitFrameStartCheck() {
    co_await Frames(4);
    // levelStep may have been dropped during the wait, so it is tested again after it.
    if (!levelStep) co_return;
    handOver(levelStep->CueTarget());
    freshTargetPocket();
}

Routine GameManager::waitFrameFindPocketsCanRoll() {
    co_await Frames(4);
    if (!levelStep) co_return;
    // The aim pocket is chosen before freshTargetPocket, which displays the pocket the step then
    // names.
    levelStep->FreshAimPocket();
    handOver(levelStep->CueTarget());
    freshTargetPocket();
}

Routine GameManager::waitFrameResetPocketAndStartCheck() {
    co_await Frames(4);
    if (!levelStep) co_return;
    // After a step back the buff is applied here, where the other two routines do nothing or
    // choose the aim pocket.
    levelStep->UseBuff();
    handOver(levelStep->CueTarget());
    freshTargetPocket();
}

void GameManager::setStepStatus() {
    // The next balls are laid out first, so the hit reset and the markers below already concern
    // them. Both afterBuff and GameRevive come through here.
    setBillards();
    if (ZELQ::BillardController* b = balls()) b->ResetBillardHits();
    showTargetEff();
    StartRoutine(waitFrameFindPocketsCanRoll());
    gameState = GameState::Player;
    freshPropLockStatus();
    if (inGameItemShowSO) inGameItemShowSO->RaiseEvent(true);
}

// ---- a shot ---------------------------------------------------------------------------------

void GameManager::StepStart(float value) {
    // A second strike during the cue animation or while balls roll is ignored, because the state
    // has left Player.
    if (!levelStep || gameState != GameState::Player) return;
    levelStep->StepStart();
    // The list holds the captures of a single shot, so it starts empty at each strike.
    shotPocketLst.clear();
    // Raised after the rules have started the step, so listeners read the updated number of cues.
    OnCueRestChange();
    gameState = GameState::Animation;
    // The record is begun before the cue is asked to strike, so it is ready when StartMove runs.
    if (ZELQ::BillardController* b = balls()) b->InitRecord();
    WeakRef<GameManager> self(this);
    auto struck = [self](const ZELQ::BillardPhysicsData& strike, bool needFixFirstHit,
                         const glm::vec3& firstHitPos) {
        GameManager* g = self.Get();
        if (!g) return;
        // Moving begins only when the cue reports its hit; until then the state is Animation.
        g->gameState = GameState::Moving;
        if (ZELQ::BillardController* b = balls()) b->StartMove(strike, needFixFirstHit, firstHitPos);
        // The in-game items stay hidden until setStepStatus raises true for the next turn.
        if (g->inGameItemShowSO) g->inGameItemShowSO->RaiseEvent(false);
        g->recycleTargetEff();
    };
    if (LevelCue* cue = LevelCue::Find()) {
        cue->CueShrike(value, struck);
        return;
    }
    Log::Error("StepStart: no cue to strike with");
}

void GameManager::EndMove() {
    if (!levelStep) return;
    ZELQ::BillardController* b = balls();
    levelStep->CheckPocketLegal();
    if (b && b->CheckCueBillardPocked()) {
        if (LevelEffects* e = effects()) e->RecycleBuff();
        // A potted cue ball ends the run of captures in a row and removes the pending buff before
        // BuffFly is called.
        levelStep->ResetInRowNumber();
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayReturnPocketedBillards();
    }
    // Read before NextCueStep moves the rules on, and captured by value for the report, which may
    // come later.
    const int32_t pocketed = levelStep->GetPocketedNumber();
    Log::Info("last pocketedNumber {}", pocketed);
    levelStep->NextCueStep();
    WeakRef<GameManager> self(this);
    auto report = [self, pocketed](int32_t buffId) {
        if (GameManager* g = self.Get()) {
            g->afterBuff(buffId);
            // The state is Player only if afterBuff began another turn, so the step-back tutorial
            // shows after a shot that pocketed nothing and ended neither in a win, a failure nor a
            // revive offer.
            if (g->gameState == GameState::Player && pocketed == 0 && g->levelData &&
                ApplicationModel::NeedPropTutorial(LevelStep::PropBack, g->levelData->id))
                if (screenHooks.TutorialShow) screenHooks.TutorialShow(3, 102);
        }
    };
    // Without effects there is no flight to wait for, so the judging runs at once with -1 as the
    // buff id.
    if (LevelEffects* e = effects())
        e->BuffFly(report);
    else
        report(-1);
}

void GameManager::afterBuff(int32_t buffId) {
    if (!levelStep) return;
    ++judgedShots;
    LevelEffects* e = effects();
    if (e) e->RecycleBuff();
    // The buff is applied before the end tests, so an extra cue won with the last shot counts when
    // IsNoStep is asked.
    if (buffId == LevelStep::PropAim || buffId == LevelStep::PropHold) {
        UseProp(buffId);
    } else if (buffId == LevelStep::BuffExtraCue) {
        levelStep->AddRestStep(1);
        OnCueRestChange();
    }
    if (e) e->RecycleBuff();
    // The goal is tested before the remaining shots: reaching it with the last cue is a win.
    if (levelStep->IsGoalComplete()) {
        goalComplete();
        return;
    }
    if (levelStep->IsNoStep()) {
        if (levelStep->CanRevive()) {
            // The revive is spent when it is offered, not when it is accepted; GameRevive only
            // adds the shots.
            levelStep->UseRevive();
            isReviveOffered = true;
            call(screenHooks.ShowRevive);
        } else {
            GameFailed();
        }
        return;
    }
    setStepStatus();
}

// ---- goal, win, failure, revive -------------------------------------------------------------

void GameManager::OnCueRestChange() {
    if (cueRestChangeSO) cueRestChangeSO->RaiseEvent();
}

void GameManager::OnGoalStepChange() {
    if (cueCompleteChangeSO) cueCompleteChangeSO->RaiseEvent();
    // The win can come from here or from afterBuff. Whichever is first sets isGoalComplete, and
    // the other then returns at the top of goalComplete.
    if (levelStep && levelStep->IsGoalComplete() && !isGoalComplete) {
        // The delayed win belongs to this attempt: a retry within the 0.2 s must not be won by it.
        WeakRef<GameManager> self(this);
        const int32_t attempt = attemptNumber;
        DelayToInvoke::DelayToInvokeBySecond(
            [self, attempt] {
                GameManager* g = self.Get();
                if (g && g->attemptNumber == attempt) g->goalComplete();
            },
            0.2f);
    }
}

int32_t GameManager::GetStarCount() const {
    // One star for each goal step done and each cue left: 5 steps with 2 cues to spare give 7.
    return levelStep ? levelStep->GoalStep() + levelStep->CueRest() : 0;
}

void GameManager::goalComplete() {
    if (isGoalComplete || !levelData) return;
    Log::Info("goalComplete");
    // Set before the rewards, so that a second call cannot add the life, the stars or the level
    // again.
    isGoalComplete = true;
    LifeCalculater::AddLife(1);
    const bool starEvent = ApplicationModel::IsStarEventUnlock();
    const int32_t stars = starEvent ? GetStarCount() : 0;
    if (stars > 0) ApplicationModel::AddStar(stars);
    // Kept for the comparison after AdvanceLevel: finishing level 12 is logged as the highest
    // level once CurrentLevel is above 12.
    const int32_t levelId = levelData->id;
    const bool levelKept = ApplicationModel::AdvanceLevel();
    ApplicationModel::ResetLevelFailCount();
    // The level-clear overlay plays first; the level-complete screen follows it, unless the
    // attempt was left meanwhile.
    WeakRef<GameManager> self(this);
    const int32_t attempt = attemptNumber;
    auto cleared = [self, attempt] {
        GameManager* g = self.Get();
        if (!g || g->attemptNumber != attempt || !g->isGoalComplete) return;
        call(screenHooks.ShowLevelComplete);
        // Back to Init, so the marker refresh on the next line hides the target pocket.
        g->gameState = GameState::Init;
        g->freshTargetPocket();
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->StopMusic(true);
        g->checkFinishInterAD("success");
    };
    // When the overlay hook is missing or returns false, the follow-up runs straight away;
    // otherwise it is left to the hook to call it.
    if (!screenHooks.ShowLevelClear || !screenHooks.ShowLevelClear(stars, cleared)) cleared();
    if (!ApplicationModel::IsTutorial1Finished()) ApplicationModel::Tutorial1Finish();
    logFinish("success");
    if (EventManager* events = EventManager::Instance()) {
        if (starEvent) events->LogEventStarObtain("game_finish", stars);
        // The highest level reached is claimed only once the store holds it.
        if (levelKept && !ApplicationModel::PackComplete && ApplicationModel::CurrentLevel > levelId)
            events->LogUserMaxLevel(levelId);
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayGameComplete();
}

void GameManager::GameFailed() {
    // Set first, because freshTargetPocket hides the marker only once the attempt counts as
    // decided.
    isFailed = true;
    freshTargetPocket();
    // Marked before logFinish, which sends LevelFailCount with the event.
    ApplicationModel::MarkLevelFail();
    call(screenHooks.ShowLevelFail);
    logFinish("fail");
    checkFinishInterAD("fail");
}

void GameManager::GameRevive() {
    if (!levelStep) return;
    isReviveOffered = false;
    // The same attempt goes on with three more shots; attemptNumber, judgedShots and the start
    // time are kept.
    levelStep->AddRestStep(3);
    OnCueRestChange();
    // Lays out the turn that afterBuff held back when it made the offer.
    setStepStatus();
}

void GameManager::logFinish(const std::string& origin) {
    // Without a level and its rules there is nothing to report, so leaving the menu state logs no
    // finish.
    if (!levelData || !levelStep) return;
    LifeCalculater::InitLife();
    EventManager* events = EventManager::Instance();
    if (!events) return;
    const double seconds = Time::realtimeSinceStartup() - game_start_time_startup;
    // While a life reward is active, -1 is sent in place of the number of lives.
    const int32_t life = LifeCalculater::HasReward() ? -1 : LifeCalculater::GetCurrentLife();
    events->LogGameFinish(levelData->id, origin, levelStep->PlayStep(), seconds, life,
                          ApplicationModel::LevelFailCount);
}

void GameManager::checkFinishInterAD(const std::string& origin) {
    // The level equal to ADProductLevel still has no break; the first one comes on the next level.
    if (!levelData || levelData->id <= Data::DataBase::ADProductLevel) return;
    if (screenHooks.ShowAdbreak) screenHooks.ShowAdbreak("game_" + origin);
}

// ---- queries for the screens ----------------------------------------------------------------

int32_t GameManager::GetGoalStep() const { return levelStep ? levelStep->GoalStep() : 0; }

std::vector<int32_t> GameManager::GetGoalQueueNumberLst() const {
    return levelStep ? levelStep->GetGoalQueueNumberLst() : std::vector<int32_t>{};
}

bool GameManager::NeedReduceLife() const {
    // A life is due only if the rules say the attempt costs one and no life reward is active.
    return levelStep && levelStep->IsReducedLife() && !LifeCalculater::HasReward();
}

int32_t GameManager::GetCurrentInRow() const { return levelStep ? levelStep->GetCurrentInRow() : 0; }

void GameManager::ShowBuff(int32_t buffId, PocketTrigger* pocket) {
    if (LevelEffects* e = effects()) e->ShowBuff(buffId, pocket);
}

bool GameManager::CanStepBack() const { return levelStep && levelStep->CanStepBack(); }

// ---- props and the step back ----------------------------------------------------------------

void GameManager::UseProp(int32_t id) {
    if (!levelStep) return;
    // The rules hear of the use first, and freshPropLockStatus at the end passes the resulting
    // lock states to the prop manager. afterBuff also comes through here with an aim or hold buff.
    levelStep->UseLockProp(id);
    if (id == LevelStep::PropBack) {
        stepBack();
    } else if (id == LevelStep::PropAim) {
        if (LevelCue* cue = LevelCue::Find()) cue->SetLongLine();
    } else if (id == LevelStep::PropHold) {
        if (LevelCue* cue = LevelCue::Find()) {
            cue->initProp100Status();
            cue->initHand();
        }
    }
    freshPropLockStatus();
}

void GameManager::stepBack() {
    Log::Info("StepBack");
    // Refused before anything changes, so a step back that is not possible uses up no prop.
    if (!levelStep || !levelStep->CanStepBack()) return;
    if (LevelEffects* e = effects()) e->RecycleBuff();
    // Blocks StepStart while the balls travel back; done returns the state to Player.
    gameState = GameState::Animation;
    // The rules go back before the balls, because the list given to the controller below is read
    // from the restored step.
    levelStep->StepBack();
    if (PropManager* props = PropManager::Instance()) {
        props->ReduceProp(LevelStep::PropBack);
        props->ResetPropStatus();
    }
    freshPropLockStatus();
    OnCueRestChange();
    hideCue();
    resetCueProps();
    Log::Info("StepBack start");
    WeakRef<GameManager> self(this);
    auto done = [self] {
        GameManager* g = self.Get();
        if (!g || !g->levelStep) return;
        if (ZELQ::BillardController* b = balls()) {
            // Once the balls are back in place, the rules get the current list again before the
            // markers are drawn from them.
            g->levelStep->FreshGoalBillardLst(b->GetAllBillardLst());
            b->ResetBillardHits();
        }
        g->showTargetEff();
        g->StartRoutine(g->waitFrameResetPocketAndStartCheck());
        Log::Info("StepBack end");
        g->gameState = GameState::Player;
        // Raised last, when rules, balls and state agree again, so listeners see the restored goal
        // count.
        g->OnGoalStepChange();
    };
    // With no controller there are no balls to move, and the turn is handed back at once.
    if (ZELQ::BillardController* b = balls())
        b->StepBack(levelStep->GetAllBillardLst(), done);
    else
        done();
}

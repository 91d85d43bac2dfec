// The level controller: owns the current level record, the table on show, the rules object of
// the current attempt and the game state. It takes the game from start-up to the menu, starts an
// attempt, hands the turn to the player, starts each shot (StepStart, from the power slider),
// judges the table when every ball rests (EndMove, from the ball controller) and ends the
// attempt with a win, a revive offer or a failure. It also carries out the step back and the
// props. Found through Instance(); callers test it before use.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/common/SceneInstance.h"
#include "game/level/GameState.h"
#include "game/level/LevelData.h"

namespace ZELQ {
class Billard;
}
class BoolEventChannelSO;
class EffectPlayer;
class LevelStep;
class PocketTrigger;
class Table;
class VoidEventChannelSO;

class GameManager : public Component, public SceneInstance<GameManager> {
public:
    /// Created one by one during start-up stage 1.
    std::vector<Template> instantiateGos;
    /// Switched on one by one during start-up stage 1.
    std::vector<GameObject*> activeGos;
    /// Raised true when the turn passes to the player, false when the struck balls start moving.
    BoolEventChannelSO* inGameItemShowSO = nullptr;
    /// Raised whenever the cues left may have changed.
    VoidEventChannelSO* cueRestChangeSO = nullptr;
    /// Raised whenever the goal progress may have changed.
    VoidEventChannelSO* cueCompleteChangeSO = nullptr;

    /// The table on show for the attempt, none outside one.
    Table* table = nullptr;
    /// The rules of the current attempt; a new one per attempt.
    std::unique_ptr<LevelStep> levelStep;
    /// The markers over the current target balls.
    std::vector<EffectPlayer*> targetBillardLst;
    /// Real seconds since start when the attempt began.
    double game_start_time_startup = 0.0;

    /// What the rules ask of the screens. The composer fills it in (BuildGame), so the level
    /// names no screen; a hook left unset does nothing.
    struct ScreenHooks {
        std::function<void()> ShowMainMenu;
        std::function<void()> ShowInGame;
        std::function<void()> ShowRevive;
        std::function<void()> ShowLevelComplete;
        std::function<void()> ShowLevelFail;
        /// The tutorial overlay `tutorialIndex` at `step`.
        std::function<void(int32_t tutorialIndex, int32_t step)> TutorialShow;
        /// The ad break named `name`.
        std::function<void(const std::string& name)> ShowAdbreak;
        /// Plays the level-clear overlay for `stars`, then calls `done`; false when there is no
        /// overlay to play (the caller goes on at once).
        std::function<bool(int32_t stars, std::function<void()> done)> ShowLevelClear;
    };
    static inline ScreenHooks screenHooks;

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void OnDestroy() override;

    // Read-only state
    const ::LevelData* LevelData() const { return levelData; }
    Table* CurrentTable() const { return table; }
    GameState State() const { return gameState; }
    int32_t CueRest() const;
    int32_t GoalNumber() const;
    int32_t GoalComplete() const;
    ::GoalType GoalType() const { return levelData ? levelData->goalType : ::GoalType::Normal; }
    /// The player may act: no in-game pause and the state is Player.
    bool IsPlayerTime() const { return !inGamePause && gameState == GameState::Player; }
    /// Set once the attempt is won.
    bool IsGoalComplete() const { return isGoalComplete; }
    bool InGamePause() const { return inGamePause; }

    /// Start-up stage 1, one step per frame; reports progress 0..1.
    Routine InitStartAsyncStep1(std::function<void(float)> onProgressUpdate);
    /// Start-up stage 2: the menu, or the tutorial level on first launch.
    Routine InitStartAsyncStep2();

    /// Back to the main menu: no table, no balls, the current level's record loaded.
    void GameInit();
    /// Starts an attempt at the current level with the in-game display.
    void GameStart();
    /// Starts a new attempt without reopening the in-game display.
    void GameFailToStart();
    /// Logs the attempt as "retry" and starts a new one.
    void GameRestart();
    /// Logs the attempt as "quit" and returns to the menu.
    void GameQuitInit();
    void TutorialGameStart();

    /// Shoots with power `value` (0..1); the power slider's release and the tutorial call it.
    void StepStart(float value);
    /// Judges the finished shot; the ball controller calls it once every ball rests.
    void EndMove();

    /// Raises the cue channel.
    void OnCueRestChange();
    /// Raises the goal channel; with the goal complete the win follows 0.2 s later.
    void OnGoalStepChange();
    /// Three more cues; play goes on.
    void GameRevive();
    /// Records the failure and opens the fail popup; the state stays.
    void GameFailed();
    void GameComplete() { goalComplete(); }
    /// Carries out prop `id` for the rest of this step (102: the step back).
    void UseProp(int32_t id);
    bool CanStepBack() const;
    /// Shows the buff icon at `pocket`.
    void ShowBuff(int32_t buffId, PocketTrigger* pocket);
    /// Goal balls pocketed plus cues left.
    int32_t GetStarCount() const;
    int32_t GetGoalStep() const;
    std::vector<int32_t> GetGoalQueueNumberLst() const;
    /// This attempt has already cost a life and no unlimited-lives reward runs.
    bool NeedReduceLife() const;
    int32_t GetCurrentInRow() const;
    void InGameStateChange(bool pause) { inGamePause = pause; }
    void changeGameState(GameState state) { gameState = state; }
    void SetLevelData(const ::LevelData* data) { levelData = data; }
    /// One ball captured during the running (or last) shot.
    struct PocketRecord {
        ZELQ::Billard* billard = nullptr;
        int32_t number = 0;
        int32_t pocketId = -1;
    };
    /// Balls captured since the last shot started, in capture order.
    const std::vector<PocketRecord>& ShotPocketLst() const { return shotPocketLst; }
    /// Shots whose end-of-shot judging has finished in this attempt; tools and tests wait on it.
    int32_t JudgedShots() const { return judgedShots; }
    /// The revive was offered in this attempt (and not yet taken).
    bool IsReviveOffered() const { return isReviveOffered; }
    /// The attempt ended in a failure.
    bool IsFailed() const { return isFailed; }

    /// The attempt's state and its rules', for a snapshot of play; the table and level stay.
    struct Saved;
    /// Null outside an attempt.
    std::shared_ptr<const Saved> Save() const;
    /// Puts the attempt back, the balls already in place: the rules, the state, the markers.
    void Restore(const Saved& saved);

    void startCheck() { StartRoutine(waitFrameStartCheck()); }
    void findPocketAndStartCheck() { StartRoutine(waitFrameFindPocketsCanRoll()); }
    void resetPocketAndStartCheck() { StartRoutine(waitFrameResetPocketAndStartCheck()); }

private:
    void gameStartWithInGameUI(bool showUI);
    void loadCurrentLevel();
    Table* showTable(int32_t tableId, int32_t tourId);
    void hideTable();
    void setBillards();
    void showTargetEff();
    void recycleTargetEff();
    void freshPropLockStatus();
    void freshTargetPocket();
    void setStepStatus();
    void afterBuff(int32_t buffId);
    void goalComplete();
    void stepBack();
    void logFinish(const std::string& origin);
    void checkFinishInterAD(const std::string& origin);
    void handOver(const glm::vec3& direction);
    void hideCue();
    void resetCueProps();
    Routine waitFrameStartCheck();
    Routine waitFrameFindPocketsCanRoll();
    Routine waitFrameResetPocketAndStartCheck();

    const ::LevelData* levelData = nullptr;
    GameState gameState = GameState::Init;
    bool inGamePause = false;
    bool isGoalComplete = false;
    bool isReviveOffered = false;
    bool isFailed = false;
    int32_t judgedShots = 0;
    int32_t attemptNumber = 0;
    std::vector<PocketRecord> shotPocketLst;
};

// The level controller: owns the current level record, the table on show, the rules object of
// the current attempt and the game state. Found through Instance(); callers test it before use.
//
// Operations so far: the ones the rules and the props call — the level record
// (LevelData, SetLevelData), the notices of the rules (OnCueRestChange; OnGoalStepChange, which
// schedules the win 0.2 s after the goal is complete and lets it run once per attempt), the buff
// icon (ShowBuff), props (UseProp, with the step back it carries out), CanStepBack, and the state
// (State, IsPlayerTime, changeGameState, InGameStateChange). The attempt itself (start, shot,
// end of shot, win screens, revive) is still to come; until then the caller that starts an
// attempt sets `table` and `levelStep`.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/common/SceneInstance.h"
#include "game/level/GameState.h"

struct LevelData;
class LevelStep;
class PocketTrigger;
class Table;
class VoidEventChannelSO;

class GameManager : public Component, public SceneInstance<GameManager> {
public:
    /// Raised whenever the cues left may have changed.
    VoidEventChannelSO* cueRestChangeSO = nullptr;
    /// Raised whenever the goal progress may have changed.
    VoidEventChannelSO* cueCompleteChangeSO = nullptr;

    /// The table on show for the attempt, none outside one.
    Table* table = nullptr;
    /// The rules of the current attempt; a new one per attempt.
    std::unique_ptr<LevelStep> levelStep;

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void OnDestroy() override;

    const ::LevelData* LevelData() const { return levelData; }
    void SetLevelData(const ::LevelData* data) { levelData = data; }
    Table* CurrentTable() const { return table; }
    GameState State() const { return gameState; }
    void changeGameState(GameState state) { gameState = state; }
    void InGameStateChange(bool pause) { inGamePause = pause; }
    /// The player may act: no in-game pause and the state is Player.
    bool IsPlayerTime() const { return !inGamePause && gameState == GameState::Player; }
    /// Set once the attempt is won.
    bool IsGoalComplete() const { return isGoalComplete; }

    /// Raises the cue channel.
    void OnCueRestChange();
    /// Raises the goal channel; with the goal complete the win follows 0.2 s later.
    void OnGoalStepChange();
    /// Shows the buff icon at `pocket`.
    void ShowBuff(int32_t buffId, PocketTrigger* pocket);
    /// Carries out prop `id` for the rest of this step (102: the step back).
    void UseProp(int32_t id);
    bool CanStepBack() const;

private:
    void goalComplete();
    void stepBack();
    void stepBackEnd();
    void freshPropLockStatus();
    Routine waitFrameResetPocketAndStartCheck();

    const ::LevelData* levelData = nullptr;
    GameState gameState = GameState::Init;
    bool inGamePause = false;
    bool isGoalComplete = false;
};

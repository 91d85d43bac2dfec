// The rules of one attempt at a level: the cue budget, the goal sequence and the current target,
// the designated goal pocket, the release of goal and obstacle groups, the judging of every
// pocketed ball, in-row and combo counting, the bonus buffs, the per-step prop locks and the
// snapshot the step back restores. The level controller makes one per attempt and calls it at
// fixed points of every shot; the table calls pocketAction for every captured ball.
//
// Order within a step: hand-over (GetCurrentGoalGroupData / GetCurrentObstacleGroupData,
// FreshGoalBillardLst, FreshAimPocket) -> StepStart -> pocketAction per capture ->
// CheckPocketLegal -> (ResetInRowNumber when the cue ball went down) -> NextCueStep.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "game/level/LevelData.h"
#include "game/level/StepData.h"

namespace ZELQ {
class Billard;
}
class PocketTrigger;
class Table;

class LevelStep {
public:
    /// Prop and buff ids.
    static constexpr int32_t BuffExtraCue = 99;
    static constexpr int32_t PropHold = 100;
    static constexpr int32_t PropAim = 101;
    static constexpr int32_t PropBack = 102;

    /// Keeps the level and table (both must outlive the rules), shows the level number on the
    /// table and installs pocketAction as its pocket listener. `step` is the shots already played.
    LevelStep(const LevelData& data, Table* table, int32_t step);
    /// Takes the pocket listener back from the table when it is still ours.
    ~LevelStep();
    LevelStep(const LevelStep&) = delete;
    LevelStep& operator=(const LevelStep&) = delete;

    /// Reseeds the random source shared by all rules (buff draws, fallback aim pockets).
    static void SetSeed(uint32_t seed);
    static std::mt19937& Random();

    // Read-only state
    int32_t PlayStep() const { return currentData.playStep; }
    int32_t CueNumber() const { return levelData.cueNumber; }
    int32_t CueRest() const { return currentData.restStep; }
    int32_t GoalNumber() const { return static_cast<int32_t>(sequence.size()); }
    int32_t GoalStep() const { return currentData.goalStep; }
    int32_t GoalRest() const { return GoalNumber() - GoalStep(); }
    int32_t GoalRestInTable() const { return static_cast<int32_t>(currentTargetBillardLst.size()); }
    int32_t CurrentTarget() const { return currentData.currentTarget; }
    bool NeedGoalPocket() const { return levelData.NeedGoalPocket(); }
    /// Id of the step's pocket, -1 without one.
    int32_t TargetPocketId() const;
    PocketTrigger* TragetPocket() const { return currentData.pocket; }
    /// Aiming offset from the cue ball's centre for the coming turn (world units).
    glm::vec3 CueTarget() const { return currentData.cueTarget; }
    bool CanRevive() const { return canReivie; }
    bool IsReducedLife() const { return isReducedLife; }
    /// The buff offered in this step, -1 for none.
    int32_t CurrentBuffId() const { return currentData.currentBuffId; }
    int32_t BuffCount() const { return currentData.buffCount; }
    const StepData& CurrentData() const { return currentData; }

    /// The level's cue ball placement, or null for a level without one.
    const BillardInitData* GetCueBillardData() const;
    /// The next goal group that is due, or null; a due group counts as released.
    const BillardGroupData* GetCurrentGoalGroupData();
    const BillardGroupData* GetCurrentObstacleGroupData();
    /// Replaces the ball list (every ball on the table) and recounts the goals.
    void FreshGoalBillardLst(const std::vector<ZELQ::Billard*>& billards);
    /// Positions of the current target balls, in list order.
    std::vector<glm::vec3> GetTargetBillardPositionLst() const;
    const std::vector<ZELQ::Billard*>& GetTargetBillardLst() const { return currentTargetBillardLst; }
    /// Numbers shown as the goal queue: Target one, Sequentially all in order, Normal none.
    std::vector<int32_t> GetGoalQueueNumberLst() const;

    /// The shot starts: snapshot, one cue spent, the attempt's life, props in use paid.
    void StepStart();
    /// Judges one ball a pocket captured during the shot.
    void pocketAction(int32_t pocketId, ZELQ::Billard* billard);
    /// End of shot: illegally pocketed goal balls go back where the shot began.
    void CheckPocketLegal();
    int32_t GetPocketedNumber() const { return currentData.pocketedNumber; }
    /// The cue ball was pocketed: the run ends.
    void ResetInRowNumber();
    /// Closes the step: run counters, next buff, shot count, goals, prop locks.
    void NextCueStep();
    bool IsGoalComplete() const { return GoalRest() <= 0; }
    bool IsNoStep() const { return currentData.restStep <= 0; }
    void UseRevive() { canReivie = false; }
    void AddRestStep(int32_t n) { currentData.restStep += n; }
    void ReduceRestStep(int32_t n);
    /// Marks the attempt's life as taken and takes it.
    void ReduceLife();

    /// Picks the step's pocket and aiming offset for the coming turn (the pocket with the best
    /// straight shots at the current targets, or a random pocket when none has one), then shows
    /// the buff. Without a target ball it leaves no pocket and the offset as it was.
    void FreshAimPocket();
    /// Shows the step's buff at the step's pocket.
    void UseBuff();
    void ResetAimPocket() { UseBuff(); }

    bool CanStepBack() const { return lastData != nullptr; }
    /// Restores the snapshot (cues: the current count plus one) and locks prop 102.
    void StepBack();
    /// The balls of the current step (after StepBack: the snapshot's).
    const std::vector<ZELQ::Billard*>& GetAllBillardLst() const { return currentData.allBillardLst; }

    /// Locks prop `id` for the rest of this step.
    void UseLockProp(int32_t id) { currentData.propLockStatusDic[id] = true; }
    const std::map<int32_t, bool>& GetCurrentPropStatusDic() const { return currentData.propLockStatusDic; }
    /// Earlier shots' and this shot's legal goal pocketings of the current run.
    int32_t GetCurrentInRow() const { return currentData.inRowNumber + currentData.stepRowNumber; }
    void addBuffCount(int32_t n) { currentData.buffCount += n; }
    void clearBuffCount() { currentData.buffCount = 0; }

    /// Everything the rules hold that changes during an attempt, for a snapshot of play.
    struct Saved {
        std::vector<BillardInitData> sequence;
        std::vector<ZELQ::Billard*> currentTargetBillardLst, pocketedBillardLst, pocketedReturnLst;
        bool canReivie = true;
        StepData currentData;
        std::optional<StepData> lastData;
        bool isReducedLife = false;
    };
    Saved Save() const {
        return {sequence,
                currentTargetBillardLst,
                pocketedBillardLst,
                pocketedReturnLst,
                canReivie,
                currentData,
                lastData ? std::optional(*lastData) : std::nullopt,
                isReducedLife};
    }
    void Restore(const Saved& s) {
        sequence = s.sequence;
        currentTargetBillardLst = s.currentTargetBillardLst;
        pocketedBillardLst = s.pocketedBillardLst;
        pocketedReturnLst = s.pocketedReturnLst;
        canReivie = s.canReivie;
        currentData = s.currentData;
        lastData = s.lastData ? std::make_unique<StepData>(*s.lastData) : nullptr;
        isReducedLife = s.isReducedLife;
    }

    /// Goal balls pocketed legally / illegally during the running shot.
    const std::vector<ZELQ::Billard*>& PocketedBillardLst() const { return pocketedBillardLst; }
    const std::vector<ZELQ::Billard*>& PocketedReturnLst() const { return pocketedReturnLst; }

private:
    void initStepData(int32_t step);
    void resetPropStatus();
    void freshGoalStep();
    void freshCurrentTarget();
    void checkPocketBillardEff(ZELQ::Billard* billard);
    void checkBuff();
    bool canAddBuff();
    ZELQ::Billard* cueBillard() const;
    const BillardGroupData* nextGroup(const std::vector<BillardGroupData>& groups, int32_t& index,
                                      bool dependCue, bool earlyWhenNoTarget, const char* groupWord,
                                      const char* indexWord);

    const LevelData& levelData;
    Table* table = nullptr;
    std::vector<BillardInitData> sequence;
    std::vector<ZELQ::Billard*> currentTargetBillardLst;
    std::vector<ZELQ::Billard*> pocketedBillardLst;
    std::vector<ZELQ::Billard*> pocketedReturnLst;
    bool canReivie = true;
    StepData currentData;
    std::unique_ptr<StepData> lastData;
    bool isReducedLife = false;
    // Lets the table's listener tell that the rules it calls are gone.
    std::shared_ptr<char> listenerToken = std::make_shared<char>(0);
};

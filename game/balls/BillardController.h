// The owner of every ball on the table. The level controller lays the balls out through it
// (cue ball, goal and obstacle groups, each placement passed through the placement check), starts
// each shot on the cue ball, and hears the end of the shot once no ball moves. While a shot runs
// it keeps the first-contact correction of the cue ball and records every ball's pose, which the
// step back replays backwards. Balls and shadows come from pools and go back to them.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/balls/BillardNormalType.h"
#include "game/balls/BillardRecordData.h"
#include "game/common/SceneInstance.h"

struct BillardInitData;
struct BillardGroupData;

namespace ZELQ {

class Billard;
class BillardPoolSO;
class BillardShadowPoolSO;
class BillardStatus;

/// Instance(): the single controller, the first one created (null once it is destroyed).
class BillardController : public Component, public SceneInstance<BillardController> {
public:
    /// Seconds of frame time between two pose records during a shot. The replay shows one record
    /// per frame, so at 60 fps it runs three times as fast as the shot: the longest shots (under
    /// 3 s, plus a pocket fall) replay in well under two seconds.
    float recordDuration = 0.05f;
    /// Moves a spot to a legal one on the table on show. The table sets it when it comes on show
    /// (the placement checks live with the table); until a table has, spots are kept as asked, as
    /// they would be with no table on show.
    static inline glm::vec3 (*fixPosition)(glm::vec3 position) = nullptr;

    /// The pools balls and shadows are lent from; set before the scene starts.
    void SetPools(BillardPoolSO* billardPool, BillardShadowPoolSO* shadowPool);
    /// Hears the end of every shot (the level controller's EndMove).
    void SetEndMoveListener(std::function<void()> listener) { endMoveListener = std::move(listener); }

    /// Returns every ball to its pool (both names: the level controller calls either).
    void Init() { Recycle(); }
    void Recycle();

    /// Places the cue ball where the placement says; the spot is not checked.
    void SetCueBillard(const BillardInitData& initData);
    /// Places a group's balls in order, each moved to a legal spot first.
    void SetGoalGroup(const BillardGroupData& groupData);
    void SetObstacleGroup(const BillardGroupData& groupData);
    /// Places one ball exactly at `position` (world units).
    Billard* SetGoalBillard(int number, const glm::vec3& position);
    Billard* SetObstacleBillard(int number, const glm::vec3& position);

    Billard* GetWhitBillard() const { return whiteBillard; }
    /// The live list of every ball, cue ball included, in the order taken.
    const std::vector<Billard*>& GetAllBillards() const { return allBillardLst; }
    std::vector<Billard*> GetAllBillardLst() const { return allBillardLst; }
    std::vector<Billard*> GetGoalBillardLst() const { return goalBillardLst; }
    std::vector<Billard*> GetObstacleBillardLst() const { return obstacleBillardLst; }
    /// The resting numbered ball nearest `position`, if closer than R x `rangeRate`; else null.
    Billard* GetHittedBillard(const glm::vec3& position, float rangeRate) const;

    /// Starts the pose records of a shot: one record of every ball not pocketed.
    void InitRecord();
    /// Strikes the cue ball with the strike data's velocity and angular velocity. With
    /// `needFixFirstHit`, the cue ball's first contact is made to happen with its centre at
    /// `firsHitPos` (the guide line's predicted contact).
    void StartMove(const BillardPhysicsData& strikeData, bool needFixFirstHit, const glm::vec3& firsHitPos);
    /// Ends the shot: last record, then the end-of-shot listener. Called once no ball moves.
    void EndMove();
    bool IsBillardsMoving() const { return isBillardsMoving; }
    /// True while the cue ball's first contact is being corrected.
    bool IsFixingFirstHit() const { return needFixFirstHit; }
    /// Metres the last first-contact fix moved the cue ball away from where its own motion would
    /// have put it at the end of the contact step (0 when the timing state and the body agree);
    /// negative when the last shot made no fix.
    float LastFirstHitCorrection() const { return firstHitCorrection; }

    /// Puts a pocketed cue ball back where the shot began (moved to a legal spot); answers
    /// whether it was pocketed.
    bool CheckCueBillardPocked();
    /// Puts the given balls (the cue ball excepted) back where the shot began.
    void ReturnPocketedBillardLst(const std::vector<Billard*>& billards);
    void ResetBillardHits();

    /// Undoes the last shot visibly: the ball set becomes `preList`, the records are replayed
    /// backwards one per frame, the balls settle where the shot began, then `callback` runs.
    void StepBack(const std::vector<Billard*>& preList, std::function<void()> callback);
    bool IsSteppingBack() const { return stepBackRoutine.IsRunning(); }

    /// The pose records of the current shot, oldest first.
    const std::vector<BillardRecordData>* GetRecords(const Billard* billard) const;

    /// The ball lists, the shot's records and first-contact fix, and the pools' idle members, for
    /// a snapshot of play (the balls themselves are saved one by one).
    struct Saved;
    std::shared_ptr<const Saved> Save() const;
    void Restore(const Saved& saved);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Billard* requestBillard(int number, BillardNormalType normalType);
    void returnBillard(Billard* billard);
    void setGroup(const BillardGroupData& groupData, bool goal);
    void putBack(Billard* billard, const glm::vec3& from);
    bool anyBillardMoving() const;
    static bool isMoving(const Billard* billard);
    BillardRecordData makeRecord(const Billard* billard) const;
    void updateRecord();
    void fixFirstHit();
    Routine replayRecords(std::function<void()> callback);
    void preparePools();

    BillardPoolSO* _billardPoolSO = nullptr;
    BillardShadowPoolSO* _billardShadowPoolSO = nullptr;
    Billard* whiteBillard = nullptr;
    std::vector<Billard*> goalBillardLst;
    std::vector<Billard*> obstacleBillardLst;
    std::vector<Billard*> allBillardLst;
    // Records per ball; `recordOrder` keeps the balls in the order they were recorded.
    std::unordered_map<const Billard*, std::vector<BillardRecordData>> billardRecordDic;
    std::vector<Billard*> recordOrder;
    float spend = 0.0f;
    bool isBillardsMoving = false;
    bool needFixFirstHit = false;
    glm::vec3 firstHitPos{0.0f};
    glm::vec3 fixStartPos{0.0f};
    float firstHitCorrection = -1.0f;
    std::unique_ptr<BillardStatus> fixedStatus;
    std::function<void()> endMoveListener;
    RoutineHandle stepBackRoutine;
    bool poolsPrepared = false;
};

}  // namespace ZELQ

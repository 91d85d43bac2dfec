/*
 * Lends balls and their shadows from two pools, runs one shot at a time on them, and can undo that
 * shot. Placement fills allBillardLst plus a list per role. A shot needs InitRecord before
 * StartMove, because the first record stands for the ball's place before the strike. Update then
 * samples poses and watches for rest, FixedUpdate steers the cue ball's first contact, and EndMove
 * takes the closing sample before telling the listener. The put-back methods and StepBack read
 * those records afterwards, so they must last until the next InitRecord or Recycle.
 */
#include "game/balls/BillardController.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtx/norm.hpp>
#include <optional>
#include <stack>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardPoolSO.h"
#include "game/balls/BillardShadow.h"
#include "game/balls/BillardShadowPoolSO.h"
#include "game/level/LevelData.h"
#include "game/level/VectorJsonConvert.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/BillardStatus.h"
#include "game/physics/GamePhysics.h"

namespace ZELQ {

namespace {

// Transforms work in degrees while records and BillardStatus are given radians, so angles are
// converted on the way in and turned back in the replay.
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr int kPrewarmCount = 10;

std::string f3(const glm::vec3& v) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z); }

}  // namespace

void BillardController::Awake() { Publish(this); }

// Holds plain pointers to balls and shadows, so a snapshot can be restored only while those
// objects still exist. The end-of-shot listener and a running step back are not part of it.
struct BillardController::Saved {
    Billard* whiteBillard = nullptr;
    std::vector<Billard*> goalBillardLst, obstacleBillardLst, allBillardLst;
    std::unordered_map<const Billard*, std::vector<BillardRecordData>> billardRecordDic;
    std::vector<Billard*> recordOrder;
    float spend = 0.0f;
    bool isBillardsMoving = false;
    bool needFixFirstHit = false;
    glm::vec3 firstHitPos{0.0f}, fixStartPos{0.0f};
    float firstHitCorrection = -1.0f;
    // Held by value, so that stepping the live timing state does not change a snapshot already
    // taken.
    std::optional<BillardStatus> fixedStatus;
    bool poolsPrepared = false;
    std::stack<Billard*, std::vector<Billard*>> idleBillards;
    std::stack<BillardShadow*, std::vector<BillardShadow*>> idleShadows;
};

std::shared_ptr<const BillardController::Saved> BillardController::Save() const {
    auto s = std::make_shared<Saved>();
    s->whiteBillard = whiteBillard;
    s->goalBillardLst = goalBillardLst;
    s->obstacleBillardLst = obstacleBillardLst;
    s->allBillardLst = allBillardLst;
    s->billardRecordDic = billardRecordDic;
    s->recordOrder = recordOrder;
    s->spend = spend;
    s->isBillardsMoving = isBillardsMoving;
    s->needFixFirstHit = needFixFirstHit;
    s->firstHitPos = firstHitPos;
    s->fixStartPos = fixStartPos;
    s->firstHitCorrection = firstHitCorrection;
    if (fixedStatus) s->fixedStatus = *fixedStatus;
    s->poolsPrepared = poolsPrepared;
    if (_billardPoolSO) s->idleBillards = _billardPoolSO->IdleMembers();
    if (_billardShadowPoolSO) s->idleShadows = _billardShadowPoolSO->IdleMembers();
    return s;
}

void BillardController::Restore(const Saved& s) {
    // A replay left running would go on moving balls over the restored state, so it stops before
    // anything is put back.
    stepBackRoutine.Stop();
    whiteBillard = s.whiteBillard;
    goalBillardLst = s.goalBillardLst;
    obstacleBillardLst = s.obstacleBillardLst;
    allBillardLst = s.allBillardLst;
    billardRecordDic = s.billardRecordDic;
    recordOrder = s.recordOrder;
    spend = s.spend;
    isBillardsMoving = s.isBillardsMoving;
    needFixFirstHit = s.needFixFirstHit;
    firstHitPos = s.firstHitPos;
    fixStartPos = s.fixStartPos;
    firstHitCorrection = s.firstHitCorrection;
    // A new status is built on each restore, which leaves the snapshot unchanged and fit to be
    // restored again.
    fixedStatus = s.fixedStatus ? std::make_unique<BillardStatus>(*s.fixedStatus) : nullptr;
    poolsPrepared = s.poolsPrepared;
    // The idle members have to match the ball lists of the same moment; otherwise a ball could be
    // on the table and ready to be lent at once.
    if (_billardPoolSO) _billardPoolSO->RestoreIdle(s.idleBillards);
    if (_billardShadowPoolSO) _billardShadowPoolSO->RestoreIdle(s.idleShadows);
}

void BillardController::SetPools(BillardPoolSO* billardPool, BillardShadowPoolSO* shadowPool) {
    _billardPoolSO = billardPool;
    _billardShadowPoolSO = shadowPool;
}

void BillardController::Start() { preparePools(); }

void BillardController::preparePools() {
    // Called from Start and from every request, so balls may be placed before Start has run. The
    // flag is set only once both pools are known, which lets a call that came too early be
    // repeated later.
    if (poolsPrepared || !_billardPoolSO || !_billardShadowPoolSO) return;
    poolsPrepared = true;
    Scene& scene = gameObject().scene();
    GameObject* ballRoot = scene.CreateObject("_billard_pool");
    GameObject* shadowRoot = scene.CreateObject("_billard_shadow_pool");
    _billardPoolSO->SetParent(&ballRoot->transform());
    _billardShadowPoolSO->SetParent(&shadowRoot->transform());
    _billardPoolSO->Prewarm(kPrewarmCount);
    _billardShadowPoolSO->Prewarm(kPrewarmCount);
}

// Borrows a ball, gives it a shadow and lists it in allBillardLst. The caller still has to set its
// position, activate it and enter it under its role. Null means that a pool is not set or that no
// ball could be had, and then nothing is listed.
Billard* BillardController::requestBillard(int number, BillardNormalType normalType) {
    if (!_billardPoolSO || !_billardShadowPoolSO) {
        Log::Error("BillardController has no ball or shadow pool");
        return nullptr;
    }
    preparePools();
    Billard* billard = _billardPoolSO->Request();
    if (!billard) return nullptr;
    BillardShadow* shadow = _billardShadowPoolSO->Request();
    billard->Init(number, normalType);
    billard->SetShadow(shadow);
    allBillardLst.push_back(billard);
    return billard;
}

// Leaves the ball lists alone, because Recycle and StepBack call it while walking allBillardLst;
// they clear or replace the lists afterwards. A ball without a shadow still goes back to its pool,
// with an error logged.
void BillardController::returnBillard(Billard* billard) {
    billard->ResetHits();
    _billardPoolSO->Return(billard);
    BillardShadow* shadow = billard->ReturnShadow();
    if (!shadow) {
        Log::Error("Return Billard No Shadow!");
        return;
    }
    shadow->Hide();
    _billardShadowPoolSO->Return(shadow);
}

void BillardController::Recycle() {
    // The replay keeps its own list of balls, so it has to end before they return to the pool.
    stepBackRoutine.Stop();
    for (Billard* billard : allBillardLst) returnBillard(billard);
    allBillardLst.clear();
    goalBillardLst.clear();
    obstacleBillardLst.clear();
    whiteBillard = nullptr;
    isBillardsMoving = false;
    // Nothing of the last attempt may be replayed or put back in the next one.
    billardRecordDic.clear();
    recordOrder.clear();
    needFixFirstHit = false;
    fixedStatus.reset();
}

void BillardController::SetCueBillard(const BillardInitData& initData) {
    glm::vec3 position = VectorJsonConvert::FloatToVector3(initData.positionArray);
    // Number 0 marks the cue ball; GetHittedBillard skips that number.
    Billard* billard = requestBillard(0, BillardNormalType::Cue);
    if (!billard) return;
    whiteBillard = billard;
    billard->InitPosition(position, true);
    billard->gameObject().SetActive(true);
}

void BillardController::SetGoalGroup(const BillardGroupData& groupData) { setGroup(groupData, true); }

void BillardController::SetObstacleGroup(const BillardGroupData& groupData) { setGroup(groupData, false); }

void BillardController::setGroup(const BillardGroupData& groupData, bool goal) {
    const char* label = goal ? "SetGoalGroup" : "SetObstacleGroup";
    // Each ball is placed before the next spot is checked, so the earlier balls of the group
    // already stand on the table when fixPosition runs.
    for (const BillardInitData& initData : groupData.initDatas) {
        glm::vec3 position = VectorJsonConvert::FloatToVector3(initData.positionArray);
        Log::Info("{} start at {}", label, f3(position));
        glm::vec3 legal = fixPosition ? fixPosition(position) : position;
        Log::Info("{} end at {}", label, f3(legal));
        if (goal)
            SetGoalBillard(initData.number, legal);
        else
            SetObstacleBillard(initData.number, legal);
    }
}

// Takes the position as given; the legality check belongs to setGroup. When no ball can be had,
// the answer is null and the goal list stays unchanged.
Billard* BillardController::SetGoalBillard(int number, const glm::vec3& position) {
    Billard* billard = requestBillard(number, BillardNormalType::Goal);
    if (!billard) return nullptr;
    billard->InitPosition(position, true);
    billard->gameObject().SetActive(true);
    goalBillardLst.push_back(billard);
    return billard;
}

Billard* BillardController::SetObstacleBillard(int number, const glm::vec3& position) {
    Billard* billard = requestBillard(number, BillardNormalType::Obstacle);
    if (!billard) return nullptr;
    billard->InitPosition(position, true);
    billard->gameObject().SetActive(true);
    obstacleBillardLst.push_back(billard);
    return billard;
}

// The search limit shrinks to the nearest distance found so far. With a rangeRate of 2 and balls
// at 1.5 R, 1.2 R and 2 R, it goes from 2 R to 1.5 R to 1.2 R and the second ball is returned. A
// ball exactly at the limit does not count, and of two equally near balls the earlier in the list
// wins.
Billard* BillardController::GetHittedBillard(const glm::vec3& position, float rangeRate) const {
    Billard* nearest = nullptr;
    float best = GamePhysics::R() * rangeRate;
    for (Billard* billard : allBillardLst) {
        if (billard->Number() == 0 || billard->PhysicsState() != BillardState::stationary) continue;
        float distance = glm::length(billard->transform().position() - position);
        if (distance < best) {
            best = distance;
            nearest = billard;
        }
    }
    return nearest;
}

// Samples the ball as it is now. The active flag lets the replay pass over moments when the ball
// was hidden, and a ball without physics is recorded with zero velocities.
BillardRecordData BillardController::makeRecord(const Billard* billard) const {
    BillardRecordData record;
    record.isActive = billard->gameObject().activeSelf();
    const BillardPhysics* physics = billard->physics();
    glm::vec3 velocity = physics ? physics->velocity() : glm::vec3(0.0f);
    glm::vec3 angularVelocity = physics ? physics->angularVelocity() : glm::vec3(0.0f);
    record.physicsData =
        BillardPhysicsData(billard->transform().position(), billard->transform().eulerAngles() * kDegToRad,
                           velocity, angularVelocity);
    return record;
}

// Balls already pocketed get no records, so GetRecords answers null for them and a step back
// leaves them out. The others start together with one sample, and updateRecord adds one to each,
// so index i means the same moment for all recorded balls.
void BillardController::InitRecord() {
    billardRecordDic.clear();
    recordOrder.clear();
    for (Billard* billard : allBillardLst) {
        if (billard->PhysicsState() == BillardState::pocketed) continue;
        billardRecordDic[billard].push_back(makeRecord(billard));
        recordOrder.push_back(billard);
    }
    spend = 0.0f;
}

// Walks recordOrder rather than allBillardLst, which keeps the sample lists equally long.
void BillardController::updateRecord() {
    for (Billard* billard : recordOrder) billardRecordDic[billard].push_back(makeRecord(billard));
}

// The pointer leads into the live dictionary. It is void once InitRecord, Recycle or Restore
// replaces the records, and a new sample may move the elements of the list.
const std::vector<BillardRecordData>* BillardController::GetRecords(const Billard* billard) const {
    auto it = billardRecordDic.find(billard);
    return it == billardRecordDic.end() ? nullptr : &it->second;
}

void BillardController::StartMove(const BillardPhysicsData& strikeData, bool fixFirstHit,
                                  const glm::vec3& firsHitPos) {
    // Refused before any state changes, so a failed start does not leave the controller waiting
    // for a shot to end.
    if (!whiteBillard || !whiteBillard->physics()) {
        Log::Error("StartMove without a cue ball");
        return;
    }
    isBillardsMoving = true;
    needFixFirstHit = fixFirstHit;
    // Negative means no fix has been made; fixFirstHit replaces it if the contact is reached.
    firstHitCorrection = -1.0f;
    BillardPhysics* cue = whiteBillard->physics();
    cue->CueStrike(strikeData.velocity(), strikeData.angularVelocity());
    if (needFixFirstHit) {
        // Built after CueStrike, so that it copies the velocities the strike has just given the
        // cue ball.
        fixedStatus = std::make_unique<BillardStatus>("first fix", BillardState::sliding, cue->position(),
                                                      cue->eulerAngles() * kDegToRad, cue->velocity(),
                                                      cue->angularVelocity());
        fixStartPos = cue->position();
        firstHitPos = firsHitPos;
        // With the collider on, the ball could touch something a little before or after the
        // predicted spot; fixFirstHit turns it back on.
        whiteBillard->ChangeColliderEnable(false);
    } else {
        fixedStatus.reset();
        whiteBillard->ChangeColliderEnable(true);
    }
    Log::Info("StartMove");
}

// The timing state advances by fixedDeltaTime per call, so this has to run once per physics step
// to keep pace with the ball.
void BillardController::FixedUpdate() { fixFirstHit(); }

// The cue ball runs on its own analytic state with its collider off; the timing state, started
// from the same values, tells when it has covered the distance to the predicted contact. The
// distance is taken from where the shot began, so a phase change inside a step cannot hide the
// crossing.
void BillardController::fixFirstHit() {
    if (!needFixFirstHit || !fixedStatus) return;
    GamePhysics::UpdateBallStatusDiscretization(Time::fixedDeltaTime, *fixedStatus);
    // Both lengths are straight lines from the start. With the contact 0.50 m away, a state at
    // 0.48 m goes on and one at 0.53 m has reached it.
    bool reached =
        glm::length(fixedStatus->position() - fixStartPos) >= glm::length(firstHitPos - fixStartPos);
    // Without this case a shot too weak to reach the contact would leave the cue ball without a
    // collider.
    bool stopped = fixedStatus->state() == BillardState::stationary;
    if (!reached && !stopped) return;
    needFixFirstHit = false;
    fixedStatus.reset();
    if (!whiteBillard) return;
    // A ball that stops short of the contact stays where it stopped, but must touch things again.
    if (reached) {
        // Where the ball's own motion ends this step: a step's travel on, or at the contact.
        const glm::vec3 at = whiteBillard->transform().position();
        const glm::vec3 v = whiteBillard->physics() ? whiteBillard->physics()->velocity() : glm::vec3(0.0f);
        const float speed = glm::length(v);
        // What the body itself still has to cover, which may differ from the timing state. It is
        // negative when the body is already past the contact distance, and the clamp below then
        // leaves the body where it is.
        const float left = glm::length(firstHitPos - fixStartPos) - glm::length(at - fixStartPos);
        // With the contact at 0.50 m, the body at 0.40 m, a speed of 4 m/s and a step of 0.02 s,
        // 0.10 m is left but one step covers 0.08 m. The ball would end at 0.48 m, so the
        // correction is 0.02 m on a straight path. The speed test avoids dividing by zero.
        const glm::vec3 own =
            speed > 0.0f ? at + v / speed * std::clamp(left, 0.0f, speed * Time::fixedDeltaTime) : at;
        firstHitCorrection = glm::length(firstHitPos - own);
        whiteBillard->transform().SetPosition(firstHitPos);
    }
    // Comes after the move, so that the first touch happens from the corrected position.
    whiteBillard->ChangeColliderEnable(true);
}

bool BillardController::isMoving(const Billard* billard) {
    if (!billard) return false;
    BillardState state = billard->PhysicsState();
    if (state == BillardState::stationary) return false;
    // A pocketed ball counts as moving while its object is still active, so the shot does not end
    // before the ball has been hidden.
    if (state == BillardState::pocketed && !billard->gameObject().activeSelf()) return false;
    return true;
}

bool BillardController::anyBillardMoving() const {
    if (isMoving(whiteBillard)) return true;
    for (const Billard* billard : goalBillardLst)
        if (isMoving(billard)) return true;
    for (const Billard* billard : obstacleBillardLst)
        if (isMoving(billard)) return true;
    return false;
}

void BillardController::Update() {
    if (!isBillardsMoving) return;
    // Rest is tested before sampling, since EndMove takes the last sample itself and a second one
    // in the same frame would repeat it.
    if (!anyBillardMoving()) {
        EndMove();
        return;
    }
    if (spend >= recordDuration) {
        updateRecord();
        // Subtracting keeps the surplus time. At 0.05 s per record and 0.02 s per frame, the
        // fourth update finds 0.06, records, and carries 0.01 on. After a long frame the surplus
        // is worked off at one record per frame.
        spend -= recordDuration;
    }
    spend += Time::deltaTime();
}

void BillardController::EndMove() {
    Log::Info("EndMove");
    updateRecord();
    // Cleared before the listener runs, so the listener sees the shot as over and may start
    // another without its flag being overwritten.
    isBillardsMoving = false;
    if (endMoveListener) endMoveListener();
}

void BillardController::putBack(Billard* billard, const glm::vec3& from) {
    // The old spot may have been taken during the shot, so it goes through the placement check
    // again.
    glm::vec3 legal = fixPosition ? fixPosition(from) : from;
    billard->InitPosition(legal, true);
    billard->gameObject().SetActive(true);
}

bool BillardController::CheckCueBillardPocked() {
    if (!whiteBillard || whiteBillard->PhysicsState() != BillardState::pocketed) return false;
    const std::vector<BillardRecordData>* records = GetRecords(whiteBillard);
    // Without a record of where the shot began the cue ball still has to come back: the table
    // centre is the fallback.
    glm::vec3 from(0.0f);
    if (records && !records->empty())
        from = records->front().physicsData.position();
    else
        Log::Error("billardRecordDic can not find billard {}", whiteBillard->name());
    putBack(whiteBillard, from);
    return true;
}

void BillardController::ReturnPocketedBillardLst(const std::vector<Billard*>& billards) {
    Log::Info("ReturnPocketedBillardLst {}", billards.size());
    for (Billard* billard : billards) {
        // The cue ball has its own way back through CheckCueBillardPocked. The other balls are not
        // tested for being pocketed, so the caller must pass only those that should move.
        if (!billard || billard == whiteBillard || billard->NormalType() == BillardNormalType::Cue) continue;
        const std::vector<BillardRecordData>* records = GetRecords(billard);
        // Unlike the cue ball, a ball without records has no fallback spot and stays as it is.
        if (!records || records->empty()) {
            Log::Error("billardRecordDic can not find billard {}", billard->name());
            continue;
        }
        putBack(billard, records->front().physicsData.position());
    }
}

void BillardController::ResetBillardHits() {
    for (Billard* billard : allBillardLst) billard->ResetHits();
}

// preList must hold no null and name balls that are still lent out, because nothing is requested
// from the pool here. Balls missing from it go back to the pool, and the goal and obstacle lists
// are rebuilt from NormalType in the order of preList.
void BillardController::StepBack(const std::vector<Billard*>& preList, std::function<void()> callback) {
    for (Billard* billard : allBillardLst)
        if (std::find(preList.begin(), preList.end(), billard) == preList.end()) returnBillard(billard);
    allBillardLst = preList;
    goalBillardLst.clear();
    obstacleBillardLst.clear();
    for (Billard* billard : allBillardLst) {
        switch (billard->NormalType()) {
            case BillardNormalType::Cue:
                whiteBillard = billard;
                break;
            case BillardNormalType::Goal:
                goalBillardLst.push_back(billard);
                break;
            case BillardNormalType::Obstacle:
                obstacleBillardLst.push_back(billard);
                break;
        }
    }
    // Two replays at once would pull the same balls to different records.
    stepBackRoutine.Stop();
    stepBackRoutine = StartRoutine(replayRecords(std::move(callback)));
}

// The replay moves the balls by hand through one another; their colliders stay off meanwhile so
// that no contact or pocket answers those moves.
Routine BillardController::replayRecords(std::function<void()> callback) {
    // StepBack may have returned some recorded balls to the pool, so only those still on the table
    // take part.
    std::vector<Billard*> replayed;
    for (Billard* billard : recordOrder)
        if (std::find(allBillardLst.begin(), allBillardLst.end(), billard) != allBillardLst.end())
            replayed.push_back(billard);
    for (Billard* billard : replayed) {
        billard->ChangeKinematic(false);
        billard->ChangeColliderEnable(false);
    }
    co_await NextFrame();

    // The cue ball's record count sets the length of the replay. Without cue records the loop is
    // skipped and the balls go straight to their first positions. The records must not be rebuilt
    // before the replay ends.
    const std::vector<BillardRecordData>* cueRecords = GetRecords(whiteBillard);
    int count = cueRecords ? static_cast<int>(cueRecords->size()) : 0;
    Log::Info("StepBack count {}", count);
    for (int i = count - 1; i >= 0; --i) {
        for (Billard* billard : replayed) {
            const std::vector<BillardRecordData>& records = billardRecordDic[billard];
            // A ball hidden from sample 30 of 40 onwards is skipped for indices 39 to 30 and
            // appears again at 29, where it was last active.
            if (i >= static_cast<int>(records.size()) || !records[i].isActive) continue;
            if (!billard->gameObject().activeSelf()) billard->gameObject().SetActive(true);
            billard->transform().SetPosition(records[i].physicsData.position());
            billard->transform().SetEulerAngles(records[i].physicsData.angular() * kRadToDeg);
        }
        co_await NextFrame();
    }
    for (Billard* billard : replayed) {
        const std::vector<BillardRecordData>& records = billardRecordDic[billard];
        billard->ChangeColliderEnable(true);
        if (records.empty() || !records.front().isActive) continue;
        billard->gameObject().SetActive(true);
        billard->ChangeKinematic(false);
        // The first record is used without a placement check, because the balls stood in that
        // layout together before the shot.
        billard->InitPosition(records.front().physicsData.position(), true);
    }
    // The callback waits three more frames, so it runs after the balls have been set down.
    co_await Frames(3);
    if (callback) callback();
}

}  // namespace ZELQ

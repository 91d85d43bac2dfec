/*
 * Runs the bookkeeping of a level attempt around one StepData record, which the shot methods
 * change and the step back restores from a copy. Goal progress is not a running counter: it is
 * recounted from the physics state of the listed balls, and the current target and the list of
 * target balls follow from that count. Captures are sorted while the balls roll, but rejected ones
 * wait in a list until the shot ends, and the recount leaves them out meanwhile. Buff draws and
 * fallback pockets share one random engine, so the order of draws matters for a repeatable
 * attempt.
 */
#include "game/level/LevelStep.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioPlayer.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEffects.h"
#include "game/level/PropManager.h"
#include "game/level/VectorJsonConvert.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/LifeCalculater.h"
#include "game/table/PocketFinder.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"

using ZELQ::Billard;
using ZELQ::BillardNormalType;

namespace {
bool isPocketed(const Billard* b) { return b && b->PhysicsState() == ZELQ::BillardState::pocketed; }
bool contains(const std::vector<Billard*>& list, const Billard* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}
}  // namespace

// One engine for the whole process, created on first use from random_device. Until SetSeed is
// called, draws differ from run to run.
std::mt19937& LevelStep::Random() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void LevelStep::SetSeed(uint32_t seed) { Random().seed(seed); }

LevelStep::LevelStep(const LevelData& data, Table* onTable, int32_t step) : levelData(data), table(onTable) {
    if (table) {
        table->SetLevel(data.id);
        // The listener holds a weak reference to the token, so it can tell that this object is
        // gone before it touches `this`. A strong copy would keep the token alive and defeat the
        // check.
        std::weak_ptr<char> alive = listenerToken;
        table->SetPocketListener([this, alive](int pocketId, Billard* billard) {
            if (!alive.expired()) pocketAction(pocketId, billard);
        });
    }
    sequence = levelData.GetBillardSequence();
    initStepData(step);
    canReivie = true;
    isReducedLife = false;
}

LevelStep::~LevelStep() = default;

void LevelStep::initStepData(int32_t step) {
    currentData = StepData();
    currentData.playStep = step;
    currentData.goalStep = 0;
    currentData.goalGroupIndex = 0;
    currentData.obstacleGroupIndex = 0;
    // With 10 cues and 3 shots already played, 7 remain.
    currentData.restStep = levelData.cueNumber - step;
    currentData.cueTarget = levelData.cueBillardData ? levelData.cueBillardData->Target() : glm::vec3(0.0f);
    currentData.pocket = table ? table->GetPocketById(levelData.firstGoalPocketId) : nullptr;
    currentData.inRowNumber = currentData.stepRowNumber = currentData.pocketedNumber = 0;
    currentData.buffCount = 0;
    currentData.currentBuffId = -1;
    resetPropStatus();
}

void LevelStep::resetPropStatus() {
    currentData.propLockStatusDic[PropHold] = false;
    currentData.propLockStatusDic[PropAim] = false;
    // The step back is locked while there is no snapshot, so it starts locked and opens at the
    // first NextCueStep after a StepStart.
    currentData.propLockStatusDic[PropBack] = !CanStepBack();
}

int32_t LevelStep::TargetPocketId() const { return currentData.pocket ? currentData.pocket->Id() : -1; }

const BillardInitData* LevelStep::GetCueBillardData() const {
    return levelData.cueBillardData ? &*levelData.cueBillardData : nullptr;
}

// Hands out each group once, in list order: the index moves on only when a group is released, so a
// null result leaves the same group to be asked for again. The count compared is shots played or
// goals pocketed, as the level chooses. A group with dependNumber 2 is held at count 1 and
// released at 2.
const BillardGroupData* LevelStep::nextGroup(const std::vector<BillardGroupData>& groups, int32_t& index,
                                             bool dependCue, bool earlyWhenNoTarget, const char* groupWord,
                                             const char* indexWord) {
    if (index < 0 || index >= static_cast<int32_t>(groups.size())) {
        Log::Info("{}{} out of range", indexWord, index);
        return nullptr;
    }
    const BillardGroupData& group = groups[static_cast<size_t>(index)];
    Log::Info("{}{} dependNumber {}", groupWord, index, group.dependNumber);
    const int32_t count = dependCue ? currentData.playStep : currentData.goalStep;
    // Goal groups come early once no target ball is left, since otherwise the player would have
    // nothing to shoot at. Obstacle groups pass false and wait for their count.
    const bool waitForTarget = !earlyWhenNoTarget || !currentTargetBillardLst.empty();
    if (waitForTarget && count < group.dependNumber) return nullptr;
    ++index;
    return &group;
}

const BillardGroupData* LevelStep::GetCurrentGoalGroupData() {
    return nextGroup(levelData.goalGroupDatas, currentData.goalGroupIndex, levelData.goalDependCueNumber,
                     true, "GoalGroup ", "goalGroupIndex ");
}

const BillardGroupData* LevelStep::GetCurrentObstacleGroupData() {
    return nextGroup(levelData.obstacleGroupDatas, currentData.obstacleGroupIndex,
                     levelData.obstacleDependCueNumber, false, "obstacleGroup ", "obstacleGroupIndex ");
}

void LevelStep::FreshGoalBillardLst(const std::vector<Billard*>& billards) {
    currentData.allBillardLst = billards;
    freshGoalStep();
}

// Counts pocketed goal balls from scratch, so calling it repeatedly is harmless. Balls due to
// return are pocketed too for now, and counting them would advance the target wrongly.
void LevelStep::freshGoalStep() {
    int32_t kept = 0;
    for (Billard* b : currentData.allBillardLst)
        if (b && b->NormalType() == BillardNormalType::Goal && isPocketed(b) &&
            !contains(pocketedReturnLst, b))
            ++kept;
    currentData.goalStep = kept;
    freshCurrentTarget();
}

void LevelStep::freshCurrentTarget() {
    const int32_t step = currentData.goalStep;
    // The goal count doubles as the index into the sequence: with numbers 3, 5, 7 and one goal
    // pocketed, the target is 5. Past the end it is -1.
    currentData.currentTarget = step >= 0 && step < static_cast<int32_t>(sequence.size())
                                    ? sequence[static_cast<size_t>(step)].number
                                    : -1;
    currentTargetBillardLst.clear();
    for (Billard* b : currentData.allBillardLst) {
        if (!b || b->NormalType() != BillardNormalType::Goal || isPocketed(b)) continue;
        // In a Normal level every goal ball still in play is a target; in the other types only
        // balls with the current number are.
        if (levelData.goalType != GoalType::Normal && b->Number() != currentData.currentTarget) continue;
        currentTargetBillardLst.push_back(b);
    }
}

std::vector<glm::vec3> LevelStep::GetTargetBillardPositionLst() const {
    std::vector<glm::vec3> positions;
    positions.reserve(currentTargetBillardLst.size());
    for (Billard* b : currentTargetBillardLst) positions.push_back(b->transform().position());
    return positions;
}

std::vector<int32_t> LevelStep::GetGoalQueueNumberLst() const {
    std::vector<int32_t> numbers;
    switch (levelData.goalType) {
        case GoalType::Target:
            if (!sequence.empty()) numbers.push_back(sequence.front().number);
            break;
        case GoalType::Sequentially:
            for (const BillardInitData& d : sequence) numbers.push_back(d.number);
            break;
        case GoalType::Normal:
            break;
    }
    return numbers;
}

void LevelStep::StepStart() {
    // The snapshot comes before the cue is spent, so it holds the state as it was before the shot.
    lastData = std::make_unique<StepData>(currentData);
    currentData.restStep = std::max(0, currentData.restStep - 1);
    // The life goes with the first shot of the attempt; the flag keeps later shots from taking
    // another. ReduceLife itself does not check the flag.
    if (!isReducedLife) ReduceLife();
    if (PropManager* props = PropManager::Instance()) props->ReduceUseProp();
}

void LevelStep::ReduceLife() {
    isReducedLife = true;
    LifeCalculater::ReduceLife();
}

void LevelStep::ReduceRestStep(int32_t n) { currentData.restStep = std::max(0, currentData.restStep - n); }

void LevelStep::pocketAction(int32_t pocketId, Billard* billard) {
    if (!billard) return;
    LevelEffects* effects = LevelEffects::Find();
    if (effects) effects->IsBuffGet(pocketId);

    if (billard->NormalType() == BillardNormalType::Cue) {
        // A pocketed cue ball costs one more cue on top of the shot's own: from 5, StepStart
        // leaves 4 and this leaves 3, stopping at zero.
        currentData.restStep = std::max(0, currentData.restStep - 1);
        if (GameManager* game = GameManager::Instance()) game->OnCueRestChange();
        PocketTrigger* at = table ? table->GetPocketById(pocketId) : nullptr;
        if (effects && at) effects->PlayWhitePocketedReduce(at->position());
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayCueBallToPocket();
        return;
    }
    // Counts every object ball, obstacles and rejected goal balls included; the legal goals of the
    // shot are in stepRowNumber.
    ++currentData.pocketedNumber;
    if (billard->NormalType() == BillardNormalType::Obstacle) return;

    // Without a designated pocket, the first one to take a goal ball becomes the step's pocket,
    // and the check below then holds later balls to it when the level needs one.
    if (!currentData.pocket && table) currentData.pocket = table->GetPocketById(pocketId);
    if (levelData.NeedGoalPocket() && pocketId != TargetPocketId()) {
        pocketedReturnLst.push_back(billard);
        Log::Info("pocketAction {} isTargetPocket false  need return ", pocketId);
        return;
    }
    const char* word = nullptr;
    // In a Normal level the number decides only the log text, as any goal ball is legal there. In
    // the other types a ball that is not the current target has no word and goes to the return
    // list.
    if (billard->Number() == currentData.currentTarget)
        word = " target ";
    else if (levelData.goalType == GoalType::Normal)
        word = levelData.NeedGoalPocket() ? " can pocket " : " normal pocket ";
    if (!word) {
        pocketedReturnLst.push_back(billard);
        Log::Info("pocketAction {} {} need return ", pocketId, GoalTypeName(levelData.goalType));
        return;
    }
    Log::Info("pocketAction {}{}", pocketId, word);
    pocketedBillardLst.push_back(billard);
    PocketTrigger* at = table ? table->GetPocketById(pocketId) : nullptr;
    if (effects && at) effects->PlayBillardPocketed(at->position());
    ++currentData.stepRowNumber;
    // Recounts the goals at once, so a further capture in the same shot is judged against the
    // updated target.
    checkPocketBillardEff(billard);
}

void LevelStep::checkPocketBillardEff(Billard* billard) {
    if (LevelEffects* effects = LevelEffects::Find()) {
        // pocketAction has already counted this ball, so a value above 1 means at least the second
        // legal goal of this shot. The in-row test below adds earlier shots: 1 before and 1 now is
        // enough.
        if (currentData.stepRowNumber > 1) effects->PlayPocketMultiShot();
        if (billard->IsComboShot())
            effects->PlayPockeComboShot();
        else if (billard->IsCueBillardCushionShot())
            effects->PlayPocketCushionShot();
        if (currentData.inRowNumber + currentData.stepRowNumber > 1) effects->PlayInRow();
    }
    freshGoalStep();
    if (GameManager* game = GameManager::Instance()) game->OnGoalStepChange();
}

// Must run before NextCueStep: the return list is emptied here, so the recount there relies on the
// returned balls no longer being in the pocketed state.
void LevelStep::CheckPocketLegal() {
    if (!pocketedReturnLst.empty()) {
        if (ZELQ::BillardController* balls = ZELQ::BillardController::Instance())
            balls->ReturnPocketedBillardLst(pocketedReturnLst);
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayReturnPocketedBillards();
    }
    pocketedBillardLst.clear();
    pocketedReturnLst.clear();
    if (LevelEffects* effects = LevelEffects::Find()) effects->ResetPocketSpecialLevel();
}

void LevelStep::ResetInRowNumber() {
    currentData.inRowNumber = 0;
    currentData.stepRowNumber = 0;
}

// Closes the shot's counters into the run: 2 goals in one shot and 1 in the next make 3 in a row.
// A shot without goals ends the run and raises the buff count instead. After ResetInRowNumber the
// shot counts as dry, even if it pocketed a goal ball.
void LevelStep::NextCueStep() {
    if (currentData.stepRowNumber > 0) {
        currentData.inRowNumber += currentData.stepRowNumber;
        currentData.buffCount = 0;
    } else {
        currentData.inRowNumber = 0;
        currentData.buffCount += 1;
    }
    currentData.stepRowNumber = 0;
    // The draw needs the buff count just updated above, so a dry shot already improves the chance
    // for the coming step.
    checkBuff();
    currentData.pocketedNumber = 0;
    ++currentData.playStep;
    freshGoalStep();
    resetPropStatus();
}

void LevelStep::checkBuff() {
    if (canAddBuff()) {
        currentData.buffCount = 0;
        // Both ends are included, so ids 99, 100 and 101 are equally likely and the step back,
        // 102, is not offered.
        currentData.currentBuffId = std::uniform_int_distribution<int32_t>(BuffExtraCue, PropAim)(Random());
    } else {
        currentData.currentBuffId = -1;
    }
}

bool LevelStep::canAddBuff() {
    const int32_t failCount = ApplicationModel::LevelFailCount;
    // Returns before drawing, so an attempt with no earlier failures takes no number from the
    // shared engine here.
    if (failCount == 0) {
        Log::Info("buff not show when failcount = 0");
        return false;
    }
    // In thousandths first, so that 2 failures and 3 dry shots are 0.35 and not a hair above.
    const float chance = static_cast<float>(25 * failCount + 100 * currentData.buffCount) / 1000.0f;
    const float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(Random());
    Log::Info("buffRate current: {} aim: {} (b: {} l: {}", r, chance, currentData.buffCount, failCount);
    return r <= chance;
}

// Looks in the step's ball list first and falls back to the controller; the result can still be
// null.
Billard* LevelStep::cueBillard() const {
    for (Billard* b : currentData.allBillardLst)
        if (b && b->NormalType() == BillardNormalType::Cue) return b;
    ZELQ::BillardController* balls = ZELQ::BillardController::Instance();
    return balls ? balls->GetWhitBillard() : nullptr;
}

void LevelStep::FreshAimPocket() {
    // Cleared first, so each early return below leaves the step without a pocket, and no buff is
    // shown.
    currentData.pocket = nullptr;
    if (currentTargetBillardLst.empty() || !table) return;
    Billard* white = cueBillard();
    if (!white || table->Pockets().empty()) return;

    std::vector<PocketFinder> finders;
    finders.reserve(table->Pockets().size());
    for (PocketTrigger* pocket : table->Pockets())
        if (pocket) finders.emplace_back(pocket, white, currentTargetBillardLst);
    if (finders.empty()) return;
    std::stable_sort(finders.begin(), finders.end(),
                     [](const PocketFinder& a, const PocketFinder& b) { return a.Weights < b.Weights; });
    for (const PocketFinder& f : finders)
        Log::Info("weight: {} -> {}", f.pocket->gameObject().name(), f.Weights);
    // The sort is ascending, so the best pocket is last; among equal weights the stable sort makes
    // the later pocket in the table's order win.
    const PocketFinder& best = finders.back();
    Log::Info(" target {} get finder: {} {}", currentData.currentTarget, best.CanShootNumber(),
              best.pocket->gameObject().name());

    if (best.CanShootNumber() > 0) {
        currentData.cueTarget = best.GetRandomTargetByDistance(0.0f, 4.0f * ZELQ::GamePhysics::R());
        currentData.pocket = best.pocket;
    } else {
        // No pocket has a target it can shoot at, so one is drawn evenly and the aim is the unit
        // direction from the cue ball to it. The length test avoids dividing by zero.
        const auto& pockets = table->Pockets();
        const size_t pick = std::uniform_int_distribution<size_t>(0, pockets.size() - 1)(Random());
        currentData.pocket = pockets[pick];
        const glm::vec3 to = currentData.pocket
                                 ? currentData.pocket->position() - white->transform().position()
                                 : glm::vec3(0.0f);
        const float distance = glm::length(to);
        currentData.cueTarget = distance <= 0.00001f ? glm::vec3(0.0f) : to / distance;
    }
    // Comes last because the buff is shown at the pocket just chosen.
    UseBuff();
}

void LevelStep::UseBuff() {
    const bool hasPocket = currentData.pocket != nullptr;
    Log::Info("UseBuff with pocket {} buffid {}", hasPocket ? "True" : "False", currentData.currentBuffId);
    if (!hasPocket) return;
    const int32_t id = currentData.currentBuffId;
    // The value -1, for no buff, falls outside this range and stops here.
    if (id < BuffExtraCue || id > PropAim) return;
    if (GameManager* game = GameManager::Instance()) game->ShowBuff(id, currentData.pocket);
}

void LevelStep::StepBack() {
    if (!lastData) return;
    const int32_t rest = currentData.restStep;
    currentData.SetData(*lastData);
    // Gives back only the shot's own cue on top of the current count, not the snapshot's count.
    // From 5, a shot that also sinks the cue ball leaves 3, and stepping back gives 4, so that
    // penalty stays.
    currentData.restStep = rest + 1;
    // Dropping the snapshot allows one step back per shot; a further call does nothing until
    // StepStart takes a new one.
    lastData.reset();
    UseLockProp(PropBack);
}

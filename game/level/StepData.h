// The live counters of one step of an attempt (one turn: hand-over, shot, end-of-shot judging),
// kept by LevelStep. A copy taken when a shot starts is the snapshot the step back restores; the
// balls and the pocket are shared references, the ball list and the lock table are the copy's own.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

namespace ZELQ {
class Billard;
}
class PocketTrigger;

class StepData {
public:
    StepData() = default;
    StepData(const StepData& data) = default;
    StepData& operator=(const StepData& data) = default;

    /// Copies every field of `data`; an empty lock table in `data` leaves this one's in place.
    void SetData(const StepData& data);

    /// Shots played in the attempt.
    int32_t playStep = 0;
    /// Goal balls pocketed and kept.
    int32_t goalStep = 0;
    /// Index of the next goal group to release.
    int32_t goalGroupIndex = 0;
    /// Index of the next obstacle group to release.
    int32_t obstacleGroupIndex = 0;
    /// Number of the goal ball to pocket next; -1 once the sequence is done.
    int32_t currentTarget = -1;
    /// The designated goal pocket, or the aim pocket; may be null.
    PocketTrigger* pocket = nullptr;
    /// Initial aiming offset from the cue ball's centre for the next turn (world units).
    glm::vec3 cueTarget{0.0f};
    /// Cues left; never below 0.
    int32_t restStep = 0;
    /// Legal goal pocketings of the earlier shots of the current run.
    int32_t inRowNumber = 0;
    /// Legal goal pocketings of the running shot.
    int32_t stepRowNumber = 0;
    /// Goal and obstacle balls pocketed by the running shot, legal or not.
    int32_t pocketedNumber = 0;
    /// The balls on the table (owned by the ball controller).
    std::vector<ZELQ::Billard*> allBillardLst;
    /// Prop id (100, 101, 102) to locked-for-this-step.
    std::map<int32_t, bool> propLockStatusDic;
    /// Shots since the last buff or the last shot with a legal goal pocketing.
    int32_t buffCount = 0;
    /// Buff offered in this step (99, 100, 101), or -1.
    int32_t currentBuffId = -1;
};

/*
 * Works out lives from elapsed time and keeps the result in ApplicationModel. Adding, taking and
 * refreshing lives all end in freshLifeLimitMax, which credits the refills due, caps the count and
 * saves it with the start of the running interval. Refill and reward times are both measured on
 * RefillNow, so the two agree when the device clock is changed.
 */
#include "game/progress/LifeCalculater.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"

using Data::DataBase;

// A start of 0 means that no interval runs, which is how a full count is saved; the first life
// taken from full therefore starts the interval now.
void LifeCalculater::freshLifeLimitMax(int32_t currentLife, int64_t start) {
    const int32_t maxLife = DataBase::MaxLife;
    if (currentLife >= maxLife) {
        ApplicationModel::SaveLifeStatus(maxLife, 0);
        return;
    }
    const int64_t now = RefillNow();
    if (start == 0) {
        ApplicationModel::SaveLifeStatus(currentLife, now);
        return;
    }
    const int64_t duration = now - start;
    if (duration < 0) {
        // The wall clock went back past the refill start: no interval has run, and the interval
        // starts afresh now rather than far in the future.
        Log::Warning("refill start {} is after now {}; restarting the interval", start, now);
        ApplicationModel::SaveLifeStatus(currentLife, now);
        return;
    }
    const int32_t addcnt =
        static_cast<int32_t>(static_cast<float>(duration) / static_cast<float>(DataBase::LifePerSpend));
    Log::Info("duration: {}, addcnt {}", duration, addcnt);
    // Moving the start by whole intervals keeps the leftover time. With 900 s per life, 2 lives
    // and 2000 s gone, 2 lives are added, the start moves 1800 s and 200 s count towards the next.
    // Reaching the maximum drops the leftover.
    if (static_cast<int64_t>(currentLife) + addcnt < maxLife)
        ApplicationModel::SaveLifeStatus(currentLife + addcnt,
                                         start + static_cast<int64_t>(addcnt) * DataBase::LifePerSpend);
    else
        ApplicationModel::SaveLifeStatus(maxLife, 0);
}

void LifeCalculater::InitLife() {
    freshLifeLimitMax(ApplicationModel::CurrentLife, ApplicationModel::LifeSaveStart);
}

void LifeCalculater::AddLife(int32_t addCnt) {
    freshLifeLimitMax(ApplicationModel::CurrentLife + addCnt, ApplicationModel::LifeSaveStart);
}

void LifeCalculater::ReduceLife() {
    if (HasReward()) {
        Log::Info("reduce life but has reward...");
        return;
    }
    if (ApplicationModel::CurrentLife <= 0) {
        Log::Error("reduce life but current is 0");
        // The count stays at 0 before refills, but any interval that has run out is still
        // credited.
        freshLifeLimitMax(0, ApplicationModel::LifeSaveStart);
        return;
    }
    freshLifeLimitMax(ApplicationModel::CurrentLife - 1, ApplicationModel::LifeSaveStart);
}

bool LifeCalculater::CanReduceLife() { return ApplicationModel::CurrentLife > 0; }
bool LifeCalculater::IsFull() { return ApplicationModel::CurrentLife == DataBase::MaxLife; }
int32_t LifeCalculater::GetLifeNeed() { return DataBase::MaxLife - ApplicationModel::CurrentLife; }
int32_t LifeCalculater::GetCurrentLife() { return ApplicationModel::CurrentLife; }

int32_t LifeCalculater::GetSaveLifeRemaining() {
    if (IsFull()) return 0;
    // Within one interval whatever the stored start says.
    const int64_t left = DataBase::LifePerSpend + ApplicationModel::LifeSaveStart - RefillNow();
    // With 900 s per life and a start 300 s ago, 600 remain.
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, DataBase::LifePerSpend));
}

bool LifeCalculater::HasReward() {
    const int64_t now = RefillNow();
    const int64_t end = ApplicationModel::LifeRewardEnd;
    if (now >= end) {
        ApplicationModel::SetLifeRewardEnd(-1);
        return false;
    }
    return true;
}

int32_t LifeCalculater::GetRewardTimeRest() {
    const int64_t left = ApplicationModel::LifeRewardEnd - RefillNow();
    // A cleared end of -1 gives roughly minus the current time, so the result is a large negative
    // number, not -1.
    return static_cast<int32_t>(
        std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t LifeCalculater::RefillNow() {
    const int64_t wall = ApplicationModel::Current();
    const double real = Time::realtimeSinceStartup();
    if (!clockRunning) {
        clockRunning = true;
        clockOffset = 0.0;
    } else {
        // The part of the wall clock's step that real time did not see is a hand-set change.
        const double change = static_cast<double>(wall - lastWall) - (real - lastReal);
        // If the wall clock steps 3600 s while real time steps 10, the change of 3590 joins the
        // offset and the returned time moves on by 10.
        if (std::abs(change) > clockChangeSeconds) {
            clockOffset += change;
            Log::Warning("The wall clock moved {} s more than real time; lives refill on real time", change);
        }
    }
    // Stored on each call, so the next step is measured from this reading and a jump is counted
    // once.
    lastWall = wall;
    lastReal = real;
    return wall - static_cast<int64_t>(std::llround(clockOffset));
}

void LifeCalculater::AddLifeRewardEnd(int64_t seconds) {
    // HasReward is asked first because an expired reward has a negative rest, which would shorten
    // the new one.
    const int64_t left = HasReward() ? GetRewardTimeRest() : 0;
    ApplicationModel::SetLifeRewardEnd(RefillNow() + seconds + left);
}

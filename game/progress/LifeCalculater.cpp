#include "game/progress/LifeCalculater.h"

#include <algorithm>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"

using Data::DataBase;

void LifeCalculater::freshLifeLimitMax(int32_t currentLife, int64_t start) {
    const int32_t maxLife = DataBase::MaxLife;
    if (currentLife >= maxLife) {
        ApplicationModel::SaveLifeStatus(maxLife, 0);
        return;
    }
    const int64_t now = ApplicationModel::Current();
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
    // Whole intervals, counted in int64: a float quotient of a long absence does not fit an int32.
    const int64_t addcnt = duration / std::max<int64_t>(1, DataBase::LifePerSpend);
    Log::Info("duration: {}, addcnt {}", duration, addcnt);
    if (static_cast<int64_t>(currentLife) + addcnt < maxLife)
        ApplicationModel::SaveLifeStatus(currentLife + static_cast<int32_t>(addcnt),
                                         start + addcnt * DataBase::LifePerSpend);
    else
        ApplicationModel::SaveLifeStatus(maxLife, 0);
}

void LifeCalculater::InitLife() {
    freshLifeLimitMax(ApplicationModel::CurrentLife, ApplicationModel::LifeSaveStart);
}

void LifeCalculater::AddLife(int32_t addCnt) {
    freshLifeLimitMax(CheckedNumber::AddClamped(ApplicationModel::CurrentLife, addCnt),
                      ApplicationModel::LifeSaveStart);
}

void LifeCalculater::ReduceLife() {
    if (HasReward()) {
        Log::Info("reduce life but has reward...");
        return;
    }
    if (ApplicationModel::CurrentLife <= 0) {
        Log::Error("reduce life but current is 0");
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
    return CheckedNumber::Clamp<int32_t>(
        static_cast<double>(DataBase::LifePerSpend + ApplicationModel::LifeSaveStart -
                            ApplicationModel::Current()),
        INT32_MIN, INT32_MAX);
}

bool LifeCalculater::HasReward() {
    const int64_t now = ApplicationModel::Current();
    const int64_t end = ApplicationModel::LifeRewardEnd;
    if (now >= end) {
        ApplicationModel::SetLifeRewardEnd(-1);
        return false;
    }
    return true;
}

int32_t LifeCalculater::GetRewardTimeRest() {
    return CheckedNumber::Clamp<int32_t>(
        static_cast<double>(ApplicationModel::LifeRewardEnd - ApplicationModel::Current()), INT32_MIN,
        INT32_MAX);
}

void LifeCalculater::AddLifeRewardEnd(int64_t seconds) {
    const int64_t left = HasReward() ? GetRewardTimeRest() : 0;
    ApplicationModel::SetLifeRewardEnd(ApplicationModel::Current() + seconds + left);
}

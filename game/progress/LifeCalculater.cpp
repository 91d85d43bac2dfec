#include "game/progress/LifeCalculater.h"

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
    const int32_t addcnt =
        static_cast<int32_t>(static_cast<float>(duration) / static_cast<float>(DataBase::LifePerSpend));
    Log::Info("duration: {}, addcnt {}", duration, addcnt);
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
    return static_cast<int32_t>(DataBase::LifePerSpend + ApplicationModel::LifeSaveStart -
                                ApplicationModel::Current());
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
    return static_cast<int32_t>(ApplicationModel::LifeRewardEnd - ApplicationModel::Current());
}

void LifeCalculater::AddLifeRewardEnd(int64_t seconds) {
    const int64_t left = HasReward() ? GetRewardTimeRest() : 0;
    ApplicationModel::SetLifeRewardEnd(ApplicationModel::Current() + seconds + left);
}

/*
 * Drives the life countdown shown by registered listeners. LifeCalculater decides the lives and
 * times; this component copies them, turns them into end points on the real-time clock and lets
 * Update tell listeners as the seconds fall. A reward countdown and a refill countdown run side by
 * side, but the refill one is not told while the reward lasts. PlusTimer starts the updates and
 * they stop once no listener is left.
 */
#include "game/progress/LifeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeCalculater.h"
#include "game/progress/TimeConvert.h"

using Data::DataBase;

// The first instance stays; OnDestroy clears the pointer only for that one, so a duplicate's end
// leaves it alone.
void LifeManager::Awake() {
    if (!instance) instance = this;
}

void LifeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LifeManager::PlusTimer(const Action& action) {
    // Added before StartRunning, whose Reinit tells the first values, so the first listener hears
    // them too.
    changeAction.Add(action);
    ++actionCount;
    if (!running) {
        StartRunning();
        return;
    }
    // A display joining during unlimited lives gets their time, not the refill time.
    Tell(isRewardTime, isRewardTime ? rewardNeed : currentNeed);
}

void LifeManager::MinusTimer(const Action& action) {
    if (changeAction.Remove(action)) --actionCount;
}

void LifeManager::StartRunning() {
    running = true;
    maxLife = DataBase::MaxLife;
    // A refill takes at most LifePerSpend seconds, so 903 for 900 cannot be a real refill time and
    // stands for full lives.
    fullNeed = DataBase::LifePerSpend + 3;
    Reinit();
}

void LifeManager::ArmReward() {
    const int32_t r = LifeCalculater::GetRewardTimeRest();
    rewardTimeSinceStartup = Time::realtimeSinceStartup() + r;
    rewardRemaining = r;
    rewardNeed = r;
}

void LifeManager::Reinit() {
    // Must come first: it credits the lives due, and the count and remaining time read below
    // depend on it.
    LifeCalculater::InitLife();
    isRewardTime = LifeCalculater::HasReward();
    Log::Info("isRewardTime: {}", isRewardTime);
    currentLife = ApplicationModel::CurrentLife;
    if (isRewardTime) {
        ArmReward();
        Tell(true, rewardNeed);
    }
    const int32_t n = LifeCalculater::GetSaveLifeRemaining();
    aimTimeSinceStartup = Time::realtimeSinceStartup() + n;
    remainingTime = n;
    PublishLife(n);
}

void LifeManager::PublishLife(int32_t n) {
    currentNeed = currentLife >= maxLife ? fullNeed : n;
    if (!isRewardTime) Tell(false, currentNeed);
}

void LifeManager::Update() {
    if (!running) return;
    if (actionCount <= 0) running = false;  // this frame still counts down; the next does nothing
    const double clock = Time::realtimeSinceStartup();
    if (isRewardTime) {
        rewardRemaining = rewardTimeSinceStartup - clock;
        if (rewardRemaining <= 0.0) {
            Log::Info("rewardRemaining end");
            // HasReward clears the expired end there, so the listeners switch to the refill time
            // or full.
            Reinit();
        } else if (rewardRemaining < rewardNeed) {
            // Cutting to whole seconds limits the calls: 119.98 is told as 119, and nothing more
            // until the rest drops below 119.
            rewardNeed = static_cast<int32_t>(rewardRemaining);
            Tell(true, rewardNeed);
        }
    }
    if (currentLife < maxLife) {
        remainingTime = aimTimeSinceStartup - clock;
        if (remainingTime <= 0.0) {
            LifeCalculater::InitLife();
            OnLifeStatusChange();
        } else if (remainingTime < currentNeed) {
            PublishLife(static_cast<int32_t>(remainingTime));
        }
    }
}

void LifeManager::OnLifeStatusChange() {
    const bool lifeChanged = currentLife != ApplicationModel::CurrentLife;
    if (lifeChanged) currentLife = ApplicationModel::CurrentLife;
    const int32_t n = LifeCalculater::GetSaveLifeRemaining();
    aimTimeSinceStartup = Time::realtimeSinceStartup() + n;
    remainingTime = n;
    // A new count is told even when the interval runs on unchanged, so displays never lag a second.
    if (n == 0 || n != currentNeed || lifeChanged) PublishLife(n);
    // Reads the stored end again, so a reward extended meanwhile shows its new time; the flag
    // itself is not refreshed here.
    if (isRewardTime) {
        ArmReward();
        Tell(true, rewardNeed);
    }
}

// Tells no listener itself; Update does so once the rest falls below the new rewardNeed.
void LifeManager::AddRewardLifeTime(int64_t seconds) {
    LifeCalculater::AddLifeRewardEnd(seconds);
    isRewardTime = LifeCalculater::HasReward();
    ArmReward();
}

std::string LifeManager::ConvertTime(bool isReward, int32_t time) const {
    // A reward may have exactly fullNeed seconds left and must still show as a time, hence the
    // isReward test.
    if (!isReward && time == fullNeed) return "FULL";
    return TimeConvert::ToString(time);
}

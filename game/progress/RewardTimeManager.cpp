/*
 * Runs two independent countdowns with the same Arm and Tick steps. Arm takes the seconds left
 * from the stored end, pins them to the real-time clock and tells the listeners; Update then lets
 * Tick tell them again as whole seconds pass. A countdown without listeners does not advance, so
 * its cached value is only used while someone listens.
 */
#include "game/progress/RewardTimeManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"

void RewardTimeManager::Awake() {
    if (!instance) instance = this;
    GetDoubleStarRest();  // drops an end that passed while the game was closed
}

void RewardTimeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int32_t RewardTimeManager::GetDoubleStarRest() {
    ApplicationModel::Load();
    const int64_t rest = ApplicationModel::RewardDoubleStarEnd - ApplicationModel::Current();
    if (rest <= 0) {
        ApplicationModel::SetRewardDoubleStarEnd(-1);
        return 0;
    }
    // A clock set decades back must not wrap the count.
    return static_cast<int32_t>(std::min<int64_t>(rest, std::numeric_limits<int32_t>::max()));
}

int32_t RewardTimeManager::GetStarEventRest() {
    ApplicationModel::Load();
    // An event never has more than its length left, whatever the device clock says.
    return static_cast<int32_t>(std::clamp<int64_t>(
        ApplicationModel::StarEventEnd - ApplicationModel::Current(), 0, Data::DataBase::StarEventTime));
}

void RewardTimeManager::AddDoubleStarRewardTime(int64_t seconds) {
    // The rest is read first because that turns a passed end into 0 rather than a negative number.
    // With 30 seconds left, a grant of 600 ends 630 seconds from now.
    const int64_t left = GetDoubleStarRest();
    ApplicationModel::SetRewardDoubleStarEnd(ApplicationModel::Current() + seconds + left);
}

void RewardTimeManager::Arm(Countdown& c, int32_t rest) {
    // A rest of 0 is still told to the listeners, and it leaves restTime at 0, which keeps Tick
    // idle until the next Arm.
    c.restTime = rest;
    if (rest > 0) c.endTimeStartup = Time::realtimeSinceStartup() + rest;
    c.restInt = rest;
    c.action(rest);
}

void RewardTimeManager::Tick(Countdown& c, double clock) {
    if (c.count <= 0 || c.restTime <= 0.0) return;
    c.restTime = c.endTimeStartup - clock;
    // Listeners hear a value when the clock drops below the last one told: after 10, a rest of
    // 9.98 tells 9. A long frame that lands on 5.7 tells 5 once and skips the values between.
    if (c.restTime < c.restInt) {
        const int32_t whole = std::max(0, static_cast<int32_t>(c.restTime));
        if (whole == c.restInt) return;  // already told 0
        c.restInt = whole;
        c.action(c.restInt);
    }
}

void RewardTimeManager::Update() {
    const double clock = Time::realtimeSinceStartup();
    Tick(_doubleStar, clock);
    Tick(_starEvent, clock);
}

void RewardTimeManager::PlusRewardDoubleStarTimer(const Action& action) {
    _doubleStar.action.Add(action);
    ++_doubleStar.count;
    // Arming after the add gives the new listener its value at once; listeners added earlier are
    // told again too.
    Arm(_doubleStar, GetDoubleStarRest());
}

void RewardTimeManager::MinusRewardDoubleStarTimer(const Action& action) {
    // The count drops only when Remove reports success, so removing an unknown listener cannot
    // stop the countdown for the others.
    if (_doubleStar.action.Remove(action)) --_doubleStar.count;
}

void RewardTimeManager::PlusStarEventTimer(const Action& action) {
    _starEvent.action.Add(action);
    ++_starEvent.count;
    Arm(_starEvent, GetStarEventRest());
}

void RewardTimeManager::MinusStarEventTimer(const Action& action) {
    if (_starEvent.action.Remove(action)) --_starEvent.count;
}

void RewardTimeManager::OnDoubleStarTimeChange() {
    Arm(_doubleStar, GetDoubleStarRest());
    Log::Info("OnDoubleStarTimeChange time {}", _doubleStar.restInt);
}

void RewardTimeManager::OnStarEventTimeChange() { Arm(_starEvent, GetStarEventRest()); }

bool RewardTimeManager::IsDoubleStarRewardEnd() const {
    // With no listeners restInt may be stale, so the stored end is read instead, which also clears
    // an end that has passed.
    if (_doubleStar.count <= 0) return GetDoubleStarRest() == 0;
    return _doubleStar.restInt <= 0;
}

bool RewardTimeManager::IsStartEventEnd() const {
    if (_starEvent.count <= 0) return GetStarEventRest() == 0;
    return _starEvent.restInt <= 0;
}

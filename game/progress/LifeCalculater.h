// The rules over the stored lives: refill one life per DataBase::LifePerSpend seconds up to
// DataBase::MaxLife, take one at an attempt's first shot, give one back on a win, and the
// unlimited-lives reward. Stateless; every result goes to ApplicationModel::SaveLifeStatus.
#pragma once

#include <cstdint>

class LifeCalculater {
public:
    /// Brings the stored lives up to date with the wall clock.
    static void InitLife();
    /// Adds lives; the running refill interval continues.
    static void AddLife(int32_t addCnt);
    /// Takes one life unless unlimited lives run; at 0 logs an error and stays at 0.
    static void ReduceLife();
    static bool CanReduceLife();
    static bool IsFull();
    /// Lives missing to the maximum.
    static int32_t GetLifeNeed();
    static int32_t GetCurrentLife();
    /// Seconds until the next life; 0 when full.
    static int32_t GetSaveLifeRemaining();
    /// Whether unlimited lives run now; clears an end that has passed.
    static bool HasReward();
    /// Seconds of unlimited lives left (negative when none run).
    static int32_t GetRewardTimeRest();
    /// Unlimited lives for `seconds` more, added to any still running.
    static void AddLifeRewardEnd(int64_t seconds);

private:
    static void freshLifeLimitMax(int32_t currentLife, int64_t start);
};

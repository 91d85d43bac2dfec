// The rules over the stored lives: refill one life per DataBase::LifePerSpend seconds up to
// DataBase::MaxLife, take one at an attempt's first shot, give one back on a win, and the
// unlimited-lives reward. Every result goes to ApplicationModel::SaveLifeStatus.
//
// "Now" for these rules is the refill clock: the wall clock, except that within one run it moves
// only as far as the real-time (monotonic) clock has: setting the device clock forward credits no
// refill time, setting it back takes none away and restarts no interval. A new run (the store read
// anew) starts it from the wall clock again.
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

    /// The refill clock now, whole UTC seconds.
    static int64_t RefillNow();
    /// Starts the refill clock again from the wall clock (a new run).
    static void ResetRefillClock() { clockRunning = false; }
    /// A wall-clock step this far (seconds) from the real-time step is a change of the clock, not
    /// the rounding of two clocks read at slightly different moments.
    static constexpr double clockChangeSeconds = 2.0;

private:
    static void freshLifeLimitMax(int32_t currentLife, int64_t start);

    static inline bool clockRunning = false;
    /// Seconds the wall clock was moved by hand in this run (forward positive).
    static inline double clockOffset = 0.0;
    static inline int64_t lastWall = 0;
    static inline double lastReal = 0.0;
};

// Countdowns of the double-star reward and of the star event for the home screen's star card and
// the star event popup: listeners are told the whole seconds left once per second, on the
// real-time clock anchored to the stored UTC end whenever a countdown is armed.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

class RewardTimeManager : public Component {
public:
    /// Whole seconds left.
    using Action = Delegate<int32_t>;

    static RewardTimeManager* Instance() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void PlusRewardDoubleStarTimer(const Action& action);
    void MinusRewardDoubleStarTimer(const Action& action);
    void PlusStarEventTimer(const Action& action);
    void MinusStarEventTimer(const Action& action);

    /// Double stars for `seconds` more, added to any time still left. Needs no instance.
    static void AddDoubleStarRewardTime(int64_t seconds);
    /// Re-arms the double-star countdown after a grant has landed.
    void OnDoubleStarTimeChange();
    /// Re-arms the star event countdown after the event restarted.
    void OnStarEventTimeChange();

    bool IsDoubleStarRewardEnd() const;
    bool IsStartEventEnd() const;
    /// Whole seconds of the star event left from the stored end; never negative.
    static int32_t GetStarEventRest();
    /// Whole seconds of double stars left from the stored end; an end that has passed is cleared.
    static int32_t GetDoubleStarRest();

private:
    struct Countdown {
        DelegateList<int32_t> action;
        int32_t count = 0;
        double endTimeStartup = 0.0;
        double restTime = 0.0;
        int32_t restInt = 0;
    };
    static void Arm(Countdown& c, int32_t rest);
    static void Tick(Countdown& c, double clock);

    static inline RewardTimeManager* instance = nullptr;
    Countdown _doubleStar;
    Countdown _starEvent;
};

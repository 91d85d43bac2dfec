// The life countdown: tells its listeners (the life displays) the lives held and the seconds to
// the next life, or the seconds of unlimited lives left, once per whole second. It runs on the
// real-time clock, re-anchored to the stored UTC values whenever it is armed, and only while some
// display listens.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

class LifeManager : public Component {
public:
    /// (isReward, lives, seconds): seconds of unlimited lives when isReward, else seconds to the
    /// next life or FullNeed() when lives are full.
    using Action = Delegate<bool, int32_t, int32_t>;

    static LifeManager* Instance() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Adds a listener; starts the countdown or tells every listener the current state.
    void PlusTimer(const Action& action);
    void MinusTimer(const Action& action);
    /// Re-reads the lives and re-arms the countdown after lives changed elsewhere.
    void OnLifeStatusChange();
    /// Grants unlimited lives for `seconds` more and re-arms that countdown (no notification).
    void AddRewardLifeTime(int64_t seconds);
    /// "FULL" for the full marker, otherwise the countdown text.
    std::string ConvertTime(bool isReward, int32_t time) const;

    bool IsRunning() const { return running; }
    /// The marker value standing for full lives.
    int32_t FullNeed() const { return fullNeed; }

private:
    void StartRunning();
    void Reinit();
    void PublishLife(int32_t n);
    void ArmReward();
    void Tell(bool isReward, int32_t seconds) { changeAction(isReward, currentLife, seconds); }

    static inline LifeManager* instance = nullptr;
    int32_t currentLife = 0;
    int32_t currentNeed = 0;
    int32_t maxLife = 5;
    double aimTimeSinceStartup = 0.0;
    double remainingTime = 0.0;
    bool isRewardTime = false;
    double rewardTimeSinceStartup = 0.0;
    double rewardRemaining = 0.0;
    int32_t rewardNeed = 0;
    int32_t fullNeed = 903;
    DelegateList<bool, int32_t, int32_t> changeAction;
    int32_t actionCount = 0;
    bool running = false;
};

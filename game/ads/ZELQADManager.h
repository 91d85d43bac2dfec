// The ad broker the facade forwards to. Ad networks are outside services: a platform build
// installs a broker that talks to one; the desktop build has none, so every request fails quietly.
#pragma once

#include <functional>
#include <string>

class ZELQADManager {
public:
    virtual ~ZELQADManager() = default;

    /// The installed broker, or null when the build has none.
    static ZELQADManager* Instance() { return instance; }
    static void SetInstance(ZELQADManager* broker) { instance = broker; }

    virtual bool IsInterReady(const std::string& position, const std::string& stage) = 0;
    /// Shows an interstitial; `callback` receives whether one was shown.
    virtual void ShowInter(const std::string& position, std::function<void(bool)> callback,
                           bool withBreakScreen, float delaySeconds, const std::string& stage) = 0;
    virtual bool IsRewardReady(const std::string& position, const std::string& stage) = 0;
    /// Shows a rewarded video; `callback` receives whether the reward was earned.
    virtual void ShowReward(const std::string& position, std::function<void(bool)> callback,
                            const std::string& stage) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

private:
    static inline ZELQADManager* instance = nullptr;
};

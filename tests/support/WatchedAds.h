// An ad broker for tests whose rewarded videos are always watched to the end; interstitials are
// never ready.
#pragma once

#include <functional>
#include <string>

#include "game/ads/ZELQADManager.h"

class WatchedAds : public ZELQADManager {
public:
    bool IsInterReady(const std::string&, const std::string&) override { return false; }
    void ShowInter(const std::string&, std::function<void(bool)> callback, bool, float,
                   const std::string&) override {
        if (callback) callback(false);
    }
    bool IsRewardReady(const std::string&, const std::string&) override { return true; }
    void ShowReward(const std::string&, std::function<void(bool)> callback, const std::string&) override {
        ++rewards;
        if (callback) callback(true);
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    /// Rewarded videos shown so far.
    int rewards = 0;
};

// The one door from game code to advertising. Screens and the level controller ask here for
// banners, interstitials and rewarded videos; without a broker every request answers false
// (rewarded callbacks are called with false) after an error line, so no flow waits on an ad.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"

class ZELQADCustom {
public:
    /// Seconds between repeated banner hides while outside a level.
    static inline float hideBannerIntervals = 10.0f;

    /// Shows a rewarded video at `position`; the callback gets true only when the reward was earned.
    static void ShowReward(const std::string& position, std::function<void(bool)> callback);
    static bool IsRewardReady(const std::string& position);
    static bool IsInterReady(const std::string& position);
    static void ShowInter(const std::string& position);
    /// Stops the repeating hide and shows the banner.
    static void ShowBanner();
    /// Hides the banner now and again every `hideBannerIntervals` seconds until ShowBanner.
    static void HideBanner();
    /// Whether the repeating hide runs (for tests and screens).
    static bool IsHidingBanner() { return hideBannerCoro.IsRunning(); }

private:
    static Routine HideBannerLoop();
    static inline RoutineHandle hideBannerCoro;
};

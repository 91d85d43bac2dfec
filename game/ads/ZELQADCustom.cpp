/*
 * Forwards ad requests to whichever broker is installed, looking it up afresh on each call so that
 * it can come and go. The only state kept here is the handle of the repeating banner hide, which
 * HideBanner starts and ShowBanner stops.
 */
#include "game/ads/ZELQADCustom.h"

#include "engine/core/Log.h"
#include "game/ads/ZELQADManager.h"

namespace {
// ZELQNewAdManager accepts this argument but ignores it.
constexpr const char* kStage = "default";
constexpr const char* kNoBroker = "Do Not Load ZELQADManager!";
}  // namespace

void ZELQADCustom::ShowReward(const std::string& position, std::function<void(bool)> callback) {
    ZELQADManager* broker = ZELQADManager::Instance();
    if (!broker) {
        Log::Error("{}", kNoBroker);
        // Answered before returning, so a caller must be ready for its callback to run inside this
        // call.
        if (callback) callback(false);
        return;
    }
    broker->ShowReward(position, std::move(callback), kStage);
}

bool ZELQADCustom::IsRewardReady(const std::string& position) {
    ZELQADManager* broker = ZELQADManager::Instance();
    if (!broker) {
        Log::Error("{}", kNoBroker);
        return false;
    }
    bool ready = broker->IsRewardReady(position, kStage);
    if (!ready) Log::Info("Do not load inter ad");
    return ready;
}

bool ZELQADCustom::IsInterReady(const std::string& position) {
    ZELQADManager* broker = ZELQADManager::Instance();
    if (!broker) {
        Log::Error("{}", kNoBroker);
        return false;
    }
    bool ready = broker->IsInterReady(position, kStage);
    if (!ready) Log::Info("Do not load inter ad");
    return ready;
}

void ZELQADCustom::ShowInter(const std::string& position) {
    ZELQADManager* broker = ZELQADManager::Instance();
    if (!broker) {
        Log::Error("{}", kNoBroker);
        return;
    }
    broker->ShowInter(position, nullptr, true, 0.7f, kStage);
}

void ZELQADCustom::ShowBanner() {
    ZELQADManager* broker = ZELQADManager::Instance();
    if (!broker) return;
    if (hideBannerCoro.IsRunning()) Log::Info("Stop HideBanner Animation");
    // Stopped before showing, or the loop's next turn would hide the banner again.
    hideBannerCoro.Stop();
    broker->ShowBanner();
}

void ZELQADCustom::HideBanner() {
    if (!ZELQADManager::Instance()) return;
    // A repeated call restarts the loop; without the stop, the old one would run on with no handle
    // left to end it.
    hideBannerCoro.Stop();
    hideBannerCoro = RoutineScheduler::Current().Start(HideBannerLoop());
}

Routine ZELQADCustom::HideBannerLoop() {
    while (true) {
        // Looked up again after every wait, as the broker may have gone meanwhile; the loop then
        // ends by itself.
        ZELQADManager* broker = ZELQADManager::Instance();
        if (!broker) co_return;
        broker->HideBanner();
        Log::Info("HideBanner yield {}", hideBannerIntervals);
        co_await Seconds(hideBannerIntervals);
    }
}

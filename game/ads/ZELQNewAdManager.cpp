/*
 * Chooses an ad network at start and passes ad requests on to it. Awake installs the component as
 * the broker, Start reads the configuration and creates the adapter, and Update drives it on real
 * time. Interstitials and rewarded videos share lastAdCloseTimeStamp: onClosed writes it when
 * either reports back, and protectedNow reads it to hold back the next interstitial. Until Start
 * has created an adapter, the readiness checks answer false.
 */
#include "game/ads/ZELQNewAdManager.h"

#include <charconv>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/ads/AdBreakView.h"
#include "game/ads/AdTimeUtils.h"
#include "game/ads/TestAdNetwork.h"
#include "game/events/StatisticsController.h"

// Returned by reference, so an entry can be replaced before Start looks it up.
std::map<std::string, ZELQNewAdManager::AdapterFactory>& ZELQNewAdManager::Adapters() {
    static std::map<std::string, AdapterFactory> table{
        {"admob", [](Scene& scene) { return std::make_unique<TestAdNetwork>(scene); }}};
    return table;
}

bool ZELQNewAdManager::AdsTurnedOff() { return PlayerPrefs::GetInt(adsOffKey, 0) == 1; }

namespace {
// Accepts only a positive number that fills the whole text. An empty text, "12x" or "-5" gives 0,
// which Start treats as no first open recorded.
int64_t readFirstOpen() {
    const std::string text = PlayerPrefs::GetString(ZELQNewAdManager::firstOpenKey, "");
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}
}  // namespace

void ZELQNewAdManager::Awake() {
    // A component that cannot be published removes its own object and returns before it could
    // replace the installed broker.
    if (!Publish(this)) {
        gameObject().scene().Destroy(&gameObject());
        return;
    }
    gameObject().scene().DontDestroyOnLoad(&gameObject());
    ZELQADManager::SetInstance(this);
}

void ZELQNewAdManager::OnDestroy() {
    // Checked first, because a duplicate being destroyed must not uninstall the broker in use.
    if (ZELQADManager::Instance() == this) ZELQADManager::SetInstance(nullptr);
    Unpublish(this);
}

void ZELQNewAdManager::Start() {
    Log::Info("{}", applicationIdentifier);
    if (presetConfig) {
        config = *presetConfig;
    } else {
        const std::string asset = "AD/" + applicationIdentifier;
        auto text = Resources::LoadText(asset);
        std::string error;
        if (!text || !AdConfig::Parse(*text, config, error)) {
            Application::Quit("The ad configuration " + asset + " " +
                              (text ? "is faulty: " + error : "is missing"));
            return;
        }
    }
    interAdProtectTime = config.InterProtectSeconds();

    const int64_t now = AdTimeUtils::GetTimestampSeconds();
    int64_t firstOpen = readFirstOpen();
    if (firstOpen == 0) {
        firstOpen = now;
        PlayerPrefs::SetString(firstOpenKey, std::to_string(firstOpen));
    }
    Log::Info("{} {}", now, firstOpen);
    // Whole spans of 24 hours since the first open, not calendar days: 86399 s gives day 0 and
    // 172800 s gives day 2. On the first run both times are equal, so it is day 0.
    const int64_t days = (now - firstOpen) / 86400;
    Log::Info("days: {}", days);

    network = config.NetworkForDay(days);
    Log::Info("mediation selected : {}", network);
    const AdNetworkConfig* selected = nullptr;
    if (network == "admob")
        selected = &config.admob;
    else if (network == "max")
        selected = &config.max;
    else
        Log::Error("Unknown network {}", network);
    if (!selected) {
        Log::Error("adNetworkConfig load error Unknown network");
        // A name outside the two known slots ends the application, whereas a known slot without an
        // adapter below only leaves the game without ads.
        Application::Quit();
        return;
    }
    // Only the admob slot has an adapter; a schedule that picks another leaves the broker without
    // a network, so every request answers no.
    auto factory = Adapters().find(selected->network);
    if (selected->network != "admob" || factory == Adapters().end()) {
        Log::Warning("No ad adapter for network {}: ads are off", selected->network);
        return;
    }
    adNetwork = factory->second(gameObject().scene());
    // Held weakly by the event callback, so an event that arrives after this component is gone is
    // dropped.
    WeakRef<ZELQNewAdManager> self(this);
    adNetwork->Init(
        *selected,
        [self](const std::string& name, const EventAttributes& a) {
            if (auto* m = self.Get()) m->logEvent(name, a);
        },
        [] { return AdTimeUtils::GetTimestampSeconds(); });
}

void ZELQNewAdManager::Update() {
    if (adNetwork) adNetwork->Update(Time::unscaledDeltaTime());
    // Counting starts at 1, so the watchdog first runs on the 60th frame. The count restarts at 0
    // after 1000000, long before it could overflow.
    watchDogCnt = watchDogCnt >= 1000000 ? 0 : watchDogCnt + 1;
    if (watchDogCnt % 60 == 0 && adNetwork) adNetwork->WatchDog(AdTimeUtils::GetTimestampSeconds());
}

void ZELQNewAdManager::logEvent(const std::string& name, const EventAttributes& attributes) const {
    if (StatisticsController* stats = StatisticsController::Instance()) stats->LogEvent(name, attributes);
}

// With a close at 1000 and 30 s of protection, 1029 is still refused and 1030 is allowed. A
// protection time of zero or less turns the rule off, and the initial stamp of 0 lies too far back
// to block the first ad.
bool ZELQNewAdManager::protectedNow(int64_t now) const {
    return interAdProtectTime > 0 && now < lastAdCloseTimeStamp + interAdProtectTime;
}

std::function<void(bool)> ZELQNewAdManager::onClosed(std::function<void(bool)> callback) {
    WeakRef<ZELQNewAdManager> self(this);
    return [self, callback = std::move(callback)](bool result) {
        // Stamped before the caller's callback and whatever the result, so an interstitial
        // requested from inside that callback already meets the protection time.
        if (auto* m = self.Get()) m->lastAdCloseTimeStamp = AdTimeUtils::GetTimestampSeconds();
        if (callback) callback(result);
    };
}

bool ZELQNewAdManager::IsInterReady(const std::string& position) {
    // False during the protection time even if the adapter has an ad loaded.
    if (protectedNow(AdTimeUtils::GetTimestampSeconds())) return false;
    return adNetwork && adNetwork->IsInterReady(position);
}

void ZELQNewAdManager::ShowInter(const std::string& position, std::function<void(bool)> callback) {
    const int64_t now = AdTimeUtils::GetTimestampSeconds();
    if (protectedNow(now)) {
        Log::Warning("time protect lastAdCloseTimeStamp {} curr {}", lastAdCloseTimeStamp, now);
        if (callback) callback(false);
        return;
    }
    if (adNetwork) adNetwork->ShowInter(position, onClosed(std::move(callback)));
}

bool ZELQNewAdManager::IsRewardReady(const std::string& position) {
    return adNetwork && adNetwork->IsRewardReady(position);
}

void ZELQNewAdManager::ShowReward(const std::string& position, std::function<void(bool)> callback) {
    Log::Info("show reward for {}", position);
    if (adNetwork) adNetwork->ShowReward(position, onClosed(std::move(callback)));
}

// The callback is not wrapped by onClosed, so banners do not start the protection time.
void ZELQNewAdManager::ShowBanner(std::function<void(bool)> callback) {
    if (adNetwork)
        adNetwork->ShowBanner(std::move(callback));
    else if (callback)
        callback(false);
}

bool ZELQNewAdManager::IsInterReady(const std::string& position, const std::string&) {
    return IsInterReady(position);
}

void ZELQNewAdManager::ShowInter(const std::string& position, std::function<void(bool)> callback,
                                 bool withBreakScreen, float delaySeconds, const std::string&) {
    const int64_t now = AdTimeUtils::GetTimestampSeconds();
    if (protectedNow(now)) {
        Log::Warning("time protect lastAdCloseTimeStamp {} curr {}", lastAdCloseTimeStamp, now);
        if (callback) callback(false);
        return;
    }
    // Readiness is settled before the break screen is built or shown, so players do not see a
    // break for an ad that is already known to be unavailable.
    if (!adNetwork || !adNetwork->IsInterReady(position)) {
        if (callback) callback(false);
        return;
    }
    if (!withBreakScreen) {
        ShowInter(position, std::move(callback));
        return;
    }
    if (!breakView) breakView = AdBreakView::Build(gameObject().scene());
    // Ends a break still waiting from an earlier call, so that at most one is pending.
    StopRoutine(breakCoro);
    breakCoro = StartRoutine(breakRoutine(position, delaySeconds, std::move(callback)));
}

// Position and callback are taken by value because the routine outlives the call that started it;
// a reference could dangle after the wait.
Routine ZELQNewAdManager::breakRoutine(std::string position, float delay,
                                       std::function<void(bool)> callback) {
    breakView->Show(true);
    co_await Seconds(delay);
    breakView->Show(false);
    // Goes through the protection check again, since the answer may have changed during the delay.
    ShowInter(position, std::move(callback));
}

bool ZELQNewAdManager::BreakShown() const { return breakView && breakView->Shown(); }

bool ZELQNewAdManager::IsRewardReady(const std::string& position, const std::string&) {
    return IsRewardReady(position);
}

void ZELQNewAdManager::ShowReward(const std::string& position, std::function<void(bool)> callback,
                                  const std::string&) {
    ShowReward(position, std::move(callback));
}

// The null argument selects the overload that takes a callback, so this does not call itself.
void ZELQNewAdManager::ShowBanner() { ShowBanner(nullptr); }

void ZELQNewAdManager::HideBanner() {
    if (adNetwork) adNetwork->HideBanner();
}

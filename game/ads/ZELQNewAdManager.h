// The ad broker the game ships with: it reads the packaged ad configuration ("AD/" + the
// application id), picks the network for the day since the first open, drives that network's
// adapter with a watchdog every 60 frames, and keeps interstitials away for the protection time
// after any ad closes. It answers the facade (ZELQADCustom) through ZELQADManager; callers grant
// rewards, never the broker.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdNetworkAdapter.h"
#include "game/ads/ZELQADManager.h"
#include "game/common/SceneInstance.h"

class AdBreakView;
class Scene;

class ZELQNewAdManager : public Component, public ZELQADManager, public SceneInstance<ZELQNewAdManager> {
public:
    using AdapterFactory = std::function<std::unique_ptr<AdNetworkAdapter>(Scene&)>;

    /// The application id whose configuration is read ("AD/" + it).
    static inline std::string applicationIdentifier = "com.zelq.pocketpuzzle";
    /// Preference key of the first open, whole Unix seconds.
    static constexpr const char* firstOpenKey = "__first_open_time__ad__";
    /// The adapters by network name ("admob" is served by our own test network).
    static std::map<std::string, AdapterFactory>& Adapters();
    /// Preference key of the player's "no ads" setting (1: the game serves none).
    static constexpr const char* adsOffKey = "pp_ads_off";
    static bool AdsTurnedOff();

    /// A configuration handed in before Start (tests, tools); otherwise the packaged one is read.
    std::optional<AdConfig> presetConfig;
    std::unique_ptr<AdNetworkAdapter> adNetwork;
    int32_t watchDogCnt = 0;
    /// Seconds after an ad closes during which interstitials are refused (appInfo
    /// "interAdProtectTime").
    int32_t interAdProtectTime = 0;
    int64_t lastAdCloseTimeStamp = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The network chosen at start ("" before it or when none was).
    const std::string& Network() const { return network; }
    const AdConfig& Config() const { return config; }

    // The broker's own operations.
    void ShowInter(const std::string& position, std::function<void(bool)> callback);
    bool IsInterReady(const std::string& position);
    void ShowReward(const std::string& position, std::function<void(bool)> callback);
    bool IsRewardReady(const std::string& position);
    void ShowBanner(std::function<void(bool)> callback);

    // What the facade asks (ZELQADManager).
    bool IsInterReady(const std::string& position, const std::string& stage) override;
    void ShowInter(const std::string& position, std::function<void(bool)> callback, bool withBreakScreen,
                   float delaySeconds, const std::string& stage) override;
    bool IsRewardReady(const std::string& position, const std::string& stage) override;
    void ShowReward(const std::string& position, std::function<void(bool)> callback,
                    const std::string& stage) override;
    void ShowBanner() override;
    void HideBanner() override;

    /// Whether the break screen before an interstitial is up.
    bool BreakShown() const;

private:
    bool protectedNow(int64_t now) const;
    std::function<void(bool)> onClosed(std::function<void(bool)> callback);
    Routine breakRoutine(std::string position, float delay, std::function<void(bool)> callback);
    void logEvent(const std::string& name, const EventAttributes& attributes) const;

    AdConfig config;
    std::string network;
    AdBreakView* breakView = nullptr;
    RoutineHandle breakCoro;
};

// What the broker drives: one ad network. This base holds what every network shares (its units
// in the configuration's order, readiness, the first ready unit shown, the adapter's analytics and
// the watchdog); a network's own file says how a unit loads and how an ad is put on screen. A real
// network joins as a new subclass, not as a change to the broker or the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdConfig.h"
#include "game/ads/AdUnitBase.h"

class AdNetworkAdapter {
public:
    /// Unix seconds now, as the broker reads them.
    using Clock = std::function<int64_t()>;

    virtual ~AdNetworkAdapter() = default;

    /// Creates the configuration's units and, when it loads by default, starts loading them.
    void Init(const AdNetworkConfig& config, AdEventSink sink, Clock now);
    /// Gives every failed unit its watchdog load (the broker calls it every 60 frames).
    void WatchDog(int64_t now);

    bool IsInterReady(const std::string& position);
    bool IsRewardReady(const std::string& position);
    /// Shows the first ready unit of the kind; `closed` receives the result when the player closes it
    /// (for a rewarded video: whether it was watched to the end). Nothing ready: nothing happens.
    void ShowInter(const std::string& position, std::function<void(bool)> closed);
    void ShowReward(const std::string& position, std::function<void(bool)> closed);
    /// Shows the banner once a banner unit is ready; `shown` says whether one showed now.
    void ShowBanner(std::function<void(bool)> shown);
    void HideBanner();
    bool BannerVisible() const { return bannerShown != nullptr; }

    /// Advances loads and the ads on screen by `realSeconds` (the broker calls it every frame).
    virtual void Update(float realSeconds) { (void)realSeconds; }
    /// Whether an interstitial or rewarded video is on screen.
    virtual bool Showing() const = 0;

    /// The units of one kind, in the configuration's order.
    std::vector<AdUnitBase*> Units(AdKind kind) const;
    const AdNetworkConfig& Config() const { return config; }

    /// The adapter's version and mediation platform as its analytics report them.
    static constexpr const char* sdkVersion = "1.0.0";
    virtual const char* Platform() const { return "admob"; }
    /// The device's network state: "notReachable", "cellular", "wifi" or "unknow".
    static inline std::function<std::string()> reachability;

protected:
    virtual std::unique_ptr<AdUnitBase> CreateUnit(const std::string& unitId, AdKind kind) = 0;
    /// Puts the unit's interstitial or rewarded video on screen; `closed(result)` when it closes.
    virtual void Present(AdUnitBase& unit, std::function<void(bool)> closed) = 0;
    /// Shows or hides a banner unit's strip.
    virtual void PresentBanner(AdUnitBase* unit) = 0;
    /// Called by a network whenever a unit's load has ended (a waiting banner may show).
    void OnUnitLoaded();
    int64_t Now() const { return now ? now() : 0; }

private:
    AdUnitBase* firstReady(AdKind kind) const;
    bool isReady(AdKind kind, const std::string& position);
    void show(AdKind kind, const std::string& position, std::function<void(bool)> closed);
    void logEvent(AdKind kind, const char* step, const std::string& position, const AdUnitBase* unit,
                  bool ready) const;

    AdNetworkConfig config;
    AdEventSink sink;
    Clock now;
    std::vector<std::unique_ptr<AdUnitBase>> units;
    bool bannerWanted = false;
    AdUnitBase* bannerShown = nullptr;
};

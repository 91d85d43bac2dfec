// The packaged ad configuration ("AD/" + the application id): which network serves on which day
// after the first open, and each network's ad units. The schedule keeps the file's order, since a
// later matching day range overrides an earlier one.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

/// How our own test network behaves, so that every branch of the broker runs for real.
struct TestNetworkSettings {
    /// Seconds a load takes (real time).
    float loadSeconds = 1.0f;
    /// Share of loads that fail, 0..1 (drawn from the network's own seeded random source).
    float failRate = 0.0f;
    /// Share of loads that never answer; the network gives up on them after timeoutSeconds.
    float hangRate = 0.0f;
    float timeoutSeconds = 10.0f;
    /// Seconds before an interstitial's close button appears.
    float interSeconds = 5.0f;
    /// Seconds a rewarded video runs before its reward is earned.
    float rewardSeconds = 15.0f;
    uint32_t seed = 1;
};

struct AdNetworkConfig {
    /// "admob" or "max".
    std::string network;
    std::string appId;
    /// Unit ids of each kind, in the order the adapter tries them.
    std::vector<std::string> inter;
    std::vector<std::string> reward;
    std::vector<std::string> banner;
    bool loadByDefault = true;
    bool gentleLoad = false;
    TestNetworkSettings testNetwork;
};

struct AdConfig {
    nlohmann::ordered_json appInfo = nlohmann::ordered_json::object();
    /// Entries in the file's order: "default" or "from-to" (whole days) to a network name.
    std::vector<std::pair<std::string, std::string>> networkSchedule;
    AdNetworkConfig admob;
    AdNetworkConfig max;

    /// Reads the configuration's JSON text; false with `error` set when it is not one.
    static bool Parse(const std::string& text, AdConfig& out, std::string& error);
    /// The network for `days` whole days after the first open: "default" (or "admob" when the
    /// schedule has none), overridden by every later "from-to" entry with from <= days <= to.
    std::string NetworkForDay(int64_t days) const;
    /// The authored interstitial protection, seconds (appInfo "interAdProtectTime", 0 when absent).
    int32_t InterProtectSeconds() const;
};

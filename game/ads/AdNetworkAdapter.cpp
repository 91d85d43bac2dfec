/*
 * Runs the ad units of one network and leaves loading and drawing to the subclass. Init stores the
 * configuration and creates the units; a show request then picks the first ready one, logs it,
 * marks it as showing and passes it to Present, whose callback starts the unit's next load.
 * Banners take another path: the wish is remembered, and OnUnitLoaded tries again when a load
 * ends.
 */
#include "game/ads/AdNetworkAdapter.h"

namespace {

const char* kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Inter:
            return "inter";
        case AdKind::Reward:
            return "reward";
        case AdKind::Banner:
            return "banner";
    }
    return "inter";
}

std::string netState() {
    // An unset reachability function or an unlisted answer is reported as "unknow".
    std::string state = AdNetworkAdapter::reachability ? AdNetworkAdapter::reachability() : "";
    if (state == "notReachable" || state == "cellular" || state == "wifi") return state;
    return "unknow";
}

}  // namespace

void AdNetworkAdapter::Init(const AdNetworkConfig& cfg, AdEventSink eventSink, Clock clock) {
    config = cfg;
    sink = std::move(eventSink);
    now = std::move(clock);
    units.clear();
    // CreateUnit may read Config(), so the configuration is stored first. It is virtual, so Init
    // has to run after the subclass is constructed.
    for (const std::string& id : config.inter) units.push_back(CreateUnit(id, AdKind::Inter));
    for (const std::string& id : config.reward) units.push_back(CreateUnit(id, AdKind::Reward));
    for (const std::string& id : config.banner) units.push_back(CreateUnit(id, AdKind::Banner));
    if (!config.loadByDefault) return;
    for (auto& unit : units) unit->Load(Now());
}

void AdNetworkAdapter::WatchDog(int64_t t) {
    for (AdKind kind : {AdKind::Inter, AdKind::Banner, AdKind::Reward})
        for (AdUnitBase* unit : Units(kind)) unit->WatchDog(t, sink);
}

std::vector<AdUnitBase*> AdNetworkAdapter::Units(AdKind kind) const {
    std::vector<AdUnitBase*> out;
    for (const auto& unit : units)
        if (unit->Kind() == kind) out.push_back(unit.get());
    return out;
}

AdUnitBase* AdNetworkAdapter::firstReady(AdKind kind) const {
    for (AdUnitBase* unit : Units(kind))
        if (unit->IsReady()) return unit;
    return nullptr;
}

void AdNetworkAdapter::logEvent(AdKind kind, const char* step, const std::string& position,
                                const AdUnitBase* unit, bool ready) const {
    if (!sink) return;
    EventAttributes a{{"ad_type", std::string(kindName(kind))},
                      {"event_type", std::string(step)},
                      {"netstat", netState()},
                      {"sdk_ver", std::string(sdkVersion)},
                      {"position", position},
                      {"platform", std::string(Platform())}};
    // An event carries either the unit or the ready flag, not both; the readiness query passes no
    // unit.
    if (unit)
        a["unit"] = unit->UnitId;
    else
        a["ready"] = ready;
    sink("zelq_ad_event", a);
}

bool AdNetworkAdapter::isReady(AdKind kind, const std::string& position) {
    const bool ready = firstReady(kind) != nullptr;
    logEvent(kind, "is_ready", position, nullptr, ready);
    return ready;
}

bool AdNetworkAdapter::IsInterReady(const std::string& position) { return isReady(AdKind::Inter, position); }
bool AdNetworkAdapter::IsRewardReady(const std::string& position) {
    return isReady(AdKind::Reward, position);
}

void AdNetworkAdapter::show(AdKind kind, const std::string& position, std::function<void(bool)> closed) {
    AdUnitBase* unit = firstReady(kind);
    // Here closed is dropped without being called, so a caller must not wait for it unless an ad
    // really opened.
    if (!unit || Showing()) return;
    logEvent(kind, "show", position, unit, true);
    unit->OnShowing();
    // The callback holds raw pointers to the adapter and the unit, so both must live until the ad
    // closes.
    Present(*unit, [this, unit, closed = std::move(closed)](bool result) {
        // The unit is closed first, so its next load has been started by the time the caller's
        // code runs.
        unit->OnClosed(Now());
        if (closed) closed(result);
    });
}

void AdNetworkAdapter::ShowInter(const std::string& position, std::function<void(bool)> closed) {
    show(AdKind::Inter, position, std::move(closed));
}

void AdNetworkAdapter::ShowReward(const std::string& position, std::function<void(bool)> closed) {
    show(AdKind::Reward, position, std::move(closed));
}

void AdNetworkAdapter::ShowBanner(std::function<void(bool)> shown) {
    bannerWanted = true;
    if (!bannerShown) {
        bannerShown = firstReady(AdKind::Banner);
        if (bannerShown) PresentBanner(bannerShown);
    }
    // Also true when a banner was already up. If none is ready the answer is false, and a later
    // success through OnUnitLoaded is not reported to this callback.
    if (shown) shown(bannerShown != nullptr);
}

void AdNetworkAdapter::HideBanner() {
    bannerWanted = false;
    if (!bannerShown) return;
    bannerShown = nullptr;
    PresentBanner(nullptr);
}

void AdNetworkAdapter::OnUnitLoaded() {
    // A load that ended in failure also comes here; ShowBanner then finds no ready unit and the
    // wish stays open.
    if (bannerWanted && !bannerShown) ShowBanner(nullptr);
}

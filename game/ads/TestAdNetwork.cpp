/*
 * Plays an ad network without a server. Update ticks the units, and a load that reaches its time
 * reports the outcome drawn at its start. Ads are shown through one TestAdView, built on first
 * use.
 */
#include "game/ads/TestAdNetwork.h"

#include "game/ads/TestAdView.h"

// A load's outcome is drawn when it starts; it answers after the configured time, or, when it
// hangs, is given up at the timeout.
class TestAdNetwork::Unit : public AdUnitBase {
public:
    Unit(TestAdNetwork& network, const std::string& id, AdKind kind)
        : AdUnitBase(id, kind), network(network) {}

    void Tick(float seconds) {
        if (Status != UnitStatus::Loading) return;
        waited += seconds;
        const TestNetworkSettings& s = network.Config().testNetwork;
        // A hanging load waits for the timeout instead of the load time, then counts as failed.
        if (hangs ? waited < s.timeoutSeconds : waited < s.loadSeconds) return;
        // The status must change before OnUnitLoaded, or a waiting banner would not find this unit
        // ready.
        OnLoadFinished(!hangs && !fails, network.Now());
        network.OnUnitLoaded();
    }

protected:
    void StartLoad() override {
        const TestNetworkSettings& s = network.Config().testNetwork;
        std::uniform_real_distribution<float> draw(0.0f, 1.0f);
        waited = 0.0f;
        // Both draws are made even when the load hangs, so the outcome of one does not shift the
        // random sequence for later loads.
        hangs = draw(network.random) < s.hangRate;
        fails = draw(network.random) < s.failRate;
    }

private:
    TestAdNetwork& network;
    float waited = 0.0f;
    bool hangs = false;
    bool fails = false;
};

TestAdNetwork::TestAdNetwork(Scene& s) : scene(s) {}

std::unique_ptr<AdUnitBase> TestAdNetwork::CreateUnit(const std::string& unitId, AdKind kind) {
    // The seed is known only once Init has stored the configuration, so seeding waits for the
    // first unit. It happens once per network object.
    if (!seeded) {
        random.seed(Config().testNetwork.seed);
        seeded = true;
    }
    return std::make_unique<Unit>(*this, unitId, kind);
}

void TestAdNetwork::Update(float realSeconds) {
    // The cast holds because CreateUnit makes nothing but Unit objects.
    for (AdKind kind : {AdKind::Inter, AdKind::Reward, AdKind::Banner})
        for (AdUnitBase* unit : Units(kind)) static_cast<Unit*>(unit)->Tick(realSeconds);
}

TestAdView* TestAdNetwork::View() {
    if (!view) view = TestAdView::Build(scene);
    return view;
}

bool TestAdNetwork::Showing() const { return view && view->Showing(); }

void TestAdNetwork::Present(AdUnitBase& unit, std::function<void(bool)> closed) {
    const TestNetworkSettings& s = Config().testNetwork;
    if (unit.Kind() == AdKind::Reward)
        View()->ShowReward(unit.UnitId, s.rewardSeconds, std::move(closed));
    else
        View()->ShowInter(unit.UnitId, s.interSeconds, std::move(closed));
}

void TestAdNetwork::PresentBanner(AdUnitBase* unit) { View()->SetBanner(unit ? unit->UnitId : ""); }

// Our own ad network, the one the game ships with until a real one is plugged in: it serves test
// ads that the game draws (TestAdView), and its loads take a configured time and can fail or never
// answer (then time out), so that ready, not ready, failed and retried loads, closing early and
// the protection time all happen for real.
#pragma once

#include <memory>
#include <random>

#include "game/ads/AdNetworkAdapter.h"

class Scene;
class TestAdView;

class TestAdNetwork : public AdNetworkAdapter {
public:
    /// The view is built into `scene` on first use (headless too: tests press its buttons).
    explicit TestAdNetwork(Scene& scene);

    void Update(float realSeconds) override;
    bool Showing() const override;
    TestAdView* View();

protected:
    std::unique_ptr<AdUnitBase> CreateUnit(const std::string& unitId, AdKind kind) override;
    void Present(AdUnitBase& unit, std::function<void(bool)> closed) override;
    void PresentBanner(AdUnitBase* unit) override;

private:
    class Unit;
    Scene& scene;
    TestAdView* view = nullptr;
    std::mt19937 random;
    bool seeded = false;
};

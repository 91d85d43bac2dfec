// The null platform: no window and a virtual clock that advances exactly one frame per frame, so
// that headless runs (tests, tools, the solver) are repeatable.
#include <memory>

#include "engine/app/Platform.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace {
class HeadlessPlatform final : public Platform {
public:
    bool Open(const AppConfig& config) override {
        Screen::SetSize(config.width, config.height);
        Screen::SetSafeInsets(config.safeArea);
        // Real time is virtual here unless a test installed its own clock.
        if (!Time::ManualReal()) Time::SetRealClock(std::make_shared<ManualClock>());
        return true;
    }
    bool PollEvents() override { return true; }
    double EndFrame(int targetFrameRate) override {
        double dt = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
        if (ManualClock* real = Time::ManualReal()) real->AdvanceReal(dt);
        if (ManualClock* wall = Time::ManualWall()) wall->AdvanceUtc(dt);
        return dt;
    }
    bool HasWindow() const override { return false; }
    void OpenURL(const std::string& url) override { Log::Info("OpenURL {}", url); }
};
}  // namespace

std::unique_ptr<Platform> Platform::CreateHeadless() { return std::make_unique<HeadlessPlatform>(); }

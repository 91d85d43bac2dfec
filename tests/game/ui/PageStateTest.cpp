// The report for a host page: made only where a page reads it, sent at once and then every 30
// frames while nothing it keys on changes.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "game/PageState.h"
#include "tests/fixtures/HeadlessGame.h"
#include "tests/fixtures/HeadlessWrapper.h"

namespace {

// The headless back end with a page that keeps what the game publishes.
class PagePlatform : public HeadlessWrapper {
public:
    explicit PagePlatform(std::vector<std::string>& sent) : sent(sent) {}
    bool HasHostPage() const override { return true; }
    void PublishState(const std::string& json) override { sent.push_back(json); }

private:
    std::vector<std::string>& sent;
};

AppConfig Headless() {
    AppConfig config;
    config.headless = true;
    return config;
}

}  // namespace

TEST(PageState, OnlyAPlatformWithAPageGetsReports) {
    FreshProgress();
    {
        Application app(Headless());
        ASSERT_TRUE(OpenLevel(app, 5));
        EXPECT_EQ(app.scene().FindObjectOfType<PageState>(), nullptr);
    }
    std::vector<std::string> sent;
    Application app(Headless(), std::make_unique<PagePlatform>(sent));
    ASSERT_TRUE(OpenLevel(app, 5));
    EXPECT_NE(app.scene().FindObjectOfType<PageState>(), nullptr);
    ASSERT_FALSE(sent.empty()) << "sent at once";
    // The player's turn holds still: one report per 30 frames.
    app.RunFrames(10);
    const size_t before = sent.size();
    app.RunFrames(2 * PageState::everyFrames);
    EXPECT_EQ(sent.size(), before + 2);
    const nlohmann::json report = nlohmann::json::parse(sent.back());
    EXPECT_EQ(report["level"], 5);
    EXPECT_TRUE(report["playerTime"].get<bool>());
    EXPECT_FALSE(report["cueBall"].is_null()) << report;
}

// The game built headless on a hand-moved clock (the progress tests' fixture), settled on the home screen or
// in a level, with taps through the pointer and the analytics log of the run; shared by the home screen,
// panel and popup tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Platform.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/ads/ZELQADManager.h"
#include "game/events/ABTestUtils.h"
#include "game/events/AnalyticsService.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/UIManager.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/support/Tap.h"

namespace homefixture {
namespace fs = std::filesystem;

// 2026-01-01 10:00:00 UTC.
constexpr int64_t kTen = ProgressTest::kTen;

class HomeFixture : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        ABTestUtils::ResetSingletonState();
        dir = fs::temp_directory_path() / ("pp_shop_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        app.reset();
        AnalyticsService::Instance().Close();
        fs::remove_all(dir);
        ZELQADManager::SetInstance(nullptr);
        ProgressTest::TearDown();
    }

    /// The game built on its first frame; `level` above 0 starts that level, 0 brings the home
    /// screen.
    void Build(int32_t level) {
        AppConfig config;
        config.headless = true;
        app = std::make_unique<Application>(config, std::move(platform));
        ASSERT_TRUE(app->Open());
        GameOptions options;
        options.level = level;
        options.startAttempt = level > 0;
        ASSERT_TRUE(BuildGame(*app, options));
        app->Frame();
    }
    /// The game built; `level` above 0 starts that level, 0 settles on the home screen with the
    /// analytics log open.
    void Open(int32_t level) {
        Build(level);
        if (HasFatalFailure()) return;
        if (level > 0) {
            ASSERT_TRUE(app->RunUntil([] { return GameManager::Instance()->IsPlayerTime(); }, 300));
        } else {
            GameManager::Instance()->GameInit();
        }
        app->RunFrames(40);
        // With the star event open, a first start greets it; the tests start from what lies beneath.
        UIManager* ui = UIManager::Instance();
        while (level == 0 && ui->Stack().size() > 1) ui->PopUI();
        app->RunFrames(20);
        ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string()));
    }
    template <class T>
    T* Top() const {
        UIManager* ui = UIManager::Instance();
        return ui && !ui->Stack().empty() ? dynamic_cast<T*>(ui->Stack().back()) : nullptr;
    }
    void Tap(const Component& root, const char* path) {
        Transform* t = root.gameObject().transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        TapOn(*app, *t->gameObject().GetComponent<RectTransform>());
        app->RunFrames(20);
    }
    void Tap(const Component& c) {
        TapOn(*app, *c.gameObject().GetComponent<RectTransform>());
        app->RunFrames(20);
    }
    /// The analytics events whose names `wanted` takes, in their order, with their parameters.
    std::vector<std::pair<std::string, nlohmann::json>> Logged(
        const std::function<bool(const std::string&)>& wanted) {
        AnalyticsService::Instance().Close();
        std::vector<std::pair<std::string, nlohmann::json>> out;
        std::ifstream in(dir / AnalyticsService::fileName);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json r = nlohmann::json::parse(line);
            if (!r["name"].is_string()) continue;
            const std::string name = r["name"];
            if (wanted(name)) out.emplace_back(name, r["params"]);
        }
        return out;
    }
    /// The analytics events named `prefix`..., with their parameters.
    std::vector<std::pair<std::string, nlohmann::json>> Logged(const std::string& prefix) {
        return Logged([&](const std::string& name) { return name.starts_with(prefix); });
    }

    std::unique_ptr<Application> app;
    /// The back end Build hands the game; unset, the headless one.
    std::unique_ptr<Platform> platform;
    fs::path dir;
};

}  // namespace homefixture

using homefixture::HomeFixture;
using homefixture::kTen;

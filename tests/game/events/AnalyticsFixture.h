// A fresh analytics sink in a temporary data folder, a memory preference store, a manual wall
// clock and a scene; with helpers to read back what the sink wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/events/AnalyticsService.h"
#include "game/events/FacebookSdk.h"

class AnalyticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pp_events_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(AnalyticsService::Instance().Open(dir.string()));
        PlayerPrefs::Open(":memory:");
        clock = std::make_shared<ManualClock>(0.0, 1767268800.0);  // 2026-01-01 12:00 UTC
        Time::SetWallClock(clock);
        FacebookSdk::Instance().Reset();
        scene.MakeActive();
    }
    void TearDown() override {
        scene.Clear(true);
        AnalyticsService::Instance().Close();
        PlayerPrefs::Close();
        Time::SetWallClock(std::make_shared<SystemWallClock>());
        std::filesystem::remove_all(dir);
    }

    /// Every record the sink holds, in order.
    std::vector<nlohmann::json> Records() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / AnalyticsService::fileName);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    /// Names of the records of `sdk` and `type`, in order.
    std::vector<std::string> Names(const std::string& sdk = "analytics",
                                   const std::string& type = "event") const {
        std::vector<std::string> out;
        for (const auto& r : Records())
            if (r["sdk"] == sdk && r.value("type", "") == type) out.push_back(r["name"]);
        return out;
    }
    /// The analytics events (not user properties, not other SDKs), in order.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        for (const auto& r : Records())
            if (r["sdk"] == "analytics" && r["type"] == "event") out.push_back(r);
        return out;
    }
    /// The last analytics event named `name`, or null.
    nlohmann::json LastEvent(const std::string& name) const {
        nlohmann::json found;
        for (const auto& r : Records())
            if (r["sdk"] == "analytics" && r["type"] == "event" && r["name"] == name) found = r;
        return found;
    }

    std::filesystem::path dir;
    std::shared_ptr<ManualClock> clock;
    Scene scene{"Analytics"};
};

// A fresh progress store on hand-moved clocks: both clocks are one ManualClock, the store lives in
// memory (or in a file when a test restarts), and the progress record is read anew.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progress/ApplicationModel.h"

class ProgressTest : public ::testing::Test {
public:
    // 2026-01-01 10:00:00 UTC.
    static constexpr int64_t kTen = 1767225600 + 10 * 3600;

protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>(0.0, static_cast<double>(kTen));
        Time::SetRealClock(clock);
        Time::SetWallClock(clock);
        PlayerPrefs::Open(":memory:");
        ApplicationModel::hooks = {};
        ApplicationModel::Reload();
    }
    void TearDown() override {
        ApplicationModel::hooks = {};
        PlayerPrefs::Close();
        Time::SetRealClock(nullptr);
        Time::SetWallClock(nullptr);
    }
    /// Moves the wall clock to `utc` (and the real clock by as much).
    void At(int64_t utc) { clock->Advance(static_cast<double>(utc) - clock->UtcSeconds()); }

    std::shared_ptr<ManualClock> clock;
};

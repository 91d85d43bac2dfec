/*
 * Checks the values GamePhysics derives from its settings, the conversion of a duration into whole
 * fixed steps, and the loading of GamePhysics.json. The loading tests use the shipped asset or
 * write their own text into an AssetFolder, then read the log to see what was reported.
 * LoadSettingsAsset hands back settings directly, while Instance keeps what it loaded until
 * ReloadInstance drops it. A test that changes the shared instance therefore has to restore or
 * drop it before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "game/physics/GamePhysics.h"
#include "tests/game/physics/PhysicsTestSupport.h"
#include "tests/support/AssetFolder.h"

using physics_test::SettingsScope;
using ZELQ::GamePhysics;

namespace {
void WriteSettings(const AssetFolder& folder, const std::string& text) {
    folder.Write("GamePhysics.json", text);
}
}  // namespace

TEST(GamePhysicsSettings, BuiltInDefaultsScaleLengthsAndMass) {
    // At ten units per metre the radius is 10 times 0.028575 and the mass 10³ times 0.170097. The
    // cushion height is 0.64 of the diameter: 0.64 × 0.5715 = 0.36576.
    SettingsScope scope(physics_test::BuiltInSettings());
    EXPECT_FLOAT_EQ(GamePhysics::R(), 0.28575f);
    EXPECT_FLOAT_EQ(GamePhysics::m(), 170.097f);
    EXPECT_FLOAT_EQ(GamePhysics::u_sp(), 0.0127f);
    EXPECT_FLOAT_EQ(GamePhysics::cushion_height(), 0.36576f);
    EXPECT_NEAR(GamePhysics::get_table_tan(), 0.2917f, 1e-4f);
    EXPECT_EQ(GamePhysics::g(), 9.8f) << "gravity is never scaled";
}

TEST(GamePhysicsSettings, StepCountRoundsToHundredthsThenTruncates) {
    struct Case {
        float t;
        float fixedStep;
        int steps;
    };
    const float sixtieth = 1.0f / 60.0f;
    // 0.125, 0.375 and 0.625 are exact in binary, so they are true ties: 37.5 hundredths go to 38,
    // and 0.38 / 0.02 gives 19. With 1/60 s steps, 0.0333 s becomes 0.03 s, which is 1.8 steps and
    // truncates to 1. The 33.18 s row must not lose a step to float error in the division, and a
    // negative time gives 0 rather than a negative count.
    const Case cases[] = {
        {0.0f, 0.02f, 0},
        {0.02f, 0.02f, 1},
        {0.1f, 0.02f, 5},
        {0.114f, 0.02f, 5},  // rounds to 0.11
        {0.116f, 0.02f, 6},  // rounds to 0.12
        {0.125f, 0.02f, 6},  // ties go to the even hundredth, 12 here and 38 below
        {0.375f, 0.02f, 19},
        {0.125f, 0.01f, 12},  // with 0.01 s steps a tie is a whole step
        {0.625f, 0.01f, 62},
        {1.0f, 0.02f, 50},
        {33.18f, 0.02f, 1659},
        {sixtieth, sixtieth, 1},      // 0.02 s of 1/60 s steps
        {2 * sixtieth, sixtieth, 1},  // 0.03 s: the rounding loses a step
        {-0.5f, 0.02f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GamePhysics::get_fixed_time_step(c.t, c.fixedStep), c.steps) << "t = " << c.t;
    EXPECT_EQ(GamePhysics::get_fixed_time_step(0.1f), 5) << "the platform's step is 0.02 s";
}

TEST(GamePhysicsSettings, EndlessDurationsGiveABoundedCount) {
    // Converting infinity, NaN or 1e30 to int is undefined in C++, so these must be handled before
    // the cast: the huge values become the largest int and NaN becomes 0.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(GamePhysics::get_fixed_time_step(inf), std::numeric_limits<int>::max());
    EXPECT_EQ(GamePhysics::get_fixed_time_step(1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(GamePhysics::get_fixed_time_step(std::nanf("")), 0);
}

TEST(GamePhysicsSettings, ShippedAssetIsInMetres) {
    Log::Capture log;
    auto loaded = GamePhysics::LoadSettingsAsset();
    ASSERT_NE(loaded, nullptr);
    // A scale of 1 leaves lengths in metres, unlike the built-in scale of 10.
    EXPECT_EQ(loaded->_distance_scale, 1.0f);
    EXPECT_EQ(loaded->_R, 0.028575f);
    EXPECT_EQ(loaded->_m, 0.170097f);
    EXPECT_FALSE(log.Contains(Log::Level::Error, "GamePhysics")) << "every shipped field is valid";
    EXPECT_FALSE(log.Contains(Log::Level::Warning, "GamePhysics"));
}

TEST(GamePhysicsSettings, MissingOrUnreadableAssetFallsBackToDefaults) {
    // No file, text that is not JSON, and valid JSON whose root is an array instead of an object;
    // all three must end in the same fallback.
    const char* contents[] = {nullptr, "{ not json", "[1, 2, 3]"};
    for (const char* text : contents) {
        AssetFolder folder;
        if (text) WriteSettings(folder, text);
        // Drops the kept instance so that the next Instance call loads again. The capture has to
        // start before that call, since the error is logged during the load.
        GamePhysics::ReloadInstance();
        Log::Capture log;
        GamePhysics& settings = GamePhysics::Instance();
        EXPECT_TRUE(log.Contains(Log::Level::Error,
                                 "Check Upgrage Settings not found! Please create an new settings."))
            << (text ? text : "no file");
        EXPECT_EQ(settings._distance_scale, 10.0f);
        EXPECT_EQ(settings._u_r, 0.01f);
        EXPECT_EQ(&GamePhysics::Instance(), &settings) << "loaded once and kept";
    }
    // The kept instance still holds the fallback values, so it is dropped for later tests to load
    // their own.
    GamePhysics::ReloadInstance();
}

TEST(GamePhysicsSettings, BadFieldsKeepTheirDefaultsAndAreNamed) {
    struct Case {
        const char* json;
        const char* field;
        float GamePhysics::*member;
    };
    // Every text pairs one bad value with a good 0.03, placed before or after it, so one bad field
    // must not stop the others from being read. 1e39 fits a double but exceeds the float maximum
    // of about 3.4e38.
    const Case cases[] = {
        {R"({"_u_r": "0.1", "_drag_v": 0.03})", "_u_r", &GamePhysics::_u_r},  // wrong type
        {R"({"_u_r": true, "_drag_v": 0.03})", "_u_r", &GamePhysics::_u_r},   // a bool is no number
        {R"({"_u_r": null, "_drag_v": 0.03})", "_u_r", &GamePhysics::_u_r},
        {R"({"_u_r": 1e39, "_drag_v": 0.03})", "_u_r", &GamePhysics::_u_r},  // infinite as a float
        {R"({"_u_r": 0, "_drag_v": 0.03})", "_u_r", &GamePhysics::_u_r},     // an endless roll
        {R"({"_R": -1, "_drag_v": 0.03})", "_R", &GamePhysics::_R},
        {R"({"_drag_v": 0.03, "_distance_scale": 0})", "_distance_scale", &GamePhysics::_distance_scale},
        {R"({"_drag_v": 0.03, "_cushion_height_fraction": 1.6})", "_cushion_height_fraction",
         &GamePhysics::_cushion_height_fraction},
        {R"({"_drag_v": 1.5, "_u_r": 0.03})", "_drag_v", &GamePhysics::_drag_v},
    };
    const GamePhysics defaults;
    for (const Case& c : cases) {
        AssetFolder folder;
        WriteSettings(folder, c.json);
        Log::Capture log;
        auto loaded = GamePhysics::LoadSettingsAsset();
        ASSERT_NE(loaded, nullptr) << c.json;
        EXPECT_TRUE(log.Contains(Log::Level::Error, std::string("field ") + c.field)) << c.json;
        // The member pointer selects the field named in the row, which must equal that of a
        // default-built object.
        EXPECT_EQ((*loaded).*c.member, defaults.*c.member) << c.json;
        // The good field is _drag_v except in the last row, where _drag_v is the bad one and _u_r
        // carries the 0.03.
        bool dragGiven = std::string(c.field) != "_drag_v";
        EXPECT_EQ(dragGiven ? loaded->_drag_v : loaded->_u_r, 0.03f)
            << "the good field is still read: " << c.json;
    }
}

TEST(GamePhysicsSettings, DragOfZeroSwitchesItOffAndUnknownFieldsAreReported) {
    AssetFolder folder;
    // Zero is valid for _drag_v though it is refused for _u_r, and an unknown name brings a
    // warning without failing the load.
    WriteSettings(folder, R"({"_drag_v": 0, "_u_rr": 0.3})");
    Log::Capture log;
    auto loaded = GamePhysics::LoadSettingsAsset();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->_drag_v, 0.0f);
    EXPECT_FALSE(log.Contains(Log::Level::Error, "_drag_v"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "_u_rr"));
}

// Test entry point: assets come from the build's asset folder, the log stays quiet unless
// PP_TEST_LOG is set (capture sinks still see every line), and a display, where there is one, is
// held for the whole run so that windows opened one after another always find it.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "tests/support/HeldDisplay.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const char* assets = std::getenv("PP_ASSETS")) Resources::SetRoot(assets);
    if (!std::getenv("PP_TEST_LOG")) spdlog::set_level(spdlog::level::off);
    // Listing the tests (the build's discovery) opens no window.
    if (!::testing::GTEST_FLAG(list_tests)) HoldDisplay();
    return RUN_ALL_TESTS();
}

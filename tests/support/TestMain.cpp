// Test entry point: assets come from the build's asset folder, and the log stays quiet unless
// PP_TEST_LOG is set (capture sinks still see every line).
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const char* assets = std::getenv("PP_ASSETS")) Resources::SetRoot(assets);
    if (!std::getenv("PP_TEST_LOG")) spdlog::set_level(spdlog::level::off);
    return RUN_ALL_TESTS();
}

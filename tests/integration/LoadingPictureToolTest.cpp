// The level tool's picture of the loading screen, read back at places worked out from the
// screen's layout (canvas units from the centre, 1080 units across): the splash and title are
// drawn, the bar's track is empty and there is no percent, as the page draws those itself.
// Skipped without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/storage/Resources.h"

namespace fs = std::filesystem;

namespace {

TEST(LoadingPictureTool, StillPartsOnlyAtTheirPlaces) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const std::string tool = fs::absolute("app/pocketpuzzle-levels").string();
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const fs::path out = fs::temp_directory_path() / ("pp_loading_" + std::to_string(::getpid()) + ".png");
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + tool + " -q --assets '" + Resources::Root() +
                                "' loading-picture --width 540 --height 960 --out '" + out.string() +
                                "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(PngWriter::Read(out.string(), rgba, w, h));
    fs::remove(out);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    // Half a pixel per canvas unit; canvas y grows upwards from the centre.
    auto at = [&](float ux, float uy) {
        const int x = int(270.0f + ux * 0.5f), y = int(480.0f - uy * 0.5f);
        const size_t i = (size_t(y) * w + x) * 4;
        return glm::ivec3(rgba[i], rgba[i + 1], rgba[i + 2]);
    };
    auto near = [](glm::ivec3 c, glm::ivec3 want) {
        return glm::all(glm::lessThanEqual(glm::abs(c - want), glm::ivec3(6)));
    };
    auto brightIn = [&](float x0, float y0, float x1, float y1) {
        int n = 0;
        for (float y = y0; y <= y1; y += 2.0f)
            for (float x = x0; x <= x1; x += 2.0f) n += glm::all(glm::greaterThan(at(x, y), glm::ivec3(200)));
        return n;
    };
    EXPECT_TRUE(near(at(-530.0f, 900.0f), {0x0B, 0x3D, 0x2A})) << "the screen's background";
    EXPECT_TRUE(near(at(50.0f, 380.0f), {0xFA, 0xCC, 0x15})) << "the rack's first ball";
    EXPECT_GT(brightIn(-500.0f, -110.0f, 500.0f, -50.0f), 20) << "the title";
    // The track's left end, where the game's fill starts, shows the empty track.
    EXPECT_TRUE(near(at(-380.0f, -600.0f), {0x05, 0x14, 0x0E})) << "no fill in the bar";
    EXPECT_EQ(brightIn(-150.0f, -700.0f, 150.0f, -660.0f), 0) << "no percent under the bar";
}

}  // namespace

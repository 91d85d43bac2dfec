// The render tool through its binary: level 1's picture read back at places worked out from the
// level and table records through the same table camera (cloth, the cue ball, the solution's
// arrow), and the refusal of a level that does not load. Skipped without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelData.h"
#include "game/progress/GameDataEncryption.h"
#include "game/table/TableData.h"
#include "game/ui/GameView.h"

namespace fs = std::filesystem;

namespace {

class RenderToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        tool = fs::absolute("app/pocketpuzzle-levels").string();
        ASSERT_TRUE(fs::exists(tool)) << tool;
        // Per process: other checkouts may run the same test on this machine at the same time.
        dir = fs::temp_directory_path() / ("pp_render_tool_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }

    int Run(const std::string& args) {
        // The GL driver leaks from a module it has unloaded by exit; the sanitizer build would
        // report that as the tool's failure, so its leak check is off for this window program.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + tool + " -q --assets '" +
                                    Resources::Root() + "' render " + args + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    struct Picture {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        glm::ivec3 at(glm::vec3 screen) const {
            const int x = int(screen.x), y = h - 1 - int(screen.y);
            const size_t i = (size_t(y) * w + x) * 4;
            return {rgba[i], rgba[i + 1], rgba[i + 2]};
        }
    };

    std::string tool;
    fs::path dir;
};

std::string Show(glm::ivec3 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST_F(RenderToolTest, LevelOneAsThePlayerSeesItAndWithItsSolution) {
    const std::string plain = (dir / "level_1.png").string(),
                      solved = (dir / "level_1_solution.png").string();
    ASSERT_EQ(Run("--level 1 --out '" + plain + "'"), 0);
    ASSERT_EQ(Run("--level 1 --solution --out '" + solved + "'"), 0);

    auto bytes = Resources::LoadBytes("Level/level_1");
    ASSERT_TRUE(bytes);
    LevelData level = nlohmann::json::parse(Data::GameDataEncryption::DecryptText(*bytes)).get<LevelData>();
    ASSERT_TRUE(level.cueBillardData);
    ASSERT_FALSE(level.goalGroupDatas.empty());
    ASSERT_FALSE(level.goalGroupDatas[0].initDatas.empty());
    auto table = TableData::Load("Table/table_" + std::to_string(level.tableId));
    ASSERT_TRUE(table);

    // The same table camera on a screen of the picture's size maps table points to pixels.
    AppConfig cfg;
    cfg.headless = true;
    cfg.width = 405;
    cfg.height = 720;
    Application app(cfg);
    ASSERT_TRUE(app.Open());
    Camera* cam = GameView::CreateTableCamera(app.scene());
    app.Frame();

    Picture pic;
    ASSERT_TRUE(PngWriter::Read(plain, pic.rgba, pic.w, pic.h));
    ASSERT_EQ(pic.w, 405);
    ASSERT_EQ(pic.h, 720);
    const glm::vec3 cueBall = level.cueBillardData->Position();
    const glm::ivec3 cue = pic.at(cam->WorldToScreenPoint(cueBall));
    EXPECT_GE(std::min({cue.r, cue.g, cue.b}), 235) << Show(cue);
    // Open cloth right of the centre and below it, clear of the balls and the cue: the table's
    // cloth colour, a little brighter or darker under the light.
    const glm::ivec3 cloth = pic.at(cam->WorldToScreenPoint({0.3f, 0.0f, -0.75f}));
    const glm::vec3 want = glm::vec3(table->colors.cloth) * 255.0f;
    const float k = float(cloth.g) / want.g;
    EXPECT_GT(k, 0.75f) << Show(cloth);
    EXPECT_LT(k, 1.2f) << Show(cloth);
    EXPECT_NEAR(cloth.r, want.r * k, 10.0f) << Show(cloth);
    EXPECT_NEAR(cloth.b, want.b * k, 10.0f) << Show(cloth);

    // Level 1 is won with one shot at goal ball 1: the first shot's arrow leaves the cue ball
    // towards it in the first shot's colour, neither cloth nor the white aim guide.
    Picture withSolution;
    ASSERT_TRUE(PngWriter::Read(solved, withSolution.rgba, withSolution.w, withSolution.h));
    const glm::vec3 ball = level.goalGroupDatas[0].initDatas[0].Position();
    const glm::vec3 onArrow = cueBall + glm::normalize(ball - cueBall) * 0.12f;
    const glm::ivec3 arrow = withSolution.at(cam->WorldToScreenPoint(onArrow));
    EXPECT_GE(arrow.r, 230) << Show(arrow);
    EXPECT_LE(arrow.g, 110) << Show(arrow);
    EXPECT_LE(arrow.b, 90) << Show(arrow);
}

// Level 2 opens on the tutorial's panels, which hold the first turn back: it is drawn with them.
TEST_F(RenderToolTest, ALevelThatOpensOnTutorialPanelsIsDrawn) {
    const fs::path out = dir / "level2.png";
    fs::remove(out);
    ASSERT_EQ(Run("--level 2 --width 270 --height 480 --out '" + out.string() + "'"), 0);
    Picture pic;
    ASSERT_TRUE(PngWriter::Read(out.string(), pic.rgba, pic.w, pic.h));
    EXPECT_EQ(pic.w, 270);
    EXPECT_EQ(pic.h, 480);
}

TEST_F(RenderToolTest, RefusesALevelThatDoesNotLoad) {
    const fs::path out = dir / "missing.png";
    fs::remove(out);
    EXPECT_EQ(Run("--level 9999 --out '" + out.string() + "'"), 2);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(Run("--level 1 --tour 1 --out '" + out.string() + "'"), 2);
}

}  // namespace

// The game itself, started in level 1 in a window as `pocketpuzzle --level 1 --frames 30` does,
// read back from its screenshot: the cue ball's centre is white, a pocket is dark and the cloth
// has the table's colour. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/GameMain.h"
#include "game/balls/Billard.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "tests/fixtures/Picture.h"
#include "tests/fixtures/PictureFolder.h"

TEST(GameScreenshot, LevelOneAsThePlayerSeesIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // The progress store in a folder under the pictures', which goes with them.
    const PictureFolder pictures("game_shot");
    std::filesystem::create_directories(pictures.Path("data"));
    AppConfig cfg;
    cfg.width = 405;
    cfg.height = 720;
    cfg.frames = 30;
    cfg.dataDir = pictures.Path("data");
    cfg.screenshot = pictures.Path("level_1.png");
    Application app(cfg);
    ASSERT_TRUE(app.Open());
    GameOptions options;
    options.level = 1;
    ASSERT_TRUE(BuildGame(app, options));
    ASSERT_EQ(app.Run(), 0);

    Picture pic;
    ASSERT_TRUE(pic.Load(cfg.screenshot));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto px = [&](glm::vec3 world) { return pic.at(cam->WorldToScreenPoint(world)); };

    ZELQ::Billard* cue = nullptr;
    for (ZELQ::Billard* b : app.scene().FindObjectsOfType<ZELQ::Billard>())
        if (b->Number() == 0) cue = b;
    ASSERT_NE(cue, nullptr) << "no cue ball on the table";
    glm::ivec3 c = px(cue->transform().position());
    EXPECT_GE(std::min({c.r, c.g, c.b}), 235) << Show(c);

    Table* table = app.scene().FindObjectOfType<Table>();
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(table->pockets.empty());
    glm::ivec3 hole = px(table->pockets[0]->transform().position());
    EXPECT_LE(std::max({hole.r, hole.g, hole.b}), 20) << Show(hole);

    // Cloth half-way between the cue ball and the nearest long cushion, clear of balls.
    glm::vec3 p = cue->transform().position();
    glm::ivec3 cloth = px({p.x + (p.x > 0 ? -0.2f : 0.2f), 0, p.z + 0.25f});
    glm::vec3 want = glm::vec3(table->colors.cloth) * 255.0f, got(cloth);
    float k = got.g / want.g;
    EXPECT_GT(k, 0.75f) << Show(cloth);
    EXPECT_LT(k, 1.25f) << Show(cloth);
    EXPECT_NEAR(got.r, want.r * k, 10.0f) << Show(cloth);
    EXPECT_NEAR(got.b, want.b * k, 10.0f) << Show(cloth);
}

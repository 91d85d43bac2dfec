// Level 1's table with its balls at their starting places, drawn in a window (Xvfb in the test
// run) and read back: the cue ball's centre is white, a pocket is dark with a smoothed outline,
// the cloth has the table's colour. Skipped without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Presentation.h"
#include "game/balls/BillardLook.h"
#include "game/balls/BillardSkin.h"
#include "game/level/LevelData.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/GameDataEncryption.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/table/TableData.h"
#include "game/table/TableTemplate.h"
#include "game/ui/GameView.h"
#include "tests/fixtures/Picture.h"
#include "tests/fixtures/PictureFolder.h"

namespace {
GameObject* placeBall(Scene& scene, const BillardInitData& init) {
    const float R = ZELQ::GamePhysics::R();
    GameObject* ball = scene.CreateObject("ball_" + std::to_string(init.number));
    ball->SetLayer(8);
    ball->AddComponent<ZELQ::BillardSkin>()->SetMat(init.number);
    BillardLook::DressBall(*ball, R);
    ball->transform().SetPosition(init.Position());
    ball->transform().SetEulerAngles({0, 0, 0});
    GameObject* shadow = scene.CreateObject("shadow");
    BillardLook::DressShadow(*shadow);
    shadow->transform().SetPosition(init.Position());
    shadow->transform().SetLocalScale(glm::vec3(2 * R));
    return ball;
}
}  // namespace

TEST(LevelPicture, LevelOneTableAndBalls) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto bytes = Resources::LoadBytes("Level/level_1");
    ASSERT_TRUE(bytes);
    LevelData level = nlohmann::json::parse(Data::GameDataEncryption::DecryptText(*bytes)).get<LevelData>();
    auto tableData = TableData::Load("Table/table_" + std::to_string(level.tableId));
    ASSERT_TRUE(tableData);

    AppConfig cfg;
    cfg.width = 405;
    cfg.height = 720;
    Application app(cfg);
    ASSERT_TRUE(app.Open());
    Presentation::Install(app);
    Camera* cam = GameView::CreateTableCamera(app.scene());
    GameObject* tableRoot = TableTemplate::Build(*tableData, nullptr);
    Table* table = tableRoot->GetComponent<Table>();
    ASSERT_NE(table, nullptr);
    table->SetLevel(level.id);
    ASSERT_TRUE(level.cueBillardData);
    placeBall(app.scene(), *level.cueBillardData);
    for (const auto& group : level.goalGroupDatas)
        for (const auto& b : group.initDatas) placeBall(app.scene(), b);
    for (const auto& group : level.obstacleGroupDatas)
        for (const auto& b : group.initDatas) placeBall(app.scene(), b);

    app.RunFrames(5);
    const PictureFolder pictures("level");
    const std::string path = pictures.Path("level_1.png");
    ASSERT_TRUE(app.SaveScreenshot(path));
    Picture pic;
    ASSERT_TRUE(pic.Load(path));

    glm::ivec3 cue = pic.at(cam->WorldToScreenPoint(level.cueBillardData->Position()));
    EXPECT_GE(std::min({cue.r, cue.g, cue.b}), 235) << Show(cue);
    ASSERT_FALSE(table->pockets.empty());
    const glm::vec3 holeAt = table->pockets[0]->transform().position();
    glm::ivec3 hole = pic.at(cam->WorldToScreenPoint(holeAt));
    EXPECT_LE(std::max({hole.r, hole.g, hole.b}), 20) << Show(hole);
    // Without multisampling the hole's outline is still smoothed: near it (where only the hole
    // and its lighter rim lie), pixels between the two colours ring it.
    const float reach = table->pockets[0]->Reach() > 0.0f ? table->pockets[0]->Reach() * 0.83f : 0.058f;
    const glm::vec3 at = cam->WorldToScreenPoint(holeAt);
    const float holePx = cam->WorldToScreenPoint(holeAt + glm::vec3(reach, 0, 0)).x - at.x;
    const float dark = table->colors.pocket.g * 255.0f, rim = dark + 0.09f * 255.0f;
    int between = 0;
    for (int y = int(at.y - holePx * 1.2f); y <= int(at.y + holePx * 1.2f); ++y)
        for (int x = int(at.x - holePx * 1.2f); x <= int(at.x + holePx * 1.2f); ++x) {
            const float d = std::hypot(float(x) + 0.5f - at.x, float(y) + 0.5f - at.y);
            if (d < holePx * 0.9f || d > holePx * 1.1f || x < 0 || y < 0 || x >= pic.w || y >= pic.h)
                continue;
            const int g = pic.at(x, y).g;
            between += g > dark + 4.0f && g < rim - 4.0f;
        }
    EXPECT_GT(between, int(holePx)) << "outline pixels between the hole and its rim, hole " << holePx
                                    << " px";
    // The cloth between the cue ball and the table's centre line, away from every ball: its hue
    // is the table's cloth colour, lit a little brighter or darker by the falloff.
    glm::vec3 clothPoint{0.3f, 0, -0.75f};
    glm::ivec3 cloth = pic.at(cam->WorldToScreenPoint(clothPoint));
    glm::vec3 want = glm::vec3(table->colors.cloth) * 255.0f;
    glm::vec3 got = glm::vec3(cloth);
    float k = got.g / want.g;
    EXPECT_GT(k, 0.75f) << Show(cloth);
    EXPECT_LT(k, 1.2f) << Show(cloth);
    EXPECT_NEAR(got.r, want.r * k, 10.0f) << Show(cloth);
    EXPECT_NEAR(got.b, want.b * k, 10.0f) << Show(cloth);
    Presentation::Uninstall(app);
}

#include "tests/fixtures/DemoScene.h"

TEST(LevelPicture, FullInterfaceOverTheTable) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    AppConfig cfg;
    cfg.width = 405;
    cfg.height = 720;
    Application app(cfg);
    ASSERT_TRUE(app.Open());
    Presentation::Install(app);
    ASSERT_TRUE(DemoScene::Build(app.scene()));
    app.RunFrames(3);
    const PictureFolder pictures("level");
    const std::string path = pictures.Path("demo_scene.png");
    ASSERT_TRUE(app.SaveScreenshot(path));
    Picture pic;
    ASSERT_TRUE(pic.Load(path));
    // The dialog's white card sits right of centre and below it: canvas (660, 760) → pixels.
    glm::ivec3 card = pic.at({660 * 0.375f, 640 * 0.375f, 0});
    EXPECT_GE(std::min({card.r, card.g, card.b}), 225) << Show(card);
    Presentation::Uninstall(app);
}

// The table effects drawn in a window (Xvfb in the test run), read back from screenshots: a
// target level with its ball marker and pocket marker, the start of a sequential level, each
// celebration and the in-row run playing, the pocketing burst with the lost-cue badge, and the
// buff icon waiting, collected and flying into the cue counter. Each picture goes to the temp
// folder for a look. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameMain.h"
#include "game/level/GameManager.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/ApplicationModel.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/ui/InGame.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/BuffEffect.h"
#include "game/ui/effects/EffectManager.h"
#include "game/ui/effects/EffectPlayer.h"
#include "game/ui/effects/EffectTemplate.h"
#include "tests/fixtures/HeadlessGame.h"
#include "tests/fixtures/PictureFolder.h"

namespace {

// The target ball marker's ring, in ball radii from the ball's centre.
constexpr float kRing = 84.0f / 256.0f * 5.2f;

// One packaged level in a 405x720 window, up to the player's turn.
class EffectsWindow : public ::testing::Test {
protected:
    void Begin(int levelId) {
        FreshProgress();
        AppConfig cfg;
        cfg.width = 405;
        cfg.height = 720;
        app = std::make_unique<Application>(cfg);
        ASSERT_TRUE(OpenLevel(*app, levelId, 120));
        game = GameManager::Instance();
        app->RunFrames(30);
        effects = EffectManager::Instance();
    }

    // Window frames take real time: runs frames until `seconds` of game time have passed.
    void Wait(double seconds) {
        const double until = Time::time() + seconds;
        app->RunUntil([until] { return Time::time() >= until; }, 2000);
    }
    // Takes the screenshot `name`, kept for reading back.
    void Shot(const std::string& name) {
        const std::string path = pictures.Path(name + ".png");
        ASSERT_TRUE(app->SaveScreenshot(path));
        ASSERT_TRUE(PngWriter::Read(path, rgba, w, h));
    }
    glm::ivec3 At(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(h - 1 - y, 0, h - 1);
        size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // The share of the pixels between `inner` and `outer` world units from a table point that
    // pass `test`.
    template <typename Test>
    float Share(const glm::vec3& centre, float inner, float outer, Test test) const {
        Camera* cam = Camera::main();
        const glm::vec3 c = cam->WorldToScreenPoint(centre);
        const float scale =
            glm::length(glm::vec2(cam->WorldToScreenPoint(centre + glm::vec3(1.0f, 0.0f, 0.0f)) - c));
        const float r0 = inner * scale, r1 = outer * scale;
        int all = 0, pass = 0;
        for (int y = int(c.y - r1) - 1; y <= int(c.y + r1) + 1; ++y)
            for (int x = int(c.x - r1) - 1; x <= int(c.x + r1) + 1; ++x) {
                const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(c));
                if (d < r0 || d > r1) continue;
                ++all;
                if (test(At(x, y))) ++pass;
            }
        return all ? float(pass) / float(all) : 0.0f;
    }
    static bool Gold(glm::ivec3 c) { return c.r > 170 && c.g > 120 && c.b < 130 && c.r > c.b + 80; }

    std::unique_ptr<Application> app;
    const PictureFolder pictures{"effects"};
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    GameManager* game = nullptr;
    EffectManager* effects = nullptr;
};

std::vector<EffectPlayer*> Shown(Scene& scene, const std::string& name) {
    std::vector<EffectPlayer*> out;
    for (EffectPlayer* p : scene.FindObjectsOfType<EffectPlayer>())
        if (p->effName == name) out.push_back(p);
    return out;
}

}  // namespace

TEST_F(EffectsWindow, TargetLevelShowsTheBallMarkerAndThePocketMarker) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // A `Target` level whose shots go into one pocket.
    ASSERT_NO_FATAL_FAILURE(Begin(130));
    ASSERT_EQ(game->GoalType(), GoalType::Target);
    ASSERT_TRUE(effects->IsTargetPocketShown());
    std::vector<EffectPlayer*> targets = Shown(app->scene(), EffectManager::TargetBillard);
    ASSERT_FALSE(targets.empty());
    PocketTrigger* pocket = game->levelStep->TragetPocket();
    ASSERT_NE(pocket, nullptr);
    const float R = ZELQ::GamePhysics::R();
    // The ring round the ball (it breathes by a tenth) and the arc on the pocket's table side.
    const glm::vec3 ball = targets[0]->transform().position();
    ASSERT_NO_FATAL_FAILURE(Shot("target"));
    EXPECT_GT(Share(ball, 1.4f * R, 1.9f * R, Gold), 0.12f) << "ball ring";
    const glm::vec3 lip = pocket->position() - pocket->foward() * 0.073f;
    EXPECT_GT(Share(lip, 0.0f, 0.006f, Gold), 0.5f) << "pocket arc";
    EXPECT_LT(Share(ball, 0.0f, 0.6f * R, Gold), 0.1f) << "the red ball itself stays in view";
}

TEST_F(EffectsWindow, SequentialLevelStartMarksTheBallToPlay) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_NO_FATAL_FAILURE(Begin(61));
    ASSERT_EQ(game->GoalType(), GoalType::Sequentially);
    EXPECT_FALSE(effects->IsTargetPocketShown());
    std::vector<EffectPlayer*> targets = Shown(app->scene(), EffectManager::TargetBillard);
    ASSERT_EQ(targets.size(), 1u);
    const float R = ZELQ::GamePhysics::R();
    ASSERT_NO_FATAL_FAILURE(Shot("sequential"));
    EXPECT_GT(Share(targets[0]->transform().position(), 1.4f * R, 1.9f * R, Gold), 0.12f);
}

TEST_F(EffectsWindow, CelebrationsAndTheRunPlayOverTheTable) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_NO_FATAL_FAILURE(Begin(61));
    effects->pocketEffect.currentInRow = [] { return 4; };
    effects->PlayPocketMultiShot();
    effects->PlayPockeComboShot();
    effects->PlayPocketCushionShot();
    effects->PlayInRow();
    const glm::vec3 centre(0.0f, EffectTemplate::CelebrationHeight, EffectTemplate::CelebrationZ);
    // Each ribbon's own colour near its right end, level with its middle.
    struct Kind {
        const char* name;
        const char* picture;
        bool (*colour)(glm::ivec3);
    };
    const Kind kinds[] = {
        {PocketEffect::Multi, "multi",
         [](glm::ivec3 c) { return c.r > 200 && c.g > 70 && c.g < 170 && c.b < 80; }},
        {PocketEffect::Combo, "combo", [](glm::ivec3 c) { return c.b > c.g + 60 && c.r > c.g + 30; }},
        {PocketEffect::Cushion, "cushion", [](glm::ivec3 c) { return c.g > c.r + 60 && c.g > c.b + 40; }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(app->RunUntil([&] { return effects->pocketEffect.CurrentShow() == k.name; }, 600));
        Wait(0.4);
        ASSERT_NO_FATAL_FAILURE(Shot(k.picture));
        EXPECT_GT(Share(centre + glm::vec3(0.33f, 0.0f, 0.03f), 0.0f, 0.008f, k.colour), 0.5f);
    }
    ASSERT_TRUE(
        app->RunUntil([&] { return effects->pocketEffect.CurrentShow() == PocketEffect::InRow; }, 600));
    Wait(0.4);
    // The badge round the digit on the ribbon's left end is gold.
    const glm::vec3 badge = centre + glm::vec3((84.0f / 512.0f - 0.5f) * 0.8f, 0.0f, 0.03f);
    ASSERT_NO_FATAL_FAILURE(Shot("inrow"));
    EXPECT_GT(Share(badge, 0.08f, 0.095f, Gold), 0.4f);
}

TEST_F(EffectsWindow, BurstAndLostCueBadgeAtAPocket) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_NO_FATAL_FAILURE(Begin(61));
    Table* table = game->CurrentTable();
    ASSERT_FALSE(table->pockets.empty());
    PocketTrigger* corner = table->pockets[0];
    PocketTrigger* side = nullptr;
    for (PocketTrigger* p : table->pockets)
        if (std::fabs(p->position().z) < 0.2f) side = p;
    ASSERT_NE(side, nullptr);
    effects->PlayBillardPocketed(corner->position());
    effects->PlayWhitePocketedReduce(side->position());
    effects->PlayClickBillard(glm::vec3(0.0f, 0.0f, 0.0f), 4);
    Wait(0.2);
    ASSERT_NO_FATAL_FAILURE(Shot("pocketed"));
    EXPECT_EQ(Shown(app->scene(), EffectManager::WhitePocketedReduce).size(), 1u);
}

TEST_F(EffectsWindow, BuffWaitsIsCollectedAndFliesIntoTheCueCounter) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_NO_FATAL_FAILURE(Begin(61));
    // The left side pocket: clear of both bars.
    PocketTrigger* pocket = nullptr;
    for (PocketTrigger* p : game->CurrentTable()->pockets)
        if (std::fabs(p->position().z) < 0.2f && p->position().x < 0.0f) pocket = p;
    ASSERT_NE(pocket, nullptr);
    BuffEffect* buff = effects->buffEffect;
    ASSERT_NE(buff, nullptr);
    effects->ShowBuff(LevelStep::BuffExtraCue, pocket);
    Wait(0.3);
    // The icon's gold rim.
    ASSERT_NO_FATAL_FAILURE(Shot("buff_waiting"));
    EXPECT_GT(Share(pocket->position(), 0.048f, 0.054f, Gold), 0.3f);
    EXPECT_TRUE(buff->idleGo->activeSelf());

    ASSERT_TRUE(effects->IsBuffGet(pocket->Id()));
    Wait(0.3);
    ASSERT_NO_FATAL_FAILURE(Shot("buff_collected"));
    EXPECT_TRUE(buff->getGo->activeSelf());

    int32_t reported = 0;
    effects->BuffFly([&](int32_t id) { reported = id; });
    Wait(0.9);
    ASSERT_NO_FATAL_FAILURE(Shot("buff_flying"));
    ASSERT_TRUE(app->RunUntil([&] { return reported != 0; }, 120));
    EXPECT_EQ(reported, LevelStep::BuffExtraCue);
    // It lands on the cue counter of the display.
    auto* inGame = dynamic_cast<InGame*>(UIManager::Instance()->getUiBase(UIType::InGame));
    ASSERT_TRUE(inGame && inGame->cueRestText);
    RectTransform* counter = inGame->cueRestText->gameObject().GetComponent<RectTransform>();
    Canvas* canvas = counter->gameObject().GetComponentInParent<Canvas>()->rootCanvas();
    const glm::vec2 landed = canvas->WorldToCanvas(*Camera::main(), buff->transform().position());
    const Rect r = counter->canvasRect();
    EXPECT_TRUE(landed.x >= r.x && landed.x <= r.x + r.width && landed.y >= r.y && landed.y <= r.y + r.height)
        << landed.x << "," << landed.y << " outside " << r.x << "," << r.y << " " << r.width << "x"
        << r.height;
}

TEST_F(EffectsWindow, HandOverTheCueBallWhileItMayBeCarried) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_NO_FATAL_FAILURE(Begin(61));
    PropManager::Instance()->UseProp(LevelStep::PropHold);
    Wait(0.3);
    ASSERT_NO_FATAL_FAILURE(Shot("hand"));
    EXPECT_TRUE(effects->IsHandIdleShown());
    // Carried to an open spot: the holding hand over the ball, the legal ring round it.
    const glm::vec3 spot(0.15f, 0.0f, -0.3f);
    effects->HandHoldStart(spot);
    effects->HandHold(spot, true);
    Wait(0.2);
    ASSERT_NO_FATAL_FAILURE(Shot("hand_hold"));
    const float R = ZELQ::GamePhysics::R();
    EXPECT_GT(
        Share(spot, 1.45f * R, 1.65f * R, [](glm::ivec3 c) { return c.g > c.r + 60 && c.g > c.b + 30; }),
        0.3f);
    EXPECT_TRUE(effects->IsHandHoldShown());
}

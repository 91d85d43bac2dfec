// The table effects as the game builds them, driven by real attempts played headless: the target
// pocket marker follows the designated pocket and goes at the win; the target ball markers sit on
// the current targets; a pot plays the burst at its pocket and the burst goes back to its pool;
// the celebrations show their visuals one at a time with the run's digit; the tap mark takes the
// ball's tint; an unknown effect name is logged and yields nothing; the hand let go fades, hides
// and comes back whole for the next carry.
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardLook.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/ShotPlayer.h"
#include "game/physics/GamePhysics.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/ui/effects/EffectManager.h"
#include "game/ui/effects/EffectPictures.h"
#include "game/ui/effects/EffectPlayer.h"
#include "game/ui/effects/EffectTemplate.h"
#include "game/ui/effects/PocketEffect.h"
#include "tests/fixtures/HeadlessGame.h"
#include "tests/support/ShotAims.h"

namespace {

constexpr int kRightSide = 2;

// Ball 1 beside the right side pocket, ball 2 far up the table.
LevelData Level(GoalType type, int goalPocket) {
    LevelData level;
    level.id = 30;
    level.tableId = 1;
    level.cueNumber = 4;
    level.goalType = type;
    level.firstGoalPocketId = goalPocket;
    level.cueBillardData = Ball(0, {0.1f, 0.0f, -0.35f});
    BillardGroupData g;
    g.initDatas = {Ball(1, {0.42f, 0.0f, 0.0f})};
    if (type != GoalType::Target) g.initDatas.push_back(Ball(2, {-0.3f, 0.0f, 0.6f}));
    level.goalGroupDatas.push_back(g);
    return level;
}

class TableEffects : public ::testing::Test {
protected:
    void Begin(const LevelData& data) {
        level = data;
        std::string error;
        ASSERT_TRUE(player->Start(level, error)) << error;
        player->app().RunFrames(10);
    }
    GameManager& game() { return player->game(); }
    EffectManager& effects() { return *EffectManager::Instance(); }
    PocketTrigger* pocket(int id) { return game().CurrentTable()->GetPocketById(id); }

    // The effects of `name` on show.
    std::vector<EffectPlayer*> Shown(const std::string& name) {
        std::vector<EffectPlayer*> out;
        for (EffectPlayer* p : player->app().scene().FindObjectsOfType<EffectPlayer>())
            if (p->effName == name) out.push_back(p);
        return out;
    }
    ShotPlayer::Shot Pot(int target, int pocketId, float power) {
        return PotShot(NumberedBall(target)->transform().position(), pocket(pocketId)->position(), power);
    }

    LevelData level;
    std::unique_ptr<ShotPlayer> player = std::make_unique<ShotPlayer>();
};

float AngleOf(Transform* part) {
    auto* sr = part ? part->gameObject().GetComponent<SpriteRenderer>() : nullptr;
    return sr && sr->material ? sr->material->GetFloat("_Angle", -1.0f) : -1.0f;
}

}  // namespace

TEST_F(TableEffects, TargetPocketMarkerShowsTheDesignatedPocketAndGoesAtTheWin) {
    Begin(Level(GoalType::Target, kRightSide));
    Transform* marker = effects().TargetPocket();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(effects().IsTargetPocketShown());
    PocketTrigger* right = pocket(kRightSide);
    EXPECT_LT(glm::distance(marker->position(), right->position()), 1e-5f);
    EXPECT_GT(glm::dot(marker->forward(), right->foward()), 0.9999f);
    // Both pictures are cut to this pocket's range.
    Transform* fan = marker->GetChild(0);
    EXPECT_FLOAT_EQ(AngleOf(fan), right->angle());
    EXPECT_FLOAT_EQ(AngleOf(fan->GetChild(0)), right->angle());

    // One marker on the one target ball, on it.
    std::vector<EffectPlayer*> targets = Shown(EffectManager::TargetBillard);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_LT(glm::distance(targets[0]->transform().position(), glm::vec3(0.42f, 0.0f, 0.0f)), 1e-4f);

    ShotPlayer::ShotResult result;
    std::string error;
    ASSERT_TRUE(player->Play(Pot(1, kRightSide, 0.8f), result, error)) << error;
    player->app().RunFrames(60);
    ASSERT_TRUE(player->AttemptOver());
    ASSERT_TRUE(game().IsGoalComplete());
    EXPECT_FALSE(effects().IsTargetPocketShown());
    EXPECT_TRUE(Shown(EffectManager::TargetBillard).empty());
}

TEST_F(TableEffects, WithoutADesignatedPocketThereIsNoMarkerAndNormalGoalsShowNoTargets) {
    struct Case {
        GoalType type;
        size_t targetMarkers;
    };
    for (Case c : {Case{GoalType::Normal, 0u}, Case{GoalType::Sequentially, 1u}}) {
        SCOPED_TRACE(GoalTypeName(c.type));
        player = std::make_unique<ShotPlayer>();
        Begin(Level(c.type, -1));
        EXPECT_FALSE(effects().IsTargetPocketShown());
        EXPECT_EQ(Shown(EffectManager::TargetBillard).size(), c.targetMarkers);
    }
}

TEST_F(TableEffects, APotBurstsAtItsPocketAndTheBurstGoesBackToItsPool) {
    Begin(Level(GoalType::Normal, -1));
    // One burst is parked for good off the table.
    std::vector<EffectPlayer*> parked = Shown(EffectManager::BillardPocketed);
    ASSERT_EQ(parked.size(), 1u);
    EXPECT_EQ(parked[0]->transform().position(), glm::vec3(15.0f, 15.0f, 15.0f));

    // Every frame of the shot: where bursts other than the parked one are, and their sparks.
    struct Seen {
        glm::vec3 at;
        int sparks;
    };
    std::vector<Seen> seen;
    class Probe : public Component {
    public:
        std::function<void()> each;
        void LateUpdate() override { each(); }
    };
    auto* probe = player->app().scene().CreateObject("Probe")->AddComponent<Probe>();
    EffectPlayer* keep = parked[0];
    probe->each = [&] {
        for (EffectPlayer* p : Shown(EffectManager::BillardPocketed)) {
            if (p == keep) continue;
            int sparks = 0;
            for (ParticleBurst* b : p->gameObject().GetComponentsInChildren<ParticleBurst>())
                sparks += b->particleCount();
            seen.push_back({p->transform().position(), sparks});
        }
    };
    ShotPlayer::ShotResult result;
    std::string error;
    ASSERT_TRUE(player->Play(Pot(1, kRightSide, 0.8f), result, error)) << error;
    ASSERT_EQ(result.pocketed.size(), 1u);
    player->app().RunFrames(90);
    ASSERT_FALSE(seen.empty());
    const glm::vec3 at = pocket(kRightSide)->position();
    EXPECT_LT(glm::distance(seen.front().at, glm::vec3(at.x, 0.12f, at.z)), 1e-5f);
    EXPECT_GT(seen.front().sparks, 10);
    // Gone back after its 0.9 s.
    EXPECT_NEAR(float(seen.size()) / 60.0f, 0.9f, 0.05f);
    player->app().RunFrames(90);
    EXPECT_EQ(Shown(EffectManager::BillardPocketed).size(), 1u);
}

TEST_F(TableEffects, CelebrationVisualsShowOneAtATimeAndTheRunShowsItsDigit) {
    Begin(Level(GoalType::Normal, -1));
    PocketEffect& queue = effects().pocketEffect;
    int inRow = 12;
    queue.currentInRow = [&inRow] { return inRow; };
    effects().PlayPocketMultiShot();
    effects().PlayPockeComboShot();
    effects().PlayInRow();

    const char* names[] = {PocketEffect::Multi, PocketEffect::Combo, PocketEffect::Cushion,
                           PocketEffect::InRow};
    std::vector<std::pair<std::string, int>> shown;  // what came up, at which frame
    for (int frame = 0; frame < 300; ++frame) {
        player->app().Frame();
        std::vector<std::string> active;
        for (const char* n : names)
            if (queue.effectPlayerDic.at(n)->activeSelf()) active.push_back(n);
        ASSERT_LE(active.size(), 1u) << "frame " << frame;
        if (!active.empty() && (shown.empty() || shown.back().first != active[0]))
            shown.emplace_back(active[0], frame);
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, PocketEffect::Multi);
    EXPECT_EQ(shown[1].first, PocketEffect::Combo);
    EXPECT_EQ(shown[2].first, PocketEffect::InRow);
    // 1.1 s each at 60 frames a second, plus the frame that clears one before the next shows.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i].second - shown[i - 1].second, 68, 1);
    ASSERT_NE(queue.inRowSprite, nullptr);
    EXPECT_EQ(queue.inRowSprite->sprite, EffectPictures::Digit(9));
}

TEST_F(TableEffects, TapMarkTakesTheTintOfTheBallsColourPartner) {
    Begin(Level(GoalType::Normal, -1));
    EffectManager& e = effects();
    e.selectBillardColorLst.clear();
    for (int i = 0; i < 9; ++i) e.selectBillardColorLst.push_back(Color(float(i) / 8.0f, 0.5f, 0.25f, 1.0f));
    struct Case {
        int number;
        int index;
    };
    for (Case c : {Case{11, 3}, Case{20, 7}, Case{15, 7}, Case{8, 8}, Case{-2, 0}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(e.GetColorByBillardNumber(c.number), e.selectBillardColorLst[size_t(c.index)]);
    }
    e.PlayClickBillard(glm::vec3(0.2f, 0.0f, 0.1f), 11);
    std::vector<EffectPlayer*> marks = Shown(EffectManager::ClickBillard);
    ASSERT_EQ(marks.size(), 1u);
    for (SpriteRenderer* sr : marks[0]->gameObject().GetComponentsInChildren<SpriteRenderer>())
        EXPECT_EQ(glm::vec3(sr->color), glm::vec3(e.selectBillardColorLst[3]));
    player->app().RunFrames(40);
    EXPECT_TRUE(Shown(EffectManager::ClickBillard).empty());
}

// With the colour marks on, the tap mark carries the tapped ball's mark in white beside its
// tinted ring; off, no mark shows.
TEST_F(TableEffects, TapMarkCarriesTheBallsMarkWithTheColourMarksOn) {
    Begin(Level(GoalType::Normal, -1));
    EffectManager& e = effects();
    auto markOf = [](EffectPlayer* p) -> SpriteRenderer* {
        for (SpriteRenderer* sr : p->gameObject().GetComponentsInChildren<SpriteRenderer>(true))
            if (sr->gameObject().name() == "Mark") return sr;
        return nullptr;
    };
    struct Case {
        bool on;
        int number, mark;
    };
    for (const Case c : {Case{true, 11, 3}, Case{true, 8, 8}, Case{false, 5, 0}, Case{true, 0, 0}}) {
        SCOPED_TRACE(c.number);
        BillardLook::SetMarks(c.on);
        e.PlayClickBillard(glm::vec3(0.2f, 0.0f, 0.1f), c.number);
        std::vector<EffectPlayer*> shown = Shown(EffectManager::ClickBillard);
        ASSERT_FALSE(shown.empty());
        SpriteRenderer* mark = markOf(shown.back());
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->gameObject().activeInHierarchy(), c.mark > 0);
        if (c.mark > 0) {
            EXPECT_EQ(mark->sprite, BillardLook::MarkSprite(c.mark));
            EXPECT_EQ(glm::vec3(mark->color), glm::vec3(1.0f)) << "white, not the tint";
        }
        player->app().RunFrames(40);
    }
    BillardLook::SetMarks(false);
}

TEST_F(TableEffects, AnUnknownEffectNameIsLoggedAndYieldsNone) {
    Begin(Level(GoalType::Normal, -1));
    Log::Capture log;
    EXPECT_EQ(effects().GetEffectPlayer("pocket_fireworks"), nullptr);
    EXPECT_EQ(effects().PlayAnimationAt("pocket_fireworks", glm::vec3(0.0f)), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Get EffectPlayer but not have name pocket_fireworks"));
}

TEST_F(TableEffects, HandLetGoFadesAndHidesThenComesBackWhole) {
    Begin(Level(GoalType::Normal, -1));
    EffectManager& e = effects();
    const glm::vec3 spot(0.1f, 0.0f, -0.2f);
    e.HandHoldStart(spot);
    e.HandHold(spot, false);
    EXPECT_TRUE(e.IsHandHoldShown());
    EXPECT_TRUE(e.IsHandIllegalShown());
    bool done = false;
    e.HandHoldEnd([&done] { done = true; });
    player->app().RunFrames(30);
    SpriteRenderer* picture =
        e.handTrans->GetChild(0)->GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(picture->color.a, 0.9f) << "it fades while it lingers";
    EXPECT_FALSE(done);
    player->app().RunFrames(40);
    EXPECT_TRUE(done);
    EXPECT_FALSE(e.handTrans->gameObject().activeSelf());
    // The next carry shows the hand whole again, held at the start of its clip.
    e.HandHoldStart(spot);
    player->app().RunFrames(5);
    EXPECT_TRUE(e.IsHandHoldShown());
    EXPECT_FLOAT_EQ(picture->color.a, 1.0f);
}

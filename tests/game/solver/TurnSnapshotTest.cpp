#include <gtest/gtest.h>

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelStep.h"
#include "game/level/ShotPlayer.h"
#include "game/level/ShotSearch.h"
#include "game/level/TurnSnapshot.h"
#include "game/physics/BillardPhysics.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/GameDataEncryption.h"

namespace {

LevelData Shipped(int id) {
    LevelData d;
    auto bytes = Resources::LoadBytes("Level/level_" + std::to_string(id));
    EXPECT_TRUE(bytes && JsonRecord::ParseText(Data::GameDataEncryption::DecryptText(*bytes), d)) << id;
    return d;
}

void Add(std::string& out, const glm::vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, " %a %a %a", v.x, v.y, v.z);
    out += buf;
}

// Every bit a shot leaves behind: each ball's pose, motion state and body, the clocks, the rules'
// counts, what the shot reported frame by frame, and what the next turn is offered.
std::string Trace(ShotPlayer& player, ShotPlayer::ShotResult shot, const ShotSearch::Outcome& o) {
    shot.wallMs = 0.0;  // the one real-time figure
    std::string out = player.Report({shot}).dump();
    for (const auto& c : shot.contacts) {
        out += " contact " + std::to_string(c.ball) + "/" + std::to_string(c.other);
        Add(out, glm::vec3(c.at, 0.0f));
    }
    for (const ZELQ::Billard* b : ZELQ::BillardController::Instance()->GetAllBillards()) {
        out += "\nball " + std::to_string(b->Number()) + " hits " + std::to_string(b->GetHitLst().size());
        Add(out, b->transform().localPosition());
        const glm::quat q = b->transform().localRotation();
        Add(out, glm::vec3(q.x, q.y, q.z));
        Add(out, glm::vec3(q.w));
        if (const ZELQ::BillardStatus* s = b->physics()->status()) {
            out += " state " + std::to_string(static_cast<int>(s->state()));
            for (const glm::vec3& v : {s->position(), s->angular(), s->velocity(), s->angularVelocity(),
                                       s->startPos(), s->startVel(), s->startAngularVel()})
                Add(out, v);
            Add(out, glm::vec3(s->t()));
        }
        const Rigidbody* r = b->physics()->rigid();
        Add(out, r->velocity());
        Add(out, r->angularVelocity());
        out += r->IsSleeping() ? " asleep" : " awake";
    }
    const LevelStep& rules = *player.game().levelStep;
    char clocks[320];
    std::snprintf(clocks, sizeof clocks,
                  "\nframe %lld time %a steps %ld next %a tags %u buff %d/%d pocket %d fix %a",
                  static_cast<long long>(Time::frameCount()), Time::time(), player.app().fixedStepCount(),
                  o.nextShot, o.tags, rules.CurrentBuffId(), rules.BuffCount(), rules.TargetPocketId(),
                  ZELQ::BillardController::Instance()->LastFirstHitCorrection());
    Add(out, rules.CueTarget());
    return out + clocks;
}

// A heading, or with `ball` set, aimed at that ball where it lies (the guide line then predicts
// the contact and the first-contact fix runs).
struct Aim {
    float aim = 0.0f;
    float power = 0.5f;
    glm::vec2 point{0.0f};
    int ball = -1;
};

std::string PlayTraced(ShotPlayer& player, const Aim& c) {
    ShotPlayer::Shot s;
    s.aim = c.aim;
    s.power = c.power;
    s.point = c.point;
    for (const ZELQ::Billard* b : ZELQ::BillardController::Instance()->GetAllBillards())
        if (b->Number() == c.ball) {
            const glm::vec3 p = b->transform().position();
            s.aimAt = glm::vec2(p.x, p.z);
        }
    ShotPlayer::ShotResult r;
    std::string error;
    EXPECT_TRUE(player.Play(s, r, error)) << error;
    ShotSearch::Outcome o;
    ShotSearch::Conclude(player, o);
    return Trace(player, r, o);
}

bool Start(ShotPlayer& player, const LevelData& data, const Aim& opening) {
    std::string error;
    if (!player.Start(data, error)) return false;
    // A player who failed the level before is offered buffs: the rules draw from their random
    // source after every shot.
    ApplicationModel::LevelFailCount = 6;
    PlayTraced(player, opening);
    return player.WaitForTurn();
}

}  // namespace

// A turn put back after another shot (a miss, a hard shot through the pack, the last cue ending
// the attempt) plays the next shot bit for bit as a fresh attempt that reaches the same turn.
TEST(TurnSnapshot, ARestoredTurnPlaysAShotAsTheTurnItself) {
    struct Case {
        int level;
        int cues;
        Aim opening, other, shot;
    };
    const std::vector<Case> cases = {
        {2, 5, {10.0f, 0.6f}, {200.0f, 1.0f, {0.3f, -0.4f}}, {30.0f, 0.7f, {0.0f, 0.2f}}},
        {61, 5, {0.0f, 0.8f}, {95.0f, 0.95f}, {300.0f, 0.5f, {-0.2f, 0.0f}}},
        // The other shot spends the last cue: the attempt is over before it is put back.
        {130, 2, {45.0f, 0.9f}, {180.0f, 0.4f}, {270.0f, 0.9f}},
        {72, 5, {-20.0f, 1.0f, {0.0f, 0.5f}}, {5.0f, 0.3f}, {150.0f, 0.8f, {0.4f, 0.0f}}},
        // Straight at balls: the first-contact fix, pots and balls put back.
        {40, 5, {0.0f, 0.9f, {}, 1}, {0.0f, 1.0f, {0.0f, -0.6f}, 2}, {0.0f, 0.7f, {}, 1}},
        {150, 5, {0.0f, 0.8f, {}, 2}, {0.0f, 0.6f, {}, 1}, {0.0f, 1.0f, {0.2f, 0.3f}, 3}},
    };
    for (const Case& c : cases) {
        LevelData data = Shipped(c.level);
        data.cueNumber = c.cues;
        std::string fresh;
        {
            ShotPlayer player;
            ASSERT_TRUE(Start(player, data, c.opening)) << c.level;
            fresh = PlayTraced(player, c.shot);
        }
        ShotPlayer player;
        ASSERT_TRUE(Start(player, data, c.opening)) << c.level;
        TurnSnapshot turn;
        std::string error;
        ASSERT_TRUE(turn.Capture(player.app(), error)) << error;
        PlayTraced(player, c.other);
        if (c.cues == 2) EXPECT_TRUE(player.AttemptOver()) << c.level;
        ASSERT_TRUE(turn.Restore(error)) << error;
        EXPECT_EQ(PlayTraced(player, c.shot), fresh) << "level " << c.level;
        // Put back once more, the same shot again.
        ASSERT_TRUE(turn.Restore(error)) << error;
        EXPECT_EQ(PlayTraced(player, c.shot), fresh) << "level " << c.level << ", second restore";
    }
}

TEST(TurnSnapshot, OnlyARunningAttemptIsCaptured) {
    AppConfig config;
    config.headless = true;
    Application app(config);
    TurnSnapshot turn;
    std::string error;
    EXPECT_FALSE(turn.Capture(app, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(turn.Restore(error));
}

/*
 * Builds a level with one goal group and plays one shot on it, sampling the balls after each
 * frame. The layout goes into a ShotPlayer, the cue is aimed, the shot starts, and frames run
 * until the turn returns, the attempt ends or the frame limit is reached. The balls and their
 * tracks share one index, with the cue ball at 0, so both lists must keep the same order.
 */
#include "tests/integration/feel/FeelProbe.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/cue/CueController.h"
#include "game/level/GameManager.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/BillardState.h"

namespace feel {

namespace {

BillardInitData Ball(int number, glm::vec2 at, glm::vec2 facing = {0, 1}) {
    BillardInitData b;
    b.number = number;
    b.positionArray = {at.x, 0.0f, at.y};
    b.targetArray = {facing.x, 0.0f, facing.y};
    return b;
}

}  // namespace

LevelData Layout(glm::vec2 cue, const std::vector<glm::vec2>& goals, int tableId) {
    LevelData d;
    d.id = 1;
    d.tableId = tableId;
    d.tableSkin = 1;
    d.cueNumber = 9;
    d.goalType = GoalType::Normal;
    d.firstGoalPocketId = -1;
    d.cueBillardData = Ball(0, cue);
    BillardGroupData group;
    int number = 1;
    // Goal balls are numbered from 1 in the order given, since 0 is the cue ball: two goals become
    // balls 1 and 2.
    for (glm::vec2 g : goals) group.initDatas.push_back(Ball(number++, g));
    d.goalGroupDatas.push_back(group);
    return d;
}

Played Play(const LevelData& layout, float aim, float power, glm::vec2 point, int skin) {
    Played out;
    ShotPlayer player;
    if (!player.Start(layout, out.error, skin)) return out;
    if (!player.WaitForTurn()) {
        out.error = "no turn";
        return out;
    }
    Application& app = player.app();
    GameManager& g = player.game();
    CueController* cue = CueController::Instance();
    auto* bc = ZELQ::BillardController::Instance();
    cue->SetYaw(aim);
    cue->OnCuePointChange(glm::vec3(point, 0.0f));
    std::vector<ZELQ::Billard*> balls{bc->GetWhitBillard()};
    for (ZELQ::Billard* b : bc->GetAllBillards())
        if (b != balls[0]) balls.push_back(b);
    std::vector<glm::vec3> starts;
    for (ZELQ::Billard* b : balls) {
        BallTrack t;
        t.number = b->Number();
        t.positions.push_back(b->transform().position());
        t.velocities.push_back(b->physics()->velocity());
        t.spins.push_back(b->physics()->angularVelocity());
        t.states.push_back(b->physics()->state());
        starts.push_back(b->transform().position());
        out.balls.push_back(t);
    }
    // Read before the shot starts, so that a higher count later tells the returned turn from the
    // one this shot is played in.
    const int32_t judged = g.JudgedShots();
    g.StepStart(power);
    bool struck = false;
    float time = 0.0f;
    const float frame = 1.0f / 60.0f;
    for (long f = 0; f < ShotPlayer::maxShotFrames; ++f) {
        app.Frame();
        time += frame;
        for (size_t i = 0; i < balls.size(); ++i) {
            ZELQ::BillardPhysics* p = balls[i]->physics();
            BallTrack& t = out.balls[i];
            const glm::vec3 at = balls[i]->transform().position();
            if (p->state() == ZELQ::BillardState::pocketed) {
                t.pocketed = true;
                // A pocketed ball adds no more samples, so its track ends at its last frame on the
                // table and can be shorter than the others.
                continue;
            }
            t.path += glm::length(at - t.positions.back());
            t.positions.push_back(at);
            t.velocities.push_back(p->velocity());
            t.spins.push_back(p->angularVelocity());
            t.states.push_back(p->state());
            // Either limit is enough: a ball turning on the spot at 0.6 rad/s still counts as
            // moving.
            const bool moving =
                glm::length(p->velocity()) >= kStillSpeed || glm::length(p->angularVelocity()) >= kStillSpin;
            if (moving) t.lastMoving = time;
            if (i == 0 && !struck && glm::length(p->velocity()) > 0.0f) {
                struck = true;
                out.strikeVelocity = p->velocity();
                out.strikeSpin = p->angularVelocity();
            }
            if (i > 0 && !out.contact && glm::length(at - starts[i]) > 1e-6f) {
                out.contact = true;
                out.cueAtContact = balls[0]->transform().position();
                // The cue ball is sampled first in each frame, so while it is on the table its
                // newest entry belongs to this frame: index 30 after 30 frames, as index 0 holds
                // the state before the shot.
                out.contactFrame = out.balls[0].positions.size() - 1;
            }
        }
        if (g.JudgedShots() > judged && g.IsPlayerTime() && cue->CanRotate()) {
            out.turnBack = time;
            break;
        }
        // An attempt that ends without another turn leaves turnBack at -1.
        if (g.JudgedShots() > judged && player.AttemptOver()) break;
    }
    for (const BallTrack& t : out.balls) out.allStill = std::max(out.allStill, t.lastMoving);
    out.ok = struck;
    if (!struck) out.error = "the cue ball was never struck";
    return out;
}

}  // namespace feel

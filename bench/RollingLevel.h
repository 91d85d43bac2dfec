// A level kept rolling for the benchmarks that measure a level in play: level 153 (eight balls)
// opened as the player sees it, and a full-power shot taken half a second into each of the
// player's turns, with three more cues whenever they run low, so the balls never settle for
// long. The props' lessons count as learnt.
#pragma once

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Resources.h"
#include "game/balls/BillardController.h"
#include "game/level/GameManager.h"
#include "tests/fixtures/HeadlessGame.h"

namespace RollingLevel {

constexpr int level = 153;

/// Opens the level in `app` (the build's assets from PP_ASSETS); false when it does not start.
inline bool Open(Application& app) {
    if (const char* root = std::getenv("PP_ASSETS")) Resources::SetRoot(root);
    Log::SetEnabled(std::getenv("PP_BENCH_LOG") != nullptr);
    FreshProgress();
    // The props' first-use lessons would pause the level after a shot.
    for (int32_t prop : {100, 101, 102}) ApplicationModel::FinishPropTutorial(prop);
    return OpenLevel(app, level);
}

/// Whether the balls roll in the frame about to run.
inline bool Rolling() {
    ZELQ::BillardController* balls = ZELQ::BillardController::Instance();
    return balls && balls->IsBillardsMoving();
}

/// Shoots again half a second into the player's turn, once the cue has come back to the ball;
/// a table that has not rolled for five seconds (a turn that never came back) starts again.
inline void KeepRolling() {
    static double turnSince = -1.0, rolledAt = 0.0;
    GameManager* game = GameManager::Instance();
    if (!game) return;
    const double now = Time::time();
    if (Rolling() || now < rolledAt) rolledAt = now;
    if (game->CueRest() <= 2) game->GameRevive();
    if (now - rolledAt > 5.0) {
        game->GameRestart();
        rolledAt = now;
    }
    if (!game->IsPlayerTime()) {
        turnSince = -1.0;
        return;
    }
    if (turnSince < 0.0 || now < turnSince) turnSince = now;  // also a new application's clock
    if (now - turnSince < 0.5) return;
    game->StepStart(1.0f);
    turnSince = -1.0;
}

}  // namespace RollingLevel

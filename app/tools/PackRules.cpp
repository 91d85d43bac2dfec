/*
 * Starts the level in a local ShotPlayer, then asks the current CueController about its aim line;
 * a failed start answers false.
 */
#include "app/tools/PackRules.h"

#include <string>

#include "game/cue/CueController.h"
#include "game/level/ShotPlayer.h"

namespace PackRules {

bool OpensWithAimLine(const LevelData& level) {
    ShotPlayer player;
    std::string error;
    if (!player.Start(level, error)) return false;
    const CueController* cue = CueController::Instance();
    return cue && cue->AimLineShown();
}

}  // namespace PackRules

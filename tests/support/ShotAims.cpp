/*
 * Aims are worked out on the table's plane from x and z alone, so a shot carries no height.
 */
#include "tests/support/ShotAims.h"

#include <glm/geometric.hpp>

#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/table/GhostBall.h"

ZELQ::Billard* NumberedBall(int number) {
    ZELQ::BillardController* balls = ZELQ::BillardController::Instance();
    if (!balls) return nullptr;
    for (ZELQ::Billard* b : balls->GetAllBillardLst())
        if (b->NormalType() != ZELQ::BillardNormalType::Cue && b->Number() == number) return b;
    return nullptr;
}

ShotPlayer::Shot PotShot(const glm::vec3& target, const glm::vec3& pocket, float power) {
    // Height is zeroed before normalising so the direction keeps unit length in the plane. Target
    // and pocket must differ in x or z; otherwise the zero length gives NaN.
    const glm::vec3 n = glm::normalize(glm::vec3(pocket.x - target.x, 0.0f, pocket.z - target.z));
    const glm::vec3 ghost = GhostBall(target, n);
    ShotPlayer::Shot shot;
    shot.aimAt = glm::vec2(ghost.x, ghost.z);
    shot.power = power;
    return shot;
}

ShotPlayer::Shot DryShot() {
    ShotPlayer::Shot shot;
    shot.aim = 180.0f;
    shot.power = 0.2f;
    return shot;
}

// Everything about the cue that a turn changes: the aim's drag and tap state, the carried cue
// ball, the guide line's prediction, the hit point and the cue skin's play figures. The cue
// controller keeps all of it in one of these, and the snapshot of play copies it whole, so a
// field added here is saved and put back with the rest. The cue's tunables, its scene links and
// its live tween stay on the controller.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "game/cue/CueSkinData.h"
#include "game/physics/BillardStatus.h"

namespace ZELQ {
class Billard;
}  // namespace ZELQ

struct CueTurnState {
    /// Number of the ball whose colour the struck-ball line shows; -1 none.
    int32_t hitLineNumber = -1;
    /// Props 100 (carry the cue ball) and 101 (the long line) in use this turn.
    bool canHoldWhite = false;
    bool isLoneLine = false;
    /// The player may aim now (the cue has slid in and the turn is on).
    bool canRotate = false;
    /// A drag turning the cue, and the table point it last passed.
    bool isRotateDrag = false;
    glm::vec3 dragPos{0.0f};
    /// Drag gain near an aimed-at ball (1 with none) and that ball's direction from the cue ball.
    float angleRate = 1.0f;
    glm::vec3 targetNormal{0.0f};
    /// A tap's turn in progress: seconds spent, start and target headings (degrees), length.
    bool isTapChange = false;
    float tapSpend = 0.0f, tapStart = 0.0f, tapTraget = 0.0f, tapDuration = 0.0f;
    /// When and where the pointer went down (real seconds, table point).
    double downTime = 0.0;
    glm::vec3 downPos{0.0f};
    /// The last cast met a ball: the strike fixes its first contact at fixedFirstHitPos.
    bool needFixFirstHit = false;
    bool aimLineShown = false;
    glm::vec3 fixedFirstHitPos{0.0f};
    /// The guide line's test roll from the cue ball and its times and distances.
    std::optional<ZELQ::BillardStatus> fixedStatus;
    ZELQ::Billard* whiteBillard = nullptr;
    glm::vec3 startPosition{0.0f};
    float slideTime = 0.0f, slideDistance = 0.0f, wholeTime = 0.0f, wholeDistance = 0.0f;
    /// The cue ball carried by the finger, and seconds since it was picked up.
    bool isWhiteDrag = false;
    float whiteDragSpend = 0.0f;
    /// Hit point on the cue ball, in the unit disc.
    glm::vec2 point{0.0f};
    /// Length factor of the guide lines (longer with prop 101).
    float prop101LineRate = 0.2f;
    /// The skin in use: its power and spin change the strike.
    CueSkinData cueSkinData;
    /// Where the carried ball is shown and whether it may be put down there.
    glm::vec3 aimWhite{0.0f};
    bool isLegal = false;
};

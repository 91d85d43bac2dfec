// The cue's part of a snapshot of play: every field a turn changes, its pose and its holder's,
// saved as the turn begins and put back in place of a fresh hand-over.
#include "engine/core/GameObject.h"
#include "game/balls/Billard.h"
#include "game/cue/CueController.h"
#include "game/cue/CueSkin.h"
#include "game/physics/BillardStatus.h"
#include "game/progress/ApplicationModel.h"

struct CueController::Turn : LevelCue::TurnState {
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool active = false;
    };
    Pose own, holder;
    int32_t hitLineNumber = -1;
    bool canHoldWhite = false, isLoneLine = false, canRotate = false, isRotateDrag = false;
    glm::vec3 dragPos{0.0f};
    float angleRate = 1.0f;
    glm::vec3 targetNormal{0.0f};
    bool isTapChange = false;
    float tapSpend = 0.0f, tapStart = 0.0f, tapTraget = 0.0f, tapDuration = 0.0f;
    double downTime = 0.0;
    glm::vec3 downPos{0.0f};
    bool needFixFirstHit = false, aimLineShown = false;
    glm::vec3 fixedFirstHitPos{0.0f};
    std::optional<ZELQ::BillardStatus> fixedStatus;
    ZELQ::Billard* whiteBillard = nullptr;
    glm::vec3 startPosition{0.0f};
    float slideTime = 0.0f, slideDistance = 0.0f, wholeTime = 0.0f, wholeDistance = 0.0f;
    bool isWhiteDrag = false;
    float whiteDragSpend = 0.0f;
    glm::vec2 point{0.0f};
    float prop101LineRate = 0.2f;
    CueSkinData cueSkinData;
    bool skinShown = false;
    glm::vec3 aimWhite{0.0f};
    bool isLegal = false;
};

namespace {
CueController::Turn::Pose PoseOf(const Transform& t) {
    return {t.localPosition(), t.localRotation(), t.localScale(), t.gameObject().activeSelf()};
}
void PutPose(Transform& t, const CueController::Turn::Pose& p) {
    t.RestoreLocalPose(p.position, p.rotation, p.scale);
    t.gameObject().SetActive(p.active);
}
}  // namespace

std::shared_ptr<const LevelCue::TurnState> CueController::SaveTurn() const {
    auto s = std::make_shared<Turn>();
    s->own = PoseOf(transform());
    if (cueSkinParent) s->holder = PoseOf(*cueSkinParent);
    s->hitLineNumber = hitLineNumber;
    s->canHoldWhite = canHoldWhite, s->isLoneLine = isLoneLine, s->canRotate = canRotate;
    s->isRotateDrag = isRotateDrag, s->dragPos = dragPos, s->angleRate = angleRate;
    s->targetNormal = targetNormal, s->isTapChange = isTapChange;
    s->tapSpend = tapSpend, s->tapStart = tapStart, s->tapTraget = tapTraget, s->tapDuration = tapDuration;
    s->downTime = downTime, s->downPos = downPos;
    s->needFixFirstHit = needFixFirstHit, s->aimLineShown = aimLineShown;
    s->fixedFirstHitPos = fixedFirstHitPos;
    if (fixedStatus) s->fixedStatus = *fixedStatus;
    s->whiteBillard = whiteBillard, s->startPosition = startPosition;
    s->slideTime = slideTime, s->slideDistance = slideDistance;
    s->wholeTime = wholeTime, s->wholeDistance = wholeDistance;
    s->isWhiteDrag = isWhiteDrag, s->whiteDragSpend = whiteDragSpend;
    s->point = point, s->prop101LineRate = prop101LineRate, s->cueSkinData = cueSkinData;
    s->skinShown = cueSkin != nullptr;
    s->aimWhite = aimWhite, s->isLegal = isLegal;
    return s;
}

void CueController::RestoreTurn(const TurnState& state) {
    const auto* s = dynamic_cast<const Turn*>(&state);
    if (!s) return;
    holderTween.Kill();
    hitLineNumber = s->hitLineNumber;
    canHoldWhite = s->canHoldWhite, isLoneLine = s->isLoneLine, canRotate = s->canRotate;
    isRotateDrag = s->isRotateDrag, dragPos = s->dragPos, angleRate = s->angleRate;
    targetNormal = s->targetNormal, isTapChange = s->isTapChange;
    tapSpend = s->tapSpend, tapStart = s->tapStart, tapTraget = s->tapTraget, tapDuration = s->tapDuration;
    downTime = s->downTime, downPos = s->downPos;
    needFixFirstHit = s->needFixFirstHit, aimLineShown = s->aimLineShown;
    fixedFirstHitPos = s->fixedFirstHitPos;
    fixedStatus = s->fixedStatus ? std::make_unique<ZELQ::BillardStatus>(*s->fixedStatus) : nullptr;
    whiteBillard = s->whiteBillard, startPosition = s->startPosition;
    slideTime = s->slideTime, slideDistance = s->slideDistance;
    wholeTime = s->wholeTime, wholeDistance = s->wholeDistance;
    isWhiteDrag = s->isWhiteDrag, whiteDragSpend = s->whiteDragSpend;
    point = s->point, prop101LineRate = s->prop101LineRate, cueSkinData = s->cueSkinData;
    aimWhite = s->aimWhite, isLegal = s->isLegal;
    // The skin is only the look: shown again as the hand-over left it.
    if (s->skinShown && !cueSkin) InitCueSkin(ApplicationModel::CurrentCueSkinId);
    if (!s->skinShown && cueSkin) RecycleCueSkin();
    if (cueSkin) cueSkin->Init();
    cueSkinData = s->cueSkinData;
    if (cueSkinParent) PutPose(*cueSkinParent, s->holder);
    PutPose(transform(), s->own);
}

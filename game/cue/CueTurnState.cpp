// The cue's part of a snapshot of play: its turn state whole, its pose and its holder's, saved as
// the turn begins and put back in place of a fresh hand-over.
#include "game/cue/CueTurnState.h"

#include "engine/core/GameObject.h"
#include "game/cue/CueController.h"
#include "game/cue/CueSkin.h"
#include "game/progress/ApplicationModel.h"

struct CueController::Turn : LevelCue::TurnState {
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool active = false;
    };
    Pose own, holder;
    CueTurnState state;
    bool skinShown = false;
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
    s->state = state;
    s->skinShown = cueSkin != nullptr;
    return s;
}

void CueController::RestoreTurn(const TurnState& saved) {
    const auto* s = dynamic_cast<const Turn*>(&saved);
    if (!s) return;
    holderTween.Kill();
    state = s->state;
    // The skin is only the look: shown again as the hand-over left it. Showing it reads the skin's
    // figures afresh, so the saved ones are put back after.
    if (s->skinShown && !cueSkin) InitCueSkin(ApplicationModel::CurrentCueSkinId);
    if (!s->skinShown && cueSkin) RecycleCueSkin();
    if (cueSkin) cueSkin->Init();
    state.cueSkinData = s->state.cueSkinData;
    if (cueSkinParent) PutPose(*cueSkinParent, s->holder);
    PutPose(transform(), s->own);
}

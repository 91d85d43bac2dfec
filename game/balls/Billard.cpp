/*
 * Records what a ball touches during a shot and answers questions about how it was hit.
 * OnCollisionEnter fills the record, and the combo and cushion queries compare it with the cue
 * ball's own, reached through BillardController. Their answers hold only until ResetHits clears
 * either ball. Calls for physics and skin pass to components that are looked up on demand and may
 * be absent.
 */
#include "game/balls/Billard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardShadow.h"
#include "game/balls/BillardSkin.h"
#include "game/physics/BillardPhysics.h"

namespace ZELQ {

void Billard::Awake() { ensureInitialized(); }

void Billard::ensureInitialized() {
    if (!ballPhysics) ballPhysics = GetComponent<BillardPhysics>();
    if (!ballSkin) ballSkin = gameObject().GetComponentInChildren<BillardSkin>(true);
    // A failed Initialize leaves the flag false, so the next Init tries again; after a success it
    // is not repeated.
    if (isInitialized || !ballPhysics) return;
    isInitialized = ballPhysics->Initialize();
}

void Billard::Init(int ballNumber, BillardNormalType role) {
    // Must come first: if Init runs before Awake, the skin and physics pointers used below would
    // still be null.
    ensureInitialized();
    number = ballNumber;
    normalType = role;
    if (ballSkin) ballSkin->SetMat(ballNumber);
    ChangeKinematic(false);
    ChangeColliderEnable(true);
}

void Billard::InitPosition(const glm::vec3& position, bool ranRoatation) {
    if (ballPhysics)
        ballPhysics->InitPosition(position, ranRoatation);
    else
        transform().SetPosition(position);
}

void Billard::ChangeKinematic(bool isKinematic) {
    if (ballPhysics) ballPhysics->ChangeKinematic(isKinematic);
}

void Billard::ChangeColliderEnable(bool isEnable) {
    if (ballPhysics) ballPhysics->ChangeColliderEnable(isEnable);
}

void Billard::SetShadow(BillardShadow* billardShadow) {
    // Call ReturnShadow before lending another: a shadow still held here is destroyed, not handed
    // back.
    if (shadowLent) {
        Log::Error("{} billard set billard but already has shadow!!", number);
        gameObject().scene().Destroy(&shadowLent->gameObject());
    }
    shadowLent = billardShadow;
    if (shadowLent) shadowLent->Show(&transform());
}

BillardShadow* Billard::ReturnShadow() {
    BillardShadow* lent = shadowLent;
    shadowLent = nullptr;
    return lent;
}

void Billard::ResetHits() {
    hitLst.clear();
    lastHit = nullptr;
    firstHitBillard = nullptr;
}

BillardState Billard::PhysicsState() const {
    return ballPhysics ? ballPhysics->state() : BillardState::stationary;
}

void Billard::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    hitLst.push_back(other);
    lastHit = other;
    // Set only while null, so later balls do not replace it and cushions do not count.
    if (!firstHitBillard)
        if (Billard* ball = hitAsBillard(other)) firstHitBillard = ball;
}

Billard* Billard::hitAsBillard(GameObject* object) const {
    return object ? object->GetComponent<Billard>() : nullptr;
}

Billard* Billard::cueBillard() const {
    BillardController* controller = BillardController::Instance();
    return controller ? controller->GetWhitBillard() : nullptr;
}

bool Billard::IsComboShot() const {
    Billard* cue = cueBillard();
    if (!cue) return false;
    return cue->firstHitBillard != this && lastHit != &cue->gameObject();
}

bool Billard::IsCueBillardCushionShot() const {
    Billard* cue = cueBillard();
    if (!cue || cue->firstHitBillard != this) return false;
    const auto& hits = cue->hitLst;
    // Searches backwards for the cue ball's latest contact with this ball, then looks at the
    // contact just before it. With hits {cushion, this ball}, i is 1 and hits[0] is no ball, so
    // the answer is true; with {this ball} alone, i is 0 and nothing came before, so it is false.
    for (size_t i = hits.size(); i-- > 0;) {
        if (hits[i] != &gameObject()) continue;
        if (i == 0 || hitAsBillard(hits[i - 1])) return false;
        Log::Info("CushionShot {} name {}", i - 1, hits[i - 1]->name());
        return true;
    }
    return false;
}

Billard* Billard::GetLastHitedCueBillard() const {
    Billard* ball = nullptr;
    if (Billard* last = hitAsBillard(lastHit))
        ball = last;
    else if (hitLst.size() >= 2)
        ball = hitAsBillard(hitLst[1]);
    // Number 0 marks the cue ball. If the latest contact is some other ball the answer is null,
    // and the second contact is not tried.
    return ball && ball->number == 0 ? ball : nullptr;
}

bool Billard::IsLastCueBillardHit() const { return GetLastHitedCueBillard() != nullptr; }

}  // namespace ZELQ

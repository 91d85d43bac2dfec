// A ball on the table: its number, its role, its look and shadow, and the record of what it
// touched during the current shot, from which the rules classify pocketings (combo shot, cushion
// shot). Balls are pooled (BillardPoolSO) and owned by the BillardController while lent out; the
// ball's physics live in its BillardPhysics component on the same object.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "game/balls/BillardNormalType.h"
#include "game/physics/BillardState.h"

namespace ZELQ {

class BillardPhysics;
class BillardShadow;
class BillardSkin;

class Billard : public Component {
public:
    void Awake() override;

    /// Initialises the physics once, sets number and role, gives the skin the look of `number`,
    /// makes the body dynamic and enables the collider.
    void Init(int number, BillardNormalType normalType);
    /// Places the ball at rest at `position` (world units), turned at random when `ranRoatation`.
    void InitPosition(const glm::vec3& position, bool ranRoatation);
    void ChangeKinematic(bool isKinematic);
    void ChangeColliderEnable(bool isEnable);

    /// Lends `billardShadow` to the ball and shows it under the ball.
    void SetShadow(BillardShadow* billardShadow);
    /// Takes the shadow back: answers it (null if the ball had none) and clears the field.
    BillardShadow* ReturnShadow();
    BillardShadow* shadow() const { return shadowLent; }

    /// Forgets every contact of the last shot.
    void Recycle() { ResetHits(); }
    void ResetHits();
    /// Every object this ball touched since the last reset, in contact order, repeats included.
    const std::vector<GameObject*>& GetHitLst() const { return hitLst; }
    GameObject* GetLastHit() const { return lastHit; }
    /// The first ball this ball touched since the last reset, or null.
    Billard* GetFirstHitBillard() const { return firstHitBillard; }

    /// This ball was pocketed off another ball: the cue ball's first ball contact was some other
    /// ball and this ball's latest contact is not the cue ball.
    bool IsComboShot() const;
    /// The cue ball came off a cushion (or any object but a ball) straight into this ball, and
    /// this ball was the cue ball's first ball contact.
    bool IsCueBillardCushionShot() const;
    /// Whether the latest contact (or else the second one) was the cue ball.
    bool IsLastCueBillardHit() const;
    Billard* GetLastHitedCueBillard() const;

    int Number() const { return number; }
    BillardNormalType NormalType() const { return normalType; }
    BillardPhysics* physics() const { return ballPhysics; }
    BillardSkin* skin() const { return ballSkin; }
    /// The physics phase; `stationary` when the ball has no physics component.
    BillardState PhysicsState() const;
    bool IsInitialized() const { return isInitialized; }

    void OnCollisionEnter(const Collision& collision) override;

    /// The ball's role and its contacts of the shot, for a snapshot of play.
    struct Saved {
        int number = 0;
        BillardNormalType normalType = BillardNormalType::Cue;
        std::vector<GameObject*> hitLst;
        GameObject* lastHit = nullptr;
        Billard* firstHitBillard = nullptr;
        BillardShadow* shadowLent = nullptr;
    };
    Saved Save() const { return {number, normalType, hitLst, lastHit, firstHitBillard, shadowLent}; }
    void Restore(const Saved& s) {
        number = s.number;
        normalType = s.normalType;
        hitLst = s.hitLst;
        lastHit = s.lastHit;
        firstHitBillard = s.firstHitBillard;
        shadowLent = s.shadowLent;
    }

private:
    void ensureInitialized();
    Billard* hitAsBillard(GameObject* object) const;
    Billard* cueBillard() const;

    BillardPhysics* ballPhysics = nullptr;
    BillardSkin* ballSkin = nullptr;
    BillardShadow* shadowLent = nullptr;
    int number = 0;
    BillardNormalType normalType = BillardNormalType::Cue;
    std::vector<GameObject*> hitLst;
    GameObject* lastHit = nullptr;
    Billard* firstHitBillard = nullptr;
    bool isInitialized = false;
};

}  // namespace ZELQ

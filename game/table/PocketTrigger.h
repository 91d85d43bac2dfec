// One pocket: a trigger sphere at a hole of the table. While a moving ball is inside, it decides
// whether the ball drops (slow balls near the centre; fast balls heading into the mouth; the cue
// ball protected near the rim and bent towards the centre as it enters). A captured ball leaves
// the physics, the listeners hear (pocket id, ball), and a scripted fall runs it round the
// pocket's rim, sinks it and hides it. Forward points from the table into the pocket; the mouth
// lies on the backward side.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "game/table/PocketBallStatus.h"

namespace ZELQ {
class Billard;
class BillardPhysics;
}  // namespace ZELQ
class SphereCollider;

class PocketTrigger : public Component {
public:
    using Listener = std::function<void(int pocketId, ZELQ::Billard* billard)>;

    /// Unique on a table; the rules and level files name pockets by it.
    int id = 0;
    /// Opening angle of the mouth, degrees.
    float pocketRange = 90.0f;
    /// Offsets from the pocket centre to the ends of the mouth, world units.
    glm::vec3 leftRangePoint{0.0f};
    glm::vec3 rightRangePoint{0.0f};
    /// Trigger sphere radius in world units (the collider's radius times the object's x scale).
    float _radius = 0.0f;
    std::vector<Listener> pocketCallback;

    int Id() const { return id; }
    float Radius() const { return _radius; }
    /// How far from the centre a ball can be taken: 1.2 radii. The table data puts this circle
    /// just past the mouth line, so a ball drops only once its centre has crossed into the mouth.
    float Reach() const { return _radius * 1.2f; }
    float angle() const { return pocketRange; }
    glm::vec3 position() const;
    /// Unit direction from the table into the pocket.
    glm::vec3 foward() const;

    void AddListener(Listener action) { pocketCallback.push_back(std::move(action)); }
    /// Tells the listeners that `billard` went into this pocket.
    void callbackPocket(ZELQ::Billard* billard);

    void OnEnable() override;
    /// Every ball entering the sphere and every fixed step while it stays is tested.
    void OnTriggerEnter(Collider& other) override { onTriggerReport(other, true); }
    void OnTriggerStay(Collider& other) override { onTriggerReport(other, false); }

    /// Told the ball's speed at every capture (the audio player plays the pocketing sound).
    static inline std::function<void(float speed)> pocketedSound;

    /// Unsigned angle from `from` to `to` in degrees, negative when `axis` and from × to point
    /// to opposite sides; 0 when either vector is (nearly) zero.
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
    /// Whether a ball at `ballPos` moving with `velocity` is past the mouth line or heads
    /// between the mouth's ends (`left`, `right`: world points of the range ends).
    static bool MouthTest(const glm::vec3& ballPos, const glm::vec3& velocity, const glm::vec3& left,
                          const glm::vec3& right, const glm::vec3& up, float* lr = nullptr,
                          float* lv = nullptr);
    /// The straight runs of a fall: bouncing round a rim of `rimRadius` about `centre` from
    /// `ballPos` with `startVel`, each bounce keeping `reduceRatio` of the speed, until the speed
    /// is at most `normalVelocity`; then one run towards the pocket's axis along `forward`.
    static std::vector<PocketBallStatus> BuildFallPath(const glm::vec3& ballPos, const glm::vec3& centre,
                                                       glm::vec3 startVel, float rimRadius, float ballRadius,
                                                       float normalVelocity, float reduceRatio,
                                                       const glm::vec3& forward);

private:
    void setUpRange();
    void onTriggerReport(Collider& other, bool entering);
    void checkPocket(ZELQ::BillardPhysics& ballPhysics, bool triggerReduceWhite);
    void pocketAction(ZELQ::BillardPhysics& ballPhysics, const glm::vec3& startVel);
    Routine fall(ZELQ::BillardPhysics* ballPhysics, std::vector<PocketBallStatus> segments,
                 glm::vec3 omegaDeg);
    /// The trigger sphere on the same object.
    SphereCollider* _collider = nullptr;
};

#include "game/cue/CueController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/GamePhysics.h"

void CueController::Awake() {
    if (!Publish(this)) return;
    canRotate = false;
}

void CueController::OnDestroy() { Unpublish(this); }

void CueController::StartCheck(const glm::vec3& direction) {
    ZELQ::BillardController* balls = ZELQ::BillardController::Instance();
    whiteBillard = balls ? balls->GetWhitBillard() : nullptr;
    if (!whiteBillard) return;
    const glm::vec3 at = whiteBillard->transform().position();
    transform().SetPosition(at);
    LookAt(at + direction);
    initProp100Status();
    initProp101Status();
    point = glm::vec2(0.0f);
    canRotate = false;
    gameObject().SetActive(true);
    StopRoutine(slideHandle);
    slideHandle = StartRoutine(slideIn());
}

Routine CueController::slideIn() {
    co_await Seconds(strikeSeconds);
    canRotate = true;
}

void CueController::LookAt(const glm::vec3& target) {
    glm::vec3 d = target - transform().position();
    d.y = 0.0f;
    if (glm::dot(d, d) < 1e-12f) return;
    SetYaw(glm::degrees(std::atan2(d.x, d.z)));
}

void CueController::SetYaw(float degrees) {
    float yaw = std::fmod(degrees, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    transform().SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
}

float CueController::Yaw() const { return transform().eulerAngles().y; }

glm::vec3 CueController::Towards() const {
    glm::vec3 f = transform().forward();
    f.y = 0.0f;
    const float len = glm::length(f);
    return len > 0.0f ? f / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

void CueController::OnCuePointChange(const glm::vec3& cuePoint) {
    point = glm::vec2(cuePoint.x, cuePoint.y);
    const float len = glm::length(point);
    if (len > 1.0f) point /= len;
}

float CueController::CueSpeed(float value) const {
    value = std::clamp(value, 0.0f, 1.0f);
    return cueMinVel + std::pow(value, 1.5f) * (static_cast<float>(skinPower) * 0.008f + 2.2f - cueMinVel);
}

void CueController::CueShrike(float value, StrikeCallback then) {
    canRotate = false;
    ZELQ::Billard* white = whiteBillard;
    whiteBillard = nullptr;
    if (!white) {
        ZELQ::BillardController* balls = ZELQ::BillardController::Instance();
        white = balls ? balls->GetWhitBillard() : nullptr;
    }
    if (!white || !white->physics()) return;
    const glm::vec3 velocity = Towards() * CueSpeed(value);
    const float spinRate = static_cast<float>(skinSpin) * 0.003f + 0.5f;
    ZELQ::BillardPhysicsData data =
        ZELQ::GamePhysics::CueStrikeCal(*white->physics(), M, velocity, 0.0f, point.x, point.y, spinRate);
    StopRoutine(strikeHandle);
    strikeHandle = StartRoutine(strike(data, std::move(then)));
}

Routine CueController::strike(ZELQ::BillardPhysicsData data, StrikeCallback then) {
    co_await Seconds(strikeSeconds);
    if (then) then(data, false, glm::vec3(0.0f));
    gameObject().SetActive(false);
}

void CueController::HideCue() {
    canRotate = false;
    StopRoutine(slideHandle);
    gameObject().SetActive(false);
}

void CueController::RestBuffStatus() {
    initProp100Status();
    initProp101Status();
}

void CueController::initProp100Status() {
    PropManager* props = PropManager::Instance();
    canHoldWhite = props && props->IsPropLockUse(LevelStep::PropHold);
}

void CueController::initProp101Status() {
    PropManager* props = PropManager::Instance();
    isLoneLine = props && props->IsPropLockUse(LevelStep::PropAim);
}

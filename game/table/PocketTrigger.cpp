#include "game/table/PocketTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"

glm::vec3 PocketTrigger::position() const { return transform().position(); }
glm::vec3 PocketTrigger::foward() const { return transform().forward(); }

void PocketTrigger::callbackPocket(ZELQ::Billard* billard) {
    for (auto& listener : pocketCallback)
        if (listener) listener(id, billard);
}

void PocketTrigger::OnEnable() { setUpRange(); }

void PocketTrigger::setUpRange() {
    _collider = GetComponent<SphereCollider>();
    const float r = _collider ? _collider->radius() : 0.0f;
    _radius = r * transform().lossyScale().x;
    const float h = pocketRange * 0.5f * 0.017453292f;
    const glm::vec3 centre = position();
    leftRangePoint = transform().TransformPoint({-std::sin(h) * r, 0.0f, -std::cos(h) * r}) - centre;
    rightRangePoint = transform().TransformPoint({std::sin(h) * r, 0.0f, -std::cos(h) * r}) - centre;
}

float PocketTrigger::SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    double lengths = std::sqrt(static_cast<double>(glm::dot(from, from)) * glm::dot(to, to));
    if (lengths < 1e-15) return 0.0f;
    double c = std::clamp(static_cast<double>(glm::dot(from, to)) / lengths, -1.0, 1.0);
    float unsignedAngle = static_cast<float>(std::acos(c) * 57.29577951308232);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

bool PocketTrigger::MouthTest(const glm::vec3& ballPos, const glm::vec3& velocity, const glm::vec3& left,
                              const glm::vec3& right, const glm::vec3& up, float* lr, float* lv) {
    const glm::vec3 l = left - ballPos;
    const glm::vec3 rv = right - ballPos;
    const float l_r = SignedAngle(l, rv, up);
    const float l_v = SignedAngle(l, velocity, up);
    if (lr) *lr = l_r;
    if (lv) *lv = l_v;
    return l_r < 0.0f || (l_v >= 0.0f && l_v <= l_r);
}

std::vector<PocketBallStatus> PocketTrigger::BuildFallPath(const glm::vec3& ballPos, const glm::vec3& centre,
                                                           glm::vec3 startVel, float rimRadius, float ballRadius,
                                                           float normalVelocity, float reduceRatio,
                                                           const glm::vec3& forward) {
    std::vector<PocketBallStatus> path;
    auto direction = [](const glm::vec3& v, float s) { return s > 1e-5f ? v / s : glm::vec3(0.0f); };
    float s = glm::length(startVel);
    glm::vec3 dir = direction(startVel, s);
    glm::vec3 p = ballPos;
    // A reduce ratio of 1 or more would never slow the ball; the bounces are bounded anyway.
    for (int bounce = 0; s > normalVelocity && bounce < 64; ++bounce) {
        const glm::vec3 w = centre - p;
        // Signed: a ball heading away from the centre meets the near side of the rim.
        const float along = glm::dot(w, dir);
        const float inside = rimRadius * rimRadius - (glm::dot(w, w) - along * along);
        const float o = along + std::sqrt(std::max(inside, 0.0f)) - ballRadius;
        glm::vec3 end = p, contact = p;
        if (o > 0.0f) {
            end = p + dir * o;
            contact = end + dir * ballRadius;
        }
        path.push_back({p, end, o / s});
        glm::vec3 n = centre - contact;
        float nl = glm::length(n);
        n = nl > 0.0f ? n / nl : glm::vec3(0.0f);
        startVel = (startVel - 2.0f * glm::dot(startVel, n) * n) * reduceRatio;
        s = glm::length(startVel);
        dir = direction(startVel, s);
        p = end;
    }
    const float e = reduceRatio;
    glm::vec3 w = centre - p;
    float wl = glm::length(w);
    w = wl > 0.0f ? w / wl : glm::vec3(0.0f);
    const glm::vec3 u = (startVel * e + (normalVelocity - glm::length(startVel * e)) * w) * 0.6f;
    const float along = std::fabs(glm::dot(centre - p, forward));
    const float speed = std::fabs(glm::dot(u, forward));
    const float t = speed > 0.0f ? along / speed : 0.0f;
    path.push_back({p, p + u * t, t});
    return path;
}

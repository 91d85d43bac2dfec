/*
 * Catches balls at one hole of the table and plays their drop. Trigger reports are filtered by
 * ball state; checkPocket then either steers the entering cue ball or decides on a capture by
 * distance, speed and heading. A capture takes the ball out of the physics, tells the listeners
 * and works out the whole fall path at once, which a coroutine then plays frame by frame. The
 * distance tests and the mouth's ends rest on values computed when the component is enabled, so
 * that must come before the first report.
 */
#include "game/table/PocketTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/balls/Billard.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/GamePhysics.h"

glm::vec3 PocketTrigger::position() const { return transform().position(); }
glm::vec3 PocketTrigger::foward() const { return transform().forward(); }

// Empty listeners are skipped, since calling an empty std::function throws.
void PocketTrigger::callbackPocket(ZELQ::Billard* billard) {
    for (auto& listener : pocketCallback)
        if (listener) listener(id, billard);
}

void PocketTrigger::OnEnable() { setUpRange(); }

// The ends are kept as world offsets from the centre, so they follow a pocket that moves, but not
// one that is turned or rescaled, until it is enabled again. A pocketRange of 90 puts them 45
// degrees either side of backward, at local (-0.707 r, 0, -0.707 r) and (0.707 r, 0, -0.707 r).
// Without a collider the radius is 0 and both ends fall on the centre.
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
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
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
    // With up = +y and ends at (-0.7, 0, -0.7) and (0.7, 0, -0.7), a ball at (0, 0, -2) sees the
    // mouth 57 degrees wide: moving along +z it has l_v = 28 and passes, along +x it has 118 and
    // fails. At (0, 0, 0) the ends have swapped sides, l_r is -90, and the ball passes whatever
    // its heading.
    return l_r < 0.0f || (l_v >= 0.0f && l_v <= l_r);
}

std::vector<PocketBallStatus> PocketTrigger::BuildFallPath(const glm::vec3& ballPos, const glm::vec3& centre,
                                                           glm::vec3 startVel, float rimRadius,
                                                           float ballRadius, float normalVelocity,
                                                           float reduceRatio, const glm::vec3& forward) {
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
        // Distance along dir to the far side of the rim, less the ball radius so that the ball's
        // surface and not its centre touches. From the centre, a rim of 0.05 and a ball of 0.03
        // give 0.02. For a line that misses the rim, `inside` is negative and counts as 0.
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
        // Mirrors the velocity about the rim's inward normal, then damps it. With a ratio of 0.5
        // and a normalVelocity of 0.3, a speed of 2 becomes 1, 0.5 and 0.25, so the loop ends
        // after three bounces.
        startVel = (startVel - 2.0f * glm::dot(startVel, n) * n) * reduceRatio;
        s = glm::length(startVel);
        dir = direction(startVel, s);
        p = end;
    }
    const float e = reduceRatio;
    glm::vec3 w = centre - p;
    float wl = glm::length(w);
    w = wl > 0.0f ? w / wl : glm::vec3(0.0f);
    // What the damped speed lacks of normalVelocity is added towards the centre, so even a nearly
    // still ball is drawn inwards. A speed of 0.25 damped to 0.125 gets 0.175 of pull when
    // normalVelocity is 0.3.
    const glm::vec3 u = (startVel * e + (normalVelocity - glm::length(startVel * e)) * w) * 0.6f;
    const float along = std::fabs(glm::dot(centre - p, forward));
    const float speed = std::fabs(glm::dot(u, forward));
    // Time to cover the distance to the centre as measured along `forward`; sideways drift does
    // not count. Without any speed along it the run takes no time and ends where it starts.
    const float t = speed > 0.0f ? along / speed : 0.0f;
    path.push_back({p, p + u * t, t});
    return path;
}

void PocketTrigger::onTriggerReport(Collider& other, bool entering) {
    auto* ball = other.gameObject().GetComponent<ZELQ::BillardPhysics>();
    if (!ball || !ball->IsInitialized()) return;
    const ZELQ::BillardState state = ball->state();
    // A captured ball stays active while its fall plays, so a further report must not capture it a
    // second time.
    if (state == ZELQ::BillardState::pocketed || state == ZELQ::BillardState::stationary) return;
    checkPocket(*ball, entering);
}

void PocketTrigger::checkPocket(ZELQ::BillardPhysics& ball, bool triggerReduceWhite) {
    const ZELQ::Billard* billard = ball.gameObject().GetComponent<ZELQ::Billard>();
    const bool isCue = billard && billard->Number() == 0;
    const glm::vec3 centre = position();
    const glm::vec3 p = ball.position();
    const glm::vec3 v = ball.velocity();
    const float d = glm::length(p - centre);
    auto mouth = [&]() {
        float lr = 0.0f, lv = 0.0f;
        const bool pass =
            MouthTest(p, v, centre + leftRangePoint, centre + rightRangePoint, transform().up(), &lr, &lv);
        if (Log::IsEnabled()) Log::Info("l_r_angle: {}; l_v_angle: {}", lr, lv);
        return pass;
    };
    // The cue ball's entry report ends in this branch whether or not it is steered; it can be
    // captured only by a later report while it stays inside. Other balls go on to the capture
    // tests at once.
    if (triggerReduceWhite && isCue) {
        Log::Warning("白球进入球洞检测范围");
        if (!mouth()) return;
        Log::Warning("白球角度正确, 进入调整");
        glm::vec3 toCentre = centre - p;
        float len = glm::length(toCentre);
        ball.WhiteFixVel(len > 0.0f ? toCentre / len : toCentre, 0.6f);
        return;
    }
    if (d > Reach()) return;
    Log::Info("距离在洞口范围内");
    // Compares squares: the limit is a speed of 0.11. Slower balls drop without a heading test,
    // but the cue ball must also be within 0.8 radii. For a _radius of 0.05 that is 0.04, against
    // a Reach() of 0.06 for the other balls.
    if (glm::dot(v, v) < 0.0121f) {
        if (!isCue) {
            Log::Info("速度小, 进入球袋");
        } else if (d < _radius * 0.8f) {
            Log::Info("速度小, 距离近, 母球进入球袋");
        } else {
            return;
        }
    } else {
        if (isCue && d > _radius * 0.8f) {
            Log::Info("母球距离保护");
            return;
        }
        if (!mouth()) return;
        Log::Info("角度正确, 进入球袋");
    }
    pocketAction(ball, v);
}

void PocketTrigger::pocketAction(ZELQ::BillardPhysics& ball, const glm::vec3& startVel) {
    // Spin is read before OutPocket, and startVel was taken before it too, so the fall continues
    // the motion at capture whatever leaving the physics does to them.
    const glm::vec3 omega = ball.angularVelocity();
    ball.OutPocket();
    callbackPocket(ball.gameObject().GetComponent<ZELQ::Billard>());
    const float speed = glm::length(startVel);
    auto segments = BuildFallPath(ball.position(), position(), startVel, _radius, ZELQ::GamePhysics::R(),
                                  ZELQ::GamePhysics::pocket_normal_velocity(),
                                  ZELQ::GamePhysics::pocket_energy_reduce_ratio(), foward());
    StartRoutine(fall(&ball, std::move(segments), omega * ZELQ::GamePhysics::Rad2Deg));
    if (pocketedSound) pocketedSound(speed);
}

// The segments are taken by value because the coroutine outlives the call that starts it. The ball
// is held weakly since it may be destroyed between two frames.
Routine PocketTrigger::fall(ZELQ::BillardPhysics* ballPhysics, std::vector<PocketBallStatus> segments,
                            glm::vec3 omegaDeg) {
    WeakRef<ZELQ::BillardPhysics> ball(ballPhysics);
    const float reduce = ZELQ::GamePhysics::pocket_energy_reduce_ratio();
    const float normalVelocity = ZELQ::GamePhysics::pocket_normal_velocity();
    const float R = ZELQ::GamePhysics::R();
    // A ball put back on the table (or gone) while it falls is left alone from then on.
    auto stillFalling = [&ball]() { return ball && ball->state() == ZELQ::BillardState::pocketed; };
    float tau = 0.0f;
    for (const PocketBallStatus& seg : segments) {
        while (tau < seg.duration) {
            if (!stillFalling()) co_return;
            const float dt = Time::deltaTime();
            Transform& tf = ball->transform();
            tf.SetPosition(seg.start_pos +
                           (seg.end_pos - seg.start_pos) * std::clamp(tau / seg.duration, 0.0f, 1.0f));
            tf.SetEulerAngles(tf.eulerAngles() + omegaDeg * dt);
            tau += dt;
            co_await NextFrame();
        }
        omegaDeg *= reduce;
        // Carries the overshoot into the next run so that the fall's timing does not depend on the
        // frame rate. With 0.02 s frames a 0.05 s run ends at tau 0.06 and the next one starts at
        // 0.01.
        tau -= seg.duration;
    }
    if (!stillFalling()) co_return;
    const glm::vec3 f = foward();
    glm::vec3 pos = ball->transform().position();
    pos.y = -2.0f * _radius;
    ball->transform().SetPosition(pos);
    // Second stage: below the table the ball rolls back against forward, speeding up from 0.4 to
    // 0.7 of normalVelocity over T2. The mean of 0.55 times T2 makes a way of about 1.1 * (_radius
    // + 2R).
    glm::vec3 vel = -f * normalVelocity * 0.4f;
    const float T2 = (_radius + 2.0f * R) / normalVelocity * 2.0f;
    const glm::vec3 acc = -f * normalVelocity * 0.3f / T2;
    const glm::vec3 up(0, 1, 0);
    while (tau < T2) {
        if (!stillFalling()) co_return;
        const float dt = Time::deltaTime();
        Transform& tf = ball->transform();
        tf.SetPosition(tf.position() + vel * dt);
        // Spin of a ball rolling without slipping at `vel`, which replaces the damped spin of the
        // fall.
        omegaDeg = glm::cross(up, vel) / R * ZELQ::GamePhysics::Rad2Deg;
        tf.SetEulerAngles(tf.eulerAngles() + omegaDeg * dt);
        vel += acc * dt;
        tau += dt;
        co_await NextFrame();
    }
    if (stillFalling()) ball->gameObject().SetActive(false);
}

#include "game/physics/GamePhysics.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Time.h"
#include "engine/storage/Resources.h"

namespace ZELQ {

namespace {

constexpr glm::vec3 kZero{0.0f};

float Magnitude(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

float Dot(const glm::vec3& a, const glm::vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

glm::vec3 Cross(const glm::vec3& a, const glm::vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Directions shorter than this carry no direction at all: they answer the zero vector.
glm::vec3 Normalize(const glm::vec3& v) {
    float length = Magnitude(v);
    if (length > 1e-5f) return {v.x / length, v.y / length, v.z / length};
    return kZero;
}

glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < std::numeric_limits<float>::denorm_min()) return kZero;
    return (Dot(v, onNormal) / sqrMag) * onNormal;
}

// ---- Settings asset ----

struct FieldRule {
    const char* name;
    float GamePhysics::*field;
    bool positive;  // a divisor somewhere in the model: zero or less would give inf or NaN
};

// The order of the asset's fields; every one of them is optional.
constexpr FieldRule kFields[] = {
    {"_g", &GamePhysics::_g, true},
    {"_m", &GamePhysics::_m, true},
    {"_R", &GamePhysics::_R, true},
    {"_u_s", &GamePhysics::_u_s, true},
    {"_u_r", &GamePhysics::_u_r, true},
    {"_u_sp_fraction", &GamePhysics::_u_sp_fraction, true},
    {"_drag_v", &GamePhysics::_drag_v, false},
    {"_cushion_height_fraction", &GamePhysics::_cushion_height_fraction, false},
    {"_distance_scale", &GamePhysics::_distance_scale, true},
    {"_pocket_normal_velocity", &GamePhysics::_pocket_normal_velocity, false},
    {"_pocket_energy_reduce_ratio", &GamePhysics::_pocket_energy_reduce_ratio, false},
};

// Why a value cannot stand for its field, or empty when it can.
std::string RangeFault(const FieldRule& rule, float value) {
    if (rule.positive && !(value > 0.0f)) return "must be greater than 0";
    std::string name = rule.name;
    // A whole step's velocity or more would turn the drag's power of (1 - drag) negative.
    if (name == "_drag_v" && value >= 1.0f) return "must be less than 1";
    // The contact edge lies on the ball: from its centre to its top.
    if (name == "_cushion_height_fraction" && (value < 0.5f || value > 1.0f)) return "must lie in [0.5, 1]";
    return {};
}

}  // namespace

// ---- Shared settings ----

GamePhysics& GamePhysics::LoadInstance() {
    sInstance = LoadSettingsAsset();
    if (!sInstance) {
        Log::Error("Check Upgrage Settings not found! Please create an new settings.");
        sInstance = std::make_unique<GamePhysics>();
    }
    return *sInstance;
}

void GamePhysics::SetInstance(const GamePhysics& settings) {
    sInstance = std::make_unique<GamePhysics>(settings);
}

std::unique_ptr<GamePhysics> GamePhysics::LoadSettingsAsset() {
    auto json = Resources::LoadJson("GamePhysics");
    if (!json || !json->is_object()) return nullptr;
    auto settings = std::make_unique<GamePhysics>();
    for (const FieldRule& rule : kFields) {
        auto it = json->find(rule.name);
        if (it == json->end()) continue;
        float fallback = (*settings).*rule.field;
        if (!it->is_number()) {
            Log::Error("GamePhysics: field {} is not a number ({}); using the default {}", rule.name,
                       it->type_name(), fallback);
            continue;
        }
        // Converted only when it fits: a double past the float range does not convert.
        std::optional<float> checked = CheckedNumber::To<float>(it->get<double>());
        if (!checked) {
            Log::Error("GamePhysics: field {} is not a finite float; using the default {}", rule.name,
                       fallback);
            continue;
        }
        const float value = *checked;
        if (std::string fault = RangeFault(rule, value); !fault.empty()) {
            Log::Error("GamePhysics: field {} {} (got {}); using the default {}", rule.name, fault, value,
                       fallback);
            continue;
        }
        (*settings).*rule.field = value;
    }
    for (const auto& [key, value] : json->items()) {
        bool known = false;
        for (const FieldRule& rule : kFields) known = known || key == rule.name;
        if (!known) Log::Warning("GamePhysics: unknown field {} is ignored", key);
    }
    return settings;
}

float GamePhysics::m() {
    const GamePhysics& s = Instance();
    return s._m * (s._distance_scale * s._distance_scale * s._distance_scale);
}

float GamePhysics::R() {
    const GamePhysics& s = Instance();
    return s._R * s._distance_scale;
}

float GamePhysics::u_sp() {
    const GamePhysics& s = Instance();
    return s._u_sp_fraction * s._R;
}

float GamePhysics::cushion_height() {
    const GamePhysics& s = Instance();
    return s._cushion_height_fraction * s._R * 2.0f * s._distance_scale;
}

float GamePhysics::get_table_tan() {
    float r = R();
    float h = cushion_height() - r;
    return h / std::sqrt(r * r - h * h);
}

int GamePhysics::get_fixed_time_step(float t) { return get_fixed_time_step(t, Time::fixedDeltaTime); }

int GamePhysics::get_fixed_time_step(float t, float fixedStep) {
    double seconds = static_cast<double>(t);
    // Hundredths, ties to even (the default rounding mode).
    double rounded = std::nearbyint(seconds * 100.0) / 100.0;
    double steps = std::trunc(rounded / static_cast<double>(fixedStep));
    // A count that no int holds (an endless phase) would be undefined to convert.
    if (!(steps > 0.0)) return 0;
    if (steps >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(steps);
}

// ---- Motion of one ball ----

glm::vec3 GamePhysics::get_rel_velocity(const glm::vec3& vel, const glm::vec3& angularVel) {
    float r = R();
    // v + R (up × ω), with up × ω = (ω.z, 0, -ω.x).
    return {vel.x + r * angularVel.z, vel.y, vel.z - r * angularVel.x};
}

float GamePhysics::get_slide_time(const glm::vec3& vel, const glm::vec3& angularVel) {
    return 2.0f * Magnitude(get_rel_velocity(vel, angularVel)) / (7.0f * u_s() * g());
}

float GamePhysics::get_roll_time(const glm::vec3& vel, const glm::vec3&) {
    return Magnitude(vel) / (u_r() * g());
}

float GamePhysics::get_spin_time(float angularVelY) {
    return std::fabs(angularVelY) * 2.0f / 5.0f * R() / (u_sp() * g());
}

float GamePhysics::get_slide_time_discretization(const glm::vec3& vel, const glm::vec3& angularVel) {
    return Time::fixedDeltaTime * static_cast<float>(get_fixed_time_step(get_slide_time(vel, angularVel)));
}

float GamePhysics::get_roll_time_discretization(const glm::vec3& vel, const glm::vec3& angularVel) {
    return Time::fixedDeltaTime * static_cast<float>(get_fixed_time_step(get_roll_time(vel, angularVel)));
}

float GamePhysics::get_spin_time_discretization(float angularVelY) {
    return Time::fixedDeltaTime * static_cast<float>(get_fixed_time_step(get_spin_time(angularVelY)));
}

SVCoupleVector3 GamePhysics::calculate_with_acceleration_discretization(bool needDrag, const glm::vec3& s0,
                                                                        const glm::vec3& v0,
                                                                        const glm::vec3& acceleration,
                                                                        float step, float dt) {
    const glm::vec3& a = acceleration;
    float n = step;
    float drag = drag_v();
    if (!needDrag || drag <= 0.0f) {
        glm::vec3 S = s0 + v0 * n * dt + 0.5f * a * (dt * dt) * (n - 1.0f) * n;
        glm::vec3 V = v0 + a * n * dt;
        return {S, V};
    }
    float k = 1.0f - drag;
    float u = std::pow(k, n);
    float D = 1.0f / drag;
    glm::vec3 S = s0 + dt * (v0 * D + a * dt * k * (1.0f - u) * (D * D) - (v0 + a * dt * n) * u * k * D);
    glm::vec3 V = (v0 + a * n * dt) * u;
    return {S, V};
}

SVCouple GamePhysics::calculate_with_acceleration_discretization(float s0, float v0, float acceleration,
                                                                 float step, float dt) {
    float a = acceleration;
    float n = step;
    return {s0 + v0 * n * dt + 0.5f * a * (dt * dt) * (n - 1.0f) * n, v0 + a * n * dt};
}

namespace {
// Spin-down rate about the vertical axis, rad/s².
float SpinDeceleration() { return 5.0f * GamePhysics::u_sp() * GamePhysics::g() / (2.0f * GamePhysics::R()); }
}  // namespace

SVCouple GamePhysics::calculate_perpendicular_spin_state_discretization(float eulerY, float angularY,
                                                                        float t) {
    if (t == 0.0f) return {eulerY, angularY};
    float alpha = SpinDeceleration();
    float T = std::fabs(angularY) / alpha;
    float n = static_cast<float>(get_fixed_time_step(T < t ? T : t));
    float a = angularY >= 0.0f ? -alpha : alpha;
    float dt = Time::fixedDeltaTime;
    return {eulerY + dt * n * angularY + (n - 1.0f) * (dt * dt) * (a / 2.0f) * n, angularY + dt * a * n};
}

float GamePhysics::calculate_perpendicular_spin_state_discretization(float wY_start, float t) {
    if (t == 0.0f) return wY_start;
    float alpha = SpinDeceleration();
    float T = std::fabs(wY_start) / alpha;
    float n = static_cast<float>(get_fixed_time_step(T < t ? T : t));
    return wY_start - (wY_start >= 0.0f ? alpha : -alpha) * Time::fixedDeltaTime * n;
}

SVCouple GamePhysics::calculate_perpendicular_spin_state(float eulerY, float angularY, float t) {
    float alpha = SpinDeceleration();
    float h = std::fabs(angularY) / alpha;
    if (t < h) h = t;
    float a = angularY >= 0.0f ? -alpha : alpha;
    return {eulerY + h * angularY + h * (a / 2.0f) * h, angularY + a * h};
}

SVCouple GamePhysics::CalculateWithAcceleration(float s0, float v0, float acceleration, float t) {
    return {s0 + v0 * t + 0.5f * acceleration * (t * t), v0 + acceleration * t};
}

void GamePhysics::evolve_slide_state_discretization(BillardStatus& ballStatus, float t) {
    if (t == 0.0f) return;
    float n = static_cast<float>(get_fixed_time_step(t));
    float dt = Time::fixedDeltaTime;
    const glm::vec3& startPos = ballStatus.startPos();
    const glm::vec3& startVel = ballStatus.startVel();
    const glm::vec3& startAngular = ballStatus.startAngular();
    const glm::vec3& startAngularVel = ballStatus.startAngularVel();

    glm::vec3 slip = Normalize(get_rel_velocity(startVel, startAngularVel));
    SVCoupleVector3 move =
        calculate_with_acceleration_discretization(false, startPos, startVel, -u_s() * g() * slip, n, dt);
    // Friction at the contact point turns the ball about the horizontal axis across the slip.
    glm::vec3 axis = Normalize(glm::vec3(slip.z, 0.0f, -slip.x));
    glm::vec3 alpha = axis * (u_s() * g() / R() * 2.5f);
    SVCoupleVector3 turn = calculate_with_acceleration_discretization(
        false, startAngular, glm::vec3(startAngularVel.x, 0.0f, startAngularVel.z), alpha, n, dt);
    SVCouple spin =
        calculate_perpendicular_spin_state_discretization(startAngular.y, startAngularVel.y, dt * n);
    ballStatus.ChangeStatus(move.S, glm::vec3(turn.S.x, spin.S, turn.S.z), move.V,
                            glm::vec3(turn.V.x, spin.V, turn.V.z), dt * n);
}

void GamePhysics::evolve_roll_state_discretization(BillardStatus& ballStatus, float t) {
    if (t == 0.0f) return;
    float n = static_cast<float>(get_fixed_time_step(t));
    float dt = Time::fixedDeltaTime;
    float r = R();
    const glm::vec3& startPos = ballStatus.startPos();
    const glm::vec3& startVel = ballStatus.startVel();
    const glm::vec3& startAngular = ballStatus.startAngular();
    const glm::vec3& startAngularVel = ballStatus.startAngularVel();

    glm::vec3 heading = Normalize(startVel);
    SVCoupleVector3 move =
        calculate_with_acceleration_discretization(true, startPos, startVel, -u_r() * g() * heading, n, dt);
    float x = startAngular.x + (move.S.z - startPos.z) / r;
    float z = startAngular.z - (move.S.x - startPos.x) / r;
    SVCouple spin =
        calculate_perpendicular_spin_state_discretization(startAngular.y, startAngularVel.y, dt * n);
    ballStatus.ChangeStatus(move.S, glm::vec3(x, spin.S, z), move.V,
                            glm::vec3(move.V.z / r, spin.V, -move.V.x / r), dt * n);
}

void GamePhysics::evolve_perpendicular_spin_state_discretization(BillardStatus& ballStatus, float t) {
    if (t == 0.0f) return;
    const glm::vec3& w = ballStatus.startAngularVel();
    float wy = calculate_perpendicular_spin_state_discretization(w.y, t);
    // Copies: ChangeStatus overwrites the snapshot these are read from.
    glm::vec3 pos = ballStatus.position();
    glm::vec3 vel = ballStatus.velocity();
    ballStatus.ChangeStatus(pos, ballStatus.startAngular(), vel, glm::vec3(w.x, wy, w.z), t);
}

namespace {
// The slide's length is rounded to whole steps, so it ends with a little slip left (or, rounded
// up, a little past none). Friction at the contact takes that out, as it would in the rest of the
// step: the velocity loses 2/7 of the slip and the ball rolls. Rolling so starts with no slip and
// never with more energy than the slide left (the difference is m·slip²/7).
void settleSlip(BillardPhysicsData& data) {
    glm::vec3 slip = GamePhysics::get_rel_velocity(data.velocity(), data.angularVelocity());
    slip.y = 0.0f;
    const glm::vec3 v = data.velocity() - slip * (2.0f / 7.0f);
    const float r = GamePhysics::R();
    const glm::vec3 w(v.z / r, data.angularVelocity().y, -v.x / r);
    data.SetData(data.position(), data.angular(), v, w);
}
}  // namespace

void GamePhysics::UpdateBallStatusDiscretization(float dt, BillardStatus& ballStatus) {
    BillardState state = ballStatus.state();
    if (state == BillardState::stationary || state == BillardState::pocketed) return;
    if (state == BillardState::collision) {
        ballStatus.ChangeState(BillardState::sliding);
        return;
    }
    float tau = ballStatus.t() + dt;
    // A phase that ends inside the step hands what is left of it to the next phase.
    if (ballStatus.state() == BillardState::sliding) {
        float T = get_slide_time_discretization(ballStatus.startVel(), ballStatus.startAngularVel());
        if (tau >= T) {
            evolve_slide_state_discretization(ballStatus, T);
            tau = tau - T;
            BillardPhysicsData now = ballStatus.currentData;
            settleSlip(now);
            ballStatus.InitStatus(BillardState::rolling, now, tau);
        } else {
            evolve_slide_state_discretization(ballStatus, tau);
        }
    }
    if (ballStatus.state() == BillardState::rolling) {
        float T = get_roll_time_discretization(ballStatus.startVel(), ballStatus.startAngularVel());
        if (tau >= T) {
            evolve_roll_state_discretization(ballStatus, T);
            tau = tau - T;
            BillardPhysicsData now = ballStatus.currentData;
            // The roll's length is rounded to whole steps too: what speed is left is less than one
            // step of rolling friction, and a ball that only spins does not creep on.
            if (drag_v() <= 0.0f) now.SetData(now.position(), now.angular(), kZero, now.angularVelocity());
            ballStatus.InitStatus(BillardState::spinning, now, tau);
        } else {
            evolve_roll_state_discretization(ballStatus, tau);
        }
    }
    if (ballStatus.state() == BillardState::spinning) {
        float T = get_spin_time_discretization(ballStatus.startAngularVel().y);
        if (tau < T) {
            evolve_perpendicular_spin_state_discretization(ballStatus, tau);
        } else {
            evolve_perpendicular_spin_state_discretization(ballStatus, T);
            glm::vec3 pos = ballStatus.position();
            glm::vec3 angular = ballStatus.angular();
            ballStatus.InitStatus(BillardState::stationary, pos, angular, kZero, kZero, 0.0f);
        }
    }
}

// ---- Cue strike ----

BillardPhysicsData GamePhysics::CueStrikeCal(const glm::vec3& position, const glm::vec3& angular, float cueM,
                                             const glm::vec3& cueVelocity, float cueHeightAngle, float a,
                                             float b, float cueSpinRate) {
    float r = R();
    float mass = m();
    float V0 = Magnitude(cueVelocity);
    // The shot runs on the table: the cue's vertical part is dropped, not renormalised.
    glm::vec3 d = V0 > 1e-5f ? glm::vec3(cueVelocity.x / V0, 0.0f, cueVelocity.z / V0) : kZero;

    float ah = a * 0.5f;
    float bh = b * 0.5f;
    float x = ah * ah - bh * bh;
    x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
    float c = r * std::sqrt(1.0f - x);
    float I = 0.4f * mass * r * r;
    float theta = cueHeightAngle * Deg2Rad;
    float cs = std::cos(theta);
    float sn = std::sin(theta);

    float temp = (ah * r) * (ah * r) + (bh * r * cs) * (bh * r * cs) + (c * cs) * (c * cs) -
                 sn * cs * 2.0f * bh * r * c;
    float F = 2.0f * cueM * V0 / (1.0f + mass / cueM + temp * (2.0f / r / r));

    // Spin in the shot's frame: x across the shot, y up, z along it.
    glm::vec3 wB((bh * r * cs - c * sn) * F / I, -(ah * r) * cs * F / I, -(ah * r) * sn * F / I);
    // Turned onto the table by the rotation taking forward to d with up kept; with no direction
    // the rotation is the identity.
    glm::vec3 w = wB;
    if (d != kZero) w = glm::vec3(d.z * wB.x + d.x * wB.z, wB.y, d.z * wB.z - d.x * wB.x);
    w = w * cueSpinRate;

    float s = cs * F / mass;
    glm::vec3 v(d.x * s, 0.0f * s, d.z * s);
    return BillardPhysicsData(position, angular, v, w);
}

// ---- Collisions ----

bool GamePhysics::CollisionBallVelocity(const glm::vec3& velocity1, const glm::vec3& velocity2,
                                        const glm::vec3& contactNormal, glm::vec3& newVelocity1,
                                        glm::vec3& newVelocity2, float& closingSpeed) {
    const glm::vec3& n = contactNormal;
    float b = Dot(n, velocity2);
    float c = Dot(n, velocity1);
    float velMag = b - c;
    if (velMag <= 0.0f) return false;
    newVelocity1 = velocity1 - n * c + n * (0.9f * (c + velMag));
    newVelocity2 = velocity2 - n * b + n * (0.9f * (b - velMag));
    closingSpeed = velMag;
    return true;
}

void GamePhysics::CollisionTable(BillardStatus& ballStatus, const glm::vec3& contactNormal,
                                 const glm::vec3& currentPos, const glm::vec3& currentAngular) {
    if (ballStatus.state() == BillardState::stationary || ballStatus.state() == BillardState::pocketed)
        return;
    float r = R();
    float mass = m();
    const glm::vec3& n = contactNormal;

    // The cushion's edge sits above the ball's centre, so its push is tilted down into the cloth.
    float h = (cushion_height_ratio() - 0.5f) * r;
    float tanPhi = h / std::sqrt(r * r - h * h);
    glm::vec3 N = Normalize(glm::vec3(n.x, -tanPhi * std::sqrt(n.x * n.x + n.z * n.z), n.z));

    glm::vec3 v = ballStatus.velocity();
    glm::vec3 w = ballStatus.angularVelocity();
    glm::vec3 Vn = Project(v, N);
    glm::vec3 vt = v - Vn;
    glm::vec3 C = Cross(N, w);
    glm::vec3 Ct = C - Project(C, N);
    glm::vec3 u = vt + r * Ct;

    float Jn = 1.85f * mass * Magnitude(Vn);
    glm::vec3 Jt;
    if (2.0f * mass / 7.0f * Magnitude(u) <= Jn) {
        Jt = 2.0f * mass / 7.0f * u;
    } else {
        if (Log::IsEnabled()) Log::Info("collision u change");
        Jt = u_s() * Jn * Normalize(u);
    }

    float dx = (1.85f * mass * Vn.x + Jt.x) / mass;
    float dz = (1.85f * mass * Vn.z + Jt.z) / mass;
    glm::vec3 newVel(v.x - dx, 0.0f, v.z - dz);
    float I = 0.4f * mass * r * r;
    glm::vec3 newAngularVel = w - r / I * Cross(Jt, N);

    // Formatting costs more than the rule itself; skip it when nobody reads the log.
    if (Log::IsEnabled()) {
        Log::Info("1 for vel: {}; angularVel :{}; c0: {:.6f}", FormatVector(newVel, 6),
                  FormatVector(newAngularVel, 6), Magnitude(Vn));
    }
    ballStatus.InitStatus(BillardState::collision, currentPos, currentAngular, newVel, newAngularVel, 0.0f);
    if (collisionTableSound) collisionTableSound(std::sqrt(dx * dx + dz * dz));
}

}  // namespace ZELQ

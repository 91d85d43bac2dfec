// Cue strike, ball-ball and cushion rules on the shipped settings (metres: R = 0.028575,
// m = 0.170097). The cushion's edge at 0.64 of the diameter tilts its push by φ with sin φ = 0.14.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "game/physics/GamePhysics.h"
#include "tests/game/physics/PhysicsTestSupport.h"

using physics_test::SettingsScope;
using ZELQ::BillardPhysicsData;
using ZELQ::BillardState;
using ZELQ::BillardStatus;
using ZELQ::GamePhysics;

namespace {

const glm::vec3 kZero{0.0f};
constexpr float kCueMass = 0.567f;
constexpr float kBallMass = 0.170097f;
constexpr float kR = 0.028575f;

// What the ball component offers the rules: its pose, its analytic velocity, and the entries
// through which collisions and strikes reach it.
struct FakeBall {
    glm::vec3 pos{0.0f};
    glm::vec3 euler{0.0f};  // degrees
    BillardStatus status{"ball", BillardState::rolling, kZero, kZero, kZero, kZero};
    int collisions = 0;
    glm::vec3 struckVel{0.0f}, struckSpin{0.0f};

    glm::vec3 position() const { return pos; }
    glm::vec3 eulerAngles() const { return euler; }
    glm::vec3 velocity() const { return status.velocity(); }
    void CollisionBillard(const glm::vec3& vel) {
        ++collisions;
        status.InitStatus(BillardState::collision, pos, euler * GamePhysics::Deg2Rad, vel,
                          status.angularVelocity(), 0.0f);
    }
    void CueStrike(const glm::vec3& vel, const glm::vec3& spin) {
        struckVel = vel;
        struckSpin = spin;
    }
};

class Collision : public ::testing::Test {
protected:
    void SetUp() override {
        GamePhysics::collisionBillardSound = [this](float v) { ballSounds.push_back(v); };
        GamePhysics::collisionTableSound = [this](float v) { cushionSounds.push_back(v); };
    }
    void TearDown() override {
        GamePhysics::collisionBillardSound = nullptr;
        GamePhysics::collisionTableSound = nullptr;
    }
    SettingsScope settings{physics_test::ShippedSettings()};
    std::vector<float> ballSounds, cushionSounds;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

TEST_F(Collision, CueStrikeTurnsImpulseAndHitPointIntoVelocityAndSpin) {
    const float V = 2.0f;
    const float I = 0.4f * kBallMass * kR * kR;
    // Impulse of a centre hit, and of a hit half a radius up: 2·M·V / (1 + m/M + 2·(h² + c²)/R²).
    const float centreF = 2.0f * kCueMass * V / (3.0f + kBallMass / kCueMass);
    const float offF = 2.0f * kCueMass * V / (3.5f + kBallMass / kCueMass);
    const float raisedF =
        2.0f * kCueMass * V / (1.0f + kBallMass / kCueMass + 2.0f * 0.75f);  // cos² 30° = 0.75
    struct Case {
        const char* name;
        glm::vec3 cue;
        float elevation, a, b;
        glm::vec3 vel, spin;
    };
    const Case cases[] = {
        {"centre along +z", {0, 0, V}, 0, 0, 0, {0, 0, centreF / kBallMass}, kZero},
        {"centre along +x", {V, 0, 0}, 0, 0, 0, {centreF / kBallMass, 0, 0}, kZero},
        // Top spin turns the ball forward about the axis across the shot: for +z that is +x,
        // for +x it is -z.
        {"top spin along +z",
         {0, 0, V},
         0,
         0,
         1,
         {0, 0, offF / kBallMass},
         {0.5f * kR * offF / I * 0.5f, 0, 0}},
        {"top spin along +x",
         {V, 0, 0},
         0,
         0,
         1,
         {offF / kBallMass, 0, 0},
         {0, 0, -0.5f * kR * offF / I * 0.5f}},
        {"back spin along +z",
         {0, 0, V},
         0,
         0,
         -1,
         {0, 0, offF / kBallMass},
         {-0.5f * kR * offF / I * 0.5f, 0, 0}},
        // Side spin about the vertical, opposite in sign to the offset; the impulse is the centre's.
        {"right side",
         {0, 0, V},
         0,
         1,
         0,
         {0, 0, centreF / kBallMass},
         {0, -0.5f * kR * centreF / I * 0.5f, 0}},
        {"left side",
         {0, 0, V},
         0,
         -1,
         0,
         {0, 0, centreF / kBallMass},
         {0, 0.5f * kR * centreF / I * 0.5f, 0}},
        // The cue's vertical part is dropped, not renormalised.
        // The impulse grows with the full cue speed 2·√2, the direction keeps 1/√2 of it.
        {"cue pointing down", {0, -V, V}, 0, 0, 0, {0, 0, centreF / kBallMass}, kZero},
        // A raised cue shortens the shot and, meeting the centre from above, draws the ball back.
        {"raised 30 degrees",
         {0, 0, V},
         30,
         0,
         0,
         {0, 0, 0.8660254f * raisedF / kBallMass},
         {-kR * 0.5f * raisedF / I * 0.5f, 0, 0}},
        {"no cue speed", kZero, 0, 0, 1, kZero, kZero},
    };
    for (const Case& c : cases) {
        BillardPhysicsData d = GamePhysics::CueStrikeCal(glm::vec3(1, 0, 2), glm::vec3(0.1f, 0.2f, 0.3f),
                                                         kCueMass, c.cue, c.elevation, c.a, c.b, 0.5f);
        ExpectNear(d.velocity(), c.vel, 1e-5f, c.name);
        ExpectNear(d.angularVelocity(), c.spin, std::fabs(c.spin.x + c.spin.y + c.spin.z) * 1e-5f + 1e-6f,
                   c.name);
        EXPECT_EQ(d.velocity().y, 0.0f) << c.name;
        EXPECT_EQ(d.position(), glm::vec3(1, 0, 2)) << c.name;
        EXPECT_EQ(d.angular(), glm::vec3(0.1f, 0.2f, 0.3f)) << c.name;
    }
}

TEST_F(Collision, CueStrikeOnAComponentReadsItsPoseAndStartsItsStrike) {
    FakeBall ball;
    ball.pos = glm::vec3(0.3f, 0.0f, 0.4f);
    ball.euler = glm::vec3(90.0f, 180.0f, 0.0f);
    BillardPhysicsData d = GamePhysics::CueStrikeCal(ball, kCueMass, {0, 0, 1}, 0, 0, 1, 0.5f);
    EXPECT_EQ(d.position(), ball.pos);
    EXPECT_FLOAT_EQ(d.angular().x, 90.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(d.angular().y, 180.0f * 0.017453292f);
    GamePhysics::CueStrike(ball, kCueMass, {0, 0, 1}, 0, 0, 1, 0.5f);
    EXPECT_EQ(ball.struckVel, d.velocity());
    EXPECT_EQ(ball.struckSpin, d.angularVelocity());
}

TEST_F(Collision, BallsExchangeTheirNormalVelocitiesWithALoss) {
    // The normal points from ball 2 towards ball 1: ball 1 sits at -z of ball 2.
    const glm::vec3 n(0, 0, -1);
    struct Case {
        const char* name;
        glm::vec3 v1, v2;
        bool hit;
        glm::vec3 after1, after2;
        float sound;
    };
    const Case cases[] = {
        {"head-on, ball 2 at rest", {0, 0, 2}, kZero, true, kZero, {0, 0, 1.8f}, 2.0f},
        {"oblique: the tangential part stays", {1, 0, 2}, kZero, true, {1, 0, 0}, {0, 0, 1.8f}, 2.0f},
        {"both approaching", {0, 0, 1}, {0, 0, -1}, true, {0, 0, -0.9f}, {0, 0, 0.9f}, 2.0f},
        {"ball 2 runs into ball 1", kZero, {0.5f, 0, -1}, true, {0, 0, -0.9f}, {0.5f, 0, 0}, 1.0f},
        {"moving apart", {0, 0, -1}, {0, 0, 1}, false, {0, 0, -1}, {0, 0, 1}, 0},
        {"side by side, no closing speed", {1, 0, 0}, {1, 0, 0}, false, {1, 0, 0}, {1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        ballSounds.clear();
        FakeBall ball1, ball2;
        const glm::vec3 spin(3, 4, 5);
        ball1.status.InitStatus(BillardState::rolling, kZero, kZero, c.v1, spin, 0.3f);
        ball2.status.InitStatus(BillardState::sliding, kZero, kZero, c.v2, kZero, 0.3f);
        GamePhysics::CollisionBall(ball1, ball2, n);
        ExpectNear(ball1.velocity(), c.after1, 1e-6f, c.name);
        ExpectNear(ball2.velocity(), c.after2, 1e-6f, c.name);
        if (c.hit) {
            EXPECT_EQ(ball1.status.state(), BillardState::collision) << c.name;
            EXPECT_EQ(ball1.status.angularVelocity(), spin) << "spin is not transferred: " << c.name;
            ASSERT_EQ(ballSounds.size(), 1u) << c.name;
            EXPECT_FLOAT_EQ(ballSounds[0], c.sound) << c.name;
            // The other ball's report of the same contact finds them separating.
            GamePhysics::CollisionBall(ball2, ball1, -n);
            EXPECT_EQ(ball1.collisions + ball2.collisions, 2) << c.name;
        } else {
            EXPECT_EQ(ball1.collisions + ball2.collisions, 0) << c.name;
            EXPECT_EQ(ball1.status.state(), BillardState::rolling) << c.name;
            EXPECT_EQ(ball1.status.t(), 0.3f) << c.name;
        }
        EXPECT_EQ(ballSounds.size(), c.hit ? 1u : 0u) << c.name;
    }
}

TEST_F(Collision, CushionReboundSticksOrSlidesAtTheContact) {
    // Cushion at -z of the ball, normal +z; the push N = (0, -s, c) with s = sin φ = 0.14.
    const glm::vec3 n(0, 0, 1);
    const float s = 0.14f, c2 = 1.0f - s * s, c = std::sqrt(c2);
    const float V = 1.0f;
    const float W = 10.0f / kR;  // side spin whose contact speed R·W is 10 m/s
    const float slip = std::sqrt(c2 * 100.0f + s * s);
    struct Case {
        const char* name;
        glm::vec3 vel, spin;
        bool slides;
        glm::vec3 vel2, spin2;
        float sound;
    };
    const Case cases[] = {
        // Sticking: the contact point's slip is stopped; 0.85 restitution along the tilted push.
        {"head-on without spin",
         {0, 0, -V},
         kZero,
         false,
         {0, 0, V * (0.85f * c2 - 5.0f / 7.0f * s * s)},
         {0.1f * V / kR, 0, 0},
         V * (1.85f * c2 + 2.0f / 7.0f * s * s)},
        {"rolling straight in",
         {0, 0, -V},
         {-V / kR, 0, 0},
         false,
         {0, 0, V * (0.85f * c2 - s * s + 2.0f / 7.0f * s * (1.0f + s))},
         {(5.0f / 7.0f * (1.0f + s) - 1.0f) * V / kR, 0, 0},
         V * (1.85f * c2 + 2.0f / 7.0f * s * (1.0f + s))},
        // Sliding: strong side spin needs more than friction gives; u_s·Jn acts along the slip.
        {"head-on with side spin",
         {0, 0, -V},
         {0, W, 0},
         true,
         {0.37f * c2 * 10.0f / slip, 0, -V + 1.85f * c2 * V + 0.37f * c * V * s * s / slip},
         kZero,
         -1.0f},
        // No normal speed, no impulse: the ball runs on along the cushion.
        {"along the cushion", {1, 0, 0}, kZero, true, {1, 0, 0}, kZero, 0.0f},
    };
    for (const Case& k : cases) {
        cushionSounds.clear();
        BillardStatus status("ball", BillardState::rolling, kZero, kZero, k.vel, k.spin);
        Log::Capture log;
        GamePhysics::CollisionTable(status, n, glm::vec3(0.5f, 0, 0.7f), glm::vec3(0.1f, 0, 0));
        EXPECT_EQ(log.Contains("collision u change"), k.slides) << k.name;
        EXPECT_TRUE(log.Contains("1 for vel: ")) << k.name;
        EXPECT_EQ(status.state(), BillardState::collision) << k.name;
        EXPECT_EQ(status.t(), 0.0f) << k.name;
        EXPECT_EQ(status.position(), glm::vec3(0.5f, 0, 0.7f)) << k.name;
        EXPECT_EQ(status.angular(), glm::vec3(0.1f, 0, 0)) << k.name;
        EXPECT_EQ(status.velocity().y, 0.0f) << k.name;
        ExpectNear(status.velocity(), k.vel2, 2e-5f, k.name);
        if (k.spin2 != kZero) {
            ExpectNear(status.angularVelocity(), k.spin2, 2e-5f * std::fabs(k.spin2.x), k.name);
        }
        ASSERT_EQ(cushionSounds.size(), 1u) << k.name;
        if (k.sound >= 0.0f) {
            EXPECT_NEAR(cushionSounds[0], k.sound, 2e-5f) << k.name;
        }
    }
}

TEST_F(Collision, CushionLineReportsTheNewVelocities) {
    BillardStatus status("ball", BillardState::sliding, kZero, kZero, {0, 0, -1}, kZero);
    Log::Capture log;
    GamePhysics::CollisionTable(status, {0, 0, 1}, kZero, kZero);
    EXPECT_TRUE(
        log.Contains("1 for vel: (0.000000, 0.000000, 0.819340); angularVel :(3.499563, 0.000000, 0.000000); "
                     "c0: 0.990152"))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
}

TEST_F(Collision, CushionIgnoresBallsAtRestOrPocketedAndFlatNormals) {
    for (BillardState state : {BillardState::stationary, BillardState::pocketed}) {
        BillardStatus status("ball", state, kZero, kZero, {0, 0, -1}, kZero);
        GamePhysics::CollisionTable(status, {0, 0, 1}, glm::vec3(1.0f), kZero);
        EXPECT_EQ(status.state(), state);
        EXPECT_EQ(status.velocity(), glm::vec3(0, 0, -1));
        EXPECT_EQ(status.position(), kZero);
    }
    EXPECT_TRUE(cushionSounds.empty());
    // A normal with no horizontal part carries no direction: only the vertical velocity goes.
    BillardStatus status("ball", BillardState::rolling, kZero, kZero, {0.3f, 0.2f, -1}, {1, 2, 3});
    GamePhysics::CollisionTable(status, {0, 1, 0}, kZero, kZero);
    EXPECT_EQ(status.velocity(), glm::vec3(0.3f, 0, -1));
    EXPECT_EQ(status.angularVelocity(), glm::vec3(1, 2, 3));
}

TEST(DeepestContact, SmallestSeparationWinsAndTiesKeepTheFirst) {
    struct Contact {
        float separation = 0.0f;
        int id = -1;
    };
    struct Case {
        std::vector<float> separations;
        int index;
    };
    const Case cases[] = {
        {{0.01f}, 0}, {{0.01f, -0.002f, 0.0f}, 1}, {{-0.1f, -0.1f}, 0}, {{0.3f, 0.2f, 0.2f}, 1}, {{}, -1},
    };
    for (const Case& c : cases) {
        std::vector<Contact> contacts;
        for (float s : c.separations) contacts.push_back({s, static_cast<int>(contacts.size())});
        EXPECT_EQ(GamePhysics::GetNormalContactPointIndex(contacts), c.index);
        Log::Capture log;
        Contact best = GamePhysics::GetNormalContactPoint(contacts);
        EXPECT_EQ(best.id, c.index);
        EXPECT_EQ(log.Contains(Log::Level::Error, "without contacts"), c.index < 0);
    }
}

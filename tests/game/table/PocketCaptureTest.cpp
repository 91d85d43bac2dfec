/*
 * Checks when a pocket takes a ball, on tables loaded through the atlas in a headless application.
 * The first three tests set position and velocity by hand and call the trigger handlers directly,
 * so no frame runs and those values alone decide. The shot test steps app.Frame() instead and
 * follows the ball until it is hidden. The last test derives mouth lines from the cushion data and
 * scans a grid of spots around them. Fixture tests read captures from heard, which must be cleared
 * before counting a new ball's reports.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/Resources.h"
#include "game/balls/Billard.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/BillardStatus.h"
#include "game/physics/GamePhysics.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"

using ZELQ::BillardState;

namespace {
AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

// The classic table on show with one listener recording every capture.
struct PocketsOnClassic : ::testing::Test {
    Application app{Headless()};
    TableAtlasSO atlas;
    Table* table = nullptr;
    std::vector<std::pair<int, ZELQ::Billard*>> heard;
    const float R = ZELQ::GamePhysics::R();

    void SetUp() override {
        Template t;
        ASSERT_TRUE(atlas.TryGetValue(1, t));
        table = app.scene().Instantiate(t)->GetComponent<Table>();
        table->SetPocketListener([this](int id, ZELQ::Billard* b) { heard.emplace_back(id, b); });
    }

    ZELQ::Billard* MakeBall(int number, const glm::vec3& at) {
        GameObject* go = app.scene().CreateObject("Ball_" + std::to_string(number));
        go->SetLayer(ZELQ::BillardPhysics::BallLayer);
        go->AddComponent<Rigidbody>()->SetMass(0.170097f);
        go->AddComponent<SphereCollider>()->SetRadius(R);
        go->AddComponent<ZELQ::BillardPhysics>();
        auto* ball = go->AddComponent<ZELQ::Billard>();
        ball->Init(number, number == 0 ? ZELQ::BillardNormalType::Cue : ZELQ::BillardNormalType::Goal);
        ball->InitPosition(at, false);
        return ball;
    }

    // Gives the ball an analytic velocity in the rolling phase, as it has while moving.
    static void SetMoving(ZELQ::Billard* ball, const glm::vec3& vel) {
        // The position is read back from the transform, so place the ball first. The call also
        // replaces the stationary state of a newly placed ball, which the pocket ignores.
        ball->physics()->status()->InitStatus(BillardState::rolling, ball->transform().position(),
                                              glm::vec3(0.0f), vel, glm::vec3(0.0f), 0.0f);
    }
};
}  // namespace

// Side pocket 2 sits at (0.549, 0, 0), facing +x, trigger radius 0.04 (1.2 × = 0.048, just past
// the mouth line x = 0.5; 0.8 × = 0.032). Distances below are in trigger radii.
TEST_F(PocketsOnClassic, CaptureRulesByDistanceSpeedAndBall) {
    PocketTrigger* pocket = table->GetPocketById(2);
    ASSERT_NE(pocket, nullptr);
    ASSERT_FLOAT_EQ(pocket->Radius(), 0.04f);
    const glm::vec3 c = pocket->position();
    // Neighbouring rows bracket the limits. 1.15 radii (0.046) is within 0.048 and 1.25 (0.05) is
    // beyond it; a speed of 0.1 still counts as slow, 0.11 does not. For the cue ball, 0.65 radii
    // (0.026) lies inside 0.032 and 0.9 (0.036) outside it.
    struct Case {
        const char* name;
        int number;
        float distance;  // from the centre, on the table side, in radii
        glm::vec3 velocity;
        // True goes through OnTriggerEnter, false through OnTriggerStay. The last two rows differ
        // only in this and get opposite results.
        bool entering;
        bool captured;
    } cases[] = {
        {"slow numbered ball drops whatever its heading", 3, 1.15f, {-0.1f, 0, 0}, false, true},
        {"slow numbered ball entering drops too", 3, 1.15f, {0, 0, 0.1f}, true, true},
        {"at 0.11 the heading counts", 3, 1.15f, {-0.11f, 0, 0}, false, false},
        {"fast numbered ball heading in", 3, 0.85f, {0.8f, 0, 0.1f}, false, true},
        {"fast numbered ball heading out", 3, 0.85f, {-0.8f, 0, 0}, false, false},
        {"beyond 1.2 radii nothing drops", 3, 1.25f, {0.05f, 0, 0}, false, false},
        {"slow cue ball near the rim stays", 0, 0.9f, {0.05f, 0, 0}, false, false},
        {"slow cue ball near the centre drops", 0, 0.65f, {0.05f, 0, 0}, false, true},
        {"fast cue ball near the rim is protected", 0, 0.9f, {1.5f, 0, 0}, false, false},
        {"fast cue ball deep in drops", 0, 0.5f, {1.5f, 0, 0}, false, true},
        {"cue ball entering is only bent", 0, 0.5f, {1.5f, 0, 0}, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        heard.clear();
        // Shifted against the pocket's +x facing: 1.15 radii puts the ball at x = 0.549 - 0.046 =
        // 0.503, and a positive x velocity heads in.
        ZELQ::Billard* ball = MakeBall(k.number, c - glm::vec3(k.distance * pocket->Radius(), 0, 0));
        SetMoving(ball, k.velocity);
        Collider& collider = *ball->physics()->Collider();
        if (k.entering)
            pocket->OnTriggerEnter(collider);
        else
            pocket->OnTriggerStay(collider);
        EXPECT_EQ(ball->PhysicsState() == BillardState::pocketed, k.captured);
        // Fatal because heard[0] is read below; it also catches a report sent without a capture.
        ASSERT_EQ(heard.size(), k.captured ? 1u : 0u);
        if (k.captured) {
            EXPECT_EQ(heard[0].first, 2);
            EXPECT_EQ(heard[0].second, ball);
            EXPECT_TRUE(ball->physics()->rigid()->isKinematic());
        }
        // Leaves the table empty for the next case. heard may still hold this ball's pointer until
        // the loop clears it.
        app.scene().DestroyImmediate(&ball->gameObject());
    }
}

TEST_F(PocketsOnClassic, CueBallEnteringIsBentTowardsTheCentre) {
    PocketTrigger* pocket = table->GetPocketById(2);
    // The centre lies straight along +x from here, so the velocity splits cleanly: x is the part
    // towards the centre and z the part across it.
    ZELQ::Billard* cue = MakeBall(0, pocket->position() - glm::vec3(0.03f, 0, 0));
    SetMoving(cue, {0.8f, 0, 0.3f});
    Log::Capture log;
    pocket->OnTriggerEnter(*cue->physics()->Collider());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "白球角度正确, 进入调整"));
    // 0.4 of the part towards the centre, 1.3 times the part across it.
    const glm::vec3 v = cue->physics()->velocity();
    // 0.8 × 0.4 = 0.32 and 0.3 × 1.3 = 0.39.
    EXPECT_NEAR(v.x, 0.32f, 1e-4f);
    EXPECT_NEAR(v.z, 0.39f, 1e-4f);
    EXPECT_NE(cue->PhysicsState(), BillardState::pocketed);

    // Heading away from the mouth it is left as it was.
    ZELQ::Billard* away = MakeBall(0, pocket->position() - glm::vec3(0.08f, 0, 0));
    SetMoving(away, {-0.8f, 0, 0.3f});
    pocket->OnTriggerEnter(*away->physics()->Collider());
    EXPECT_NEAR(away->physics()->velocity().x, -0.8f, 1e-6f);
}

TEST_F(PocketsOnClassic, RestingOrPocketedBallsAreIgnored) {
    PocketTrigger* pocket = table->GetPocketById(2);
    ZELQ::Billard* ball = MakeBall(5, pocket->position() - glm::vec3(0.02f, 0, 0));
    // Half a radius from the centre is well within reach, so only the ball's state can keep it up.
    pocket->OnTriggerStay(*ball->physics()->Collider());  // placed: stationary
    EXPECT_EQ(ball->PhysicsState(), BillardState::stationary);
    // Same spot, now rolling slowly. The first call captures the ball; the second finds it
    // pocketed and must not report it again.
    SetMoving(ball, {0.05f, 0, 0});
    pocket->OnTriggerStay(*ball->physics()->Collider());
    pocket->OnTriggerStay(*ball->physics()->Collider());
    EXPECT_EQ(heard.size(), 1u);
}

// Played through the physics: a ball driven at a pocket's mouth at a moderate speed is captured,
// reported once, runs round the cup, sinks below the cloth and is hidden.
TEST_F(PocketsOnClassic, BallDrivenIntoTheMouthFallsSinksAndHides) {
    struct Shot {
        int number;
        int pocket;
        glm::vec3 from;
    } shots[] = {{4, 1, {0.36f, 0, 0.76f}}, {9, 2, {0.3f, 0, 0.04f}}, {0, 4, {-0.37f, 0, -0.75f}}};
    for (const Shot& s : shots) {
        SCOPED_TRACE("ball " + std::to_string(s.number) + " to pocket " + std::to_string(s.pocket));
        heard.clear();
        PocketTrigger* pocket = table->GetPocketById(s.pocket);
        ZELQ::Billard* ball = MakeBall(s.number, s.from);
        const glm::vec3 dir = glm::normalize(pocket->position() - s.from);
        // The spin up × v / R is that of rolling without slipping: at the contact point it cancels
        // v, so the ball starts without a skid.
        ball->physics()->CueStrike(dir * 1.2f, glm::cross(glm::vec3(0, 1, 0), dir * 1.2f) / R);
        bool captured = false, sank = false, stayedInCup = true;
        // The frame limit ends a shot that never drops; such a ball then fails the checks after
        // the loop.
        for (int frame = 0; frame < 600 && ball->gameObject().activeSelf(); ++frame) {
            app.Frame();
            if (ball->PhysicsState() != BillardState::pocketed) continue;
            captured = true;
            glm::vec3 p = ball->transform().position();
            // Sunk means more than one radius below the cloth, y < -0.04 at the side pocket. Above
            // that depth the horizontal distance must stay within 1.2 radii plus a small
            // tolerance; below it the distance is no longer checked.
            if (p.y < -pocket->Radius())
                sank = true;
            else if (glm::length(glm::vec2(p.x, p.z) -
                                 glm::vec2(pocket->position().x, pocket->position().z)) >
                     pocket->Radius() * 1.2f + 1e-4f)
                stayedInCup = false;
        }
        EXPECT_TRUE(captured);
        EXPECT_TRUE(sank);
        EXPECT_TRUE(stayedInCup);
        EXPECT_FALSE(ball->gameObject().activeSelf());
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].first, s.pocket);
        EXPECT_EQ(heard[0].second, ball);
    }
}

namespace {
// A pocket's mouth line: the two ends of the cushion line nearest to the pocket on the table side,
// one either side of its axis (the jaws).
struct Mouth {
    // Both ends are (x, z) pairs, and they mean nothing unless found is true.
    glm::vec2 left{0.0f}, right{0.0f};
    bool found = false;
};
Mouth MouthOf(const nlohmann::json& curves, const PocketTrigger& pocket) {
    const glm::vec2 c(pocket.position().x, pocket.position().z);
    const glm::vec2 f(pocket.foward().x, pocket.foward().z);
    // f turned a quarter in the x-z plane. For a pocket facing +x, f = (1, 0) gives t = (0, 1), so
    // left is the jaw on the positive z side.
    const glm::vec2 t(-f.y, f.x);
    Mouth m;
    float bestLeft = 1e9f, bestRight = 1e9f;
    for (const auto& curve : curves)
        for (const auto& end : {curve["controlPoints"].front(), curve["controlPoints"].back()}) {
            const glm::vec2 p(end[0].get<float>(), end[2].get<float>());
            if (glm::dot(p - c, f) >= 0.0f) continue;
            const float d = glm::length(p - c);
            // Strict comparisons leave out an end exactly on the axis, so one point cannot serve
            // as both jaws.
            if (glm::dot(p - c, t) > 0.0f && d < bestLeft) bestLeft = d, m.left = p;
            if (glm::dot(p - c, t) < 0.0f && d < bestRight) bestRight = d, m.right = p;
        }
    // Each search starts at 1e9, so a side without any candidate fails this limit, as does one
    // whose nearest end is 0.2 or more away.
    m.found = bestLeft < 0.2f && bestRight < 0.2f;
    return m;
}
}  // namespace

// On every table, a slow ball (below the speed at which the heading counts) drops only once its
// centre has crossed the pocket's mouth line, and drops wherever it lies in the mouth past it.
TEST(PocketMouthLine, SlowBallsDropOnlyPastTheMouthLine) {
    const float R = ZELQ::GamePhysics::R();
    for (int tableId : {1, 2, 3, 4}) {
        Application app{Headless()};
        TableAtlasSO atlas;
        Template t;
        ASSERT_TRUE(atlas.TryGetValue(tableId, t));
        Table* table = app.scene().Instantiate(t)->GetComponent<Table>();
        auto data = Resources::LoadJson("Table/table_" + std::to_string(tableId));
        ASSERT_TRUE(data && data->contains("cushion"));
        GameObject* go = app.scene().CreateObject("Ball_3");
        go->SetLayer(ZELQ::BillardPhysics::BallLayer);
        go->AddComponent<Rigidbody>()->SetMass(0.170097f);
        go->AddComponent<SphereCollider>()->SetRadius(R);
        go->AddComponent<ZELQ::BillardPhysics>();
        auto* ball = go->AddComponent<ZELQ::Billard>();
        ball->Init(3, ZELQ::BillardNormalType::Goal);
        for (PocketTrigger* pocket : table->Pockets()) {
            SCOPED_TRACE("table " + std::to_string(tableId) + " pocket " + std::to_string(pocket->Id()));
            const Mouth m = MouthOf((*data)["cushion"]["curves"], *pocket);
            ASSERT_TRUE(m.found);
            const glm::vec2 f(pocket->foward().x, pocket->foward().z);
            const glm::vec2 mid = 0.5f * (m.left + m.right);
            const float halfWidth = 0.5f * glm::length(m.left - m.right);
            int dropped = 0;
            // Nine offsets by 25 depths. The offsets reach 0.8 of the half width, which keeps
            // clear of the jaws themselves, and the depths run from -0.03 to 0.03 in steps of
            // 0.0025.
            for (int a = -4; a <= 4; ++a)
                for (int d = -12; d <= 12; ++d) {
                    const float across = 0.2f * static_cast<float>(a),
                                depth = 0.0025f * static_cast<float>(d);
                    const glm::vec2 at =
                        mid + glm::normalize(m.left - m.right) * (across * halfWidth) + f * depth;
                    // Signed distance past the jaws' line, along the pocket's forward.
                    const float past = glm::dot(at - mid, f);
                    ball->InitPosition({at.x, 0.0f, at.y}, false);
                    // A speed of 0.05 is under the 0.1 at which a numbered ball still counts as
                    // slow, so its place alone decides.
                    ball->physics()->status()->InitStatus(BillardState::rolling, ball->transform().position(),
                                                          glm::vec3(0.0f), {f.x * 0.05f, 0.0f, f.y * 0.05f},
                                                          glm::vec3(0.0f), 0.0f);
                    pocket->OnTriggerStay(*ball->physics()->Collider());
                    const bool down = ball->PhysicsState() == BillardState::pocketed;
                    if (down) {
                        ++dropped;
                        EXPECT_GE(past, 0.0f) << "taken short of the mouth line at " << at.x << ", " << at.y;
                    }
                    // A drop is demanded only on the centre line, from depth 0.0025 on; d == 0 is
                    // the mouth line itself. Spots off the centre line are checked only for not
                    // dropping early.
                    if (a == 0 && d >= 1) EXPECT_TRUE(down) << "left in the mouth at depth " << past;
                    // One ball serves all 225 spots of every pocket, so its pocket state is
                    // cleared before it is placed again.
                    ball->physics()->status()->ResetPocket();
                }
            EXPECT_GT(dropped, 0);
        }
    }
}

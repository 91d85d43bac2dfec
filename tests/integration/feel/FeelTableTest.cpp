// The feel of a shot on the shipped settings, table 1 and the default cue, played through the
// whole attempt: how far the cue ball goes and how soon the turn comes back per power and hit
// point, follow and draw after a full-ball hit, cushion rebounds and pocket windows. The table is
// printed (it goes into the notes of a retune) and the targets of a pool-like shot are asserted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "game/balls/Billard.h"
#include "game/cue/CueSkinData.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/BillardStatus.h"
#include "game/physics/GamePhysics.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "tests/fixtures/ShotTable.h"
#include "tests/game/physics/PhysicsTestSupport.h"
#include "tests/integration/feel/FeelProbe.h"

using ZELQ::BillardState;
using ZELQ::GamePhysics;

namespace {

struct Hit {
    const char* name;
    glm::vec2 point;
};
const Hit kHits[] = {{"centre", {0, 0}}, {"follow", {0, 1}}, {"draw", {0, -1}}};
const float kPowers[] = {0.05f, 0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 1.0f};

// Down the long axis from the foot rail; the goal ball sits off the line.
LevelData Open() { return feel::Layout({0.0f, -0.8f}, {{0.42f, 0.75f}}); }

// The path a ball struck like this would roll on an endless cloth, and the time until its last
// phase ends: the model evolved alone, the position integrated as the rigid body does.
struct Free {
    float path = 0.0f;
    float rest = 0.0f;
};
Free Unbounded(glm::vec3 v, glm::vec3 w) {
    ZELQ::BillardStatus s("free", BillardState::sliding, glm::vec3(0.0f), glm::vec3(0.0f), v, w);
    Free f;
    f.path = glm::length(v) * Time::fixedDeltaTime;  // the strike's own step
    for (int n = 1; n < 100000; ++n) {
        GamePhysics::UpdateBallStatusDiscretization(Time::fixedDeltaTime, s);
        f.path += glm::length(s.velocity()) * Time::fixedDeltaTime;
        if (s.state() == BillardState::stationary) {
            f.rest = static_cast<float>(n + 1) * Time::fixedDeltaTime;
            break;
        }
    }
    return f;
}

}  // namespace

TEST(FeelTable, PathAndRestPerPowerAndHitPoint) {
    std::printf("%-7s %5s %8s %8s %9s %9s %8s\n", "hit", "power", "speed", "path m", "rest s", "turn s",
                "table m");
    float path[3][7];
    for (int h = 0; h < 3; ++h) {
        for (int p = 0; p < 7; ++p) {
            feel::Played shot = feel::Play(Open(), 0.0f, kPowers[p], kHits[h].point);
            ASSERT_TRUE(shot.ok) << shot.error;
            Free f = Unbounded(shot.strikeVelocity, shot.strikeSpin);
            path[h][p] = f.path;
            std::printf("%-7s %5.2f %8.3f %8.3f %9.2f %9.2f %8.3f\n", kHits[h].name, kPowers[p],
                        glm::length(shot.strikeVelocity), f.path, f.rest, shot.turnBack - shot.allStill,
                        shot.balls[0].path);
            const std::string label = std::string(kHits[h].name) + " at power " + std::to_string(kPowers[p]);
            // The turn comes back soon after the last ball has visibly stopped.
            ASSERT_GE(shot.turnBack, 0.0f) << label;
            EXPECT_LE(shot.turnBack - shot.allStill, 0.3f) << label;
            if (kPowers[p] == 1.0f) {
                EXPECT_LE(f.rest, 5.0f) << label;
                EXPECT_LE(shot.allStill, 5.0f) << label;
            }
        }
    }
    for (int p = 0; p < 7; ++p) {
        EXPECT_GT(path[1][p], path[0][p]) << "follow against centre at power " << kPowers[p];
        EXPECT_GT(path[0][p], path[2][p]) << "centre against draw at power " << kPowers[p];
    }
    EXPECT_GE(path[0][1], 0.10f);
    EXPECT_GE(path[0][3], 0.35f);
    EXPECT_LE(path[0][3], 0.6f);
    EXPECT_GE(path[0][6], 5.0f);
    EXPECT_LE(path[0][6], 9.0f);
}

TEST(FeelTable, RollingBrakesLessThanSliding) {
    physics_test::SettingsScope shipped(physics_test::ShippedSettings());
    const float sliding = GamePhysics::u_s() * GamePhysics::g();
    for (float speed = 0.11f; speed < 5.0f; speed += 0.1f) {
        ZELQ::BillardStatus s("roll", BillardState::rolling, glm::vec3(0.0f), glm::vec3(0.0f),
                              glm::vec3(0, 0, speed), glm::vec3(speed / GamePhysics::R(), 0, 0));
        GamePhysics::UpdateBallStatusDiscretization(Time::fixedDeltaTime, s);
        const float braking = (speed - glm::length(s.velocity())) / Time::fixedDeltaTime;
        EXPECT_LT(braking, sliding) << speed;
    }
}

namespace {
// The skin whose strike gives the most spin (the first of equals).
int StrongestSpinSkin() {
    int strongest = 0, most = -1;
    for (const CueSkinData& d : CueSkinDataSet::Instance().GetSortedLst())
        if (d.spin > most) most = d.spin, strongest = d.id;
    return strongest;
}
}  // namespace

// A full-ball hit that sends the object ball straight into corner pocket 1, 0.5 m ahead, at power
// 0.7 with the largest top or back offset: how far the cue ball follows or draws back from where
// it met the ball, with the default cue and with the cue of the strongest spin. The contact stops
// the cue ball dead and leaves its spin alone; the cloth then turns that spin into 2/7 of its
// speed at the rim.
TEST(FeelTable, FollowAndDrawAfterAFullBallHit) {
    const glm::vec2 f(0.70710677f, 0.70710677f);
    const glm::vec2 object = glm::vec2(0.508f, 0.908f) - 0.6f * f;
    const glm::vec2 cue = object - 0.5f * f;
    const float aim = 45.0f;
    const float R = GamePhysics::R();
    // Spin about the axis across the shot as a speed at the rim; positive turns like a forward roll.
    auto rim = [&](glm::vec3 w) { return (w.x * f.y - w.z * f.x) * R; };
    auto along = [&](glm::vec3 v) { return v.x * f.x + v.z * f.y; };
    for (int skin : {0, StrongestSpinSkin()}) {
        float moved[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const float b = k == 0 ? 1.0f : -1.0f;
            feel::Played shot = feel::Play(feel::Layout(cue, {object}), aim, 0.7f, {0.0f, b}, skin);
            ASSERT_TRUE(shot.ok && shot.contact) << shot.error;
            const feel::BallTrack& white = shot.balls[0];
            moved[k] = along(white.positions.back() - shot.cueAtContact);
            EXPECT_TRUE(shot.balls[1].pocketed) << skin;

            const size_t c = shot.contactFrame;
            ASSERT_LT(c, white.states.size());
            const float left = rim(white.spins[c]);
            EXPECT_LT(glm::length(white.velocities[c]), 1e-4f) << "a full-ball hit stops the cue ball";
            EXPECT_GT(left * b, 0.0f) << "the spin keeps its sense through the contact";
            size_t r = c;
            while (r < white.states.size() && white.states[r] != BillardState::rolling) ++r;
            ASSERT_LT(r, white.states.size()) << "the cue ball rolls again after the contact";
            const float rolls = along(white.velocities[r]);
            EXPECT_NEAR(rolls, 2.0f / 7.0f * left, 0.01f * std::fabs(left)) << skin << " " << b;
            std::printf(
                "cue %d, hit point %+.0f: strike %.3f m/s with %+.3f m/s at the rim, %+.3f left at "
                "the contact, rolls off at %+.3f m/s\n",
                skin, b, glm::length(shot.strikeVelocity), rim(shot.strikeSpin), left, rolls);
        }
        std::printf("cue %d, power 0.7, object ball 0.5 m ahead: follow %+.3f m, draw %+.3f m\n", skin,
                    moved[0], moved[1]);
        if (skin == 0) {
            // The default cue: the most its spin allows without breaking the full-power rows.
            EXPECT_GE(moved[0], 0.3f);
            EXPECT_LE(moved[1], -0.1f);
        } else {
            EXPECT_GE(moved[0], 0.4f);
            EXPECT_LE(moved[1], -0.3f);
        }
    }
}

// The most top or back spin a strike gives, at the largest hit-point offset, as a fraction of the
// natural roll of the speed it gives: with the default cue and with the cue of the strongest spin.
TEST(FeelTable, SpinAtTheLargestOffsetAgainstNaturalRoll) {
    const int strongest = StrongestSpinSkin();
    const float R = GamePhysics::R();
    for (int skin : {0, strongest}) {
        for (float b : {1.0f, -1.0f}) {
            feel::Played shot = feel::Play(Open(), 0.0f, 0.5f, {0.0f, b}, skin);
            ASSERT_TRUE(shot.ok) << shot.error;
            // Along +z, natural roll turns about +x at v / R.
            const float fraction = shot.strikeSpin.x * R / shot.strikeVelocity.z;
            std::printf("cue %d, hit point %+.0f: spin %.3f of natural roll\n", skin, b, fraction);
            EXPECT_GE(std::fabs(fraction), skin == 0 ? 0.75f : 1.0f - 1e-6f) << skin;
            EXPECT_GT(fraction * b, 0.0f) << "top spin above the centre, back spin below";
        }
    }
}

namespace {
// Sends ball 0 of `t` rolling from `from` along `dir` at `speed`.
void Roll(shot_fixture::ShotTable& t, glm::vec3 from, glm::vec3 dir, float speed) {
    t.Place({from});
    const glm::vec3 v = dir * speed;
    t.balls[0]->CueStrike(v, glm::vec3(v.z, 0.0f, -v.x) / GamePhysics::R());
}
float Degrees(glm::vec3 v, glm::vec3 normal) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(v), normal), -1.0f, 1.0f)));
}
}  // namespace

// A rolling ball into the right rail (x = 0.5) at 30, 45 and 60 degrees from its normal: the angle
// it leaves at right after the contact and once it rolls again, and the speed it keeps.
TEST(FeelTable, CushionRebounds) {
    std::printf("%6s %6s %10s %10s %8s\n", "in deg", "m/s", "out deg", "rolled deg", "kept");
    for (float in : {30.0f, 45.0f, 60.0f}) {
        float lastRolled = 0.0f;
        for (float speed : {0.6f, 1.5f, 3.0f}) {
            shot_fixture::ShotTable t(1, 1);
            ASSERT_TRUE(t.ok());
            const float a = glm::radians(in);
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            Roll(t, glm::vec3(0.5f, 0.0f, -0.3f) - dir * 0.12f, dir, speed);
            glm::vec3 out(0.0f), rolled(0.0f);
            float before = speed;
            t.RunToRest(3000, [&] {
                const glm::vec3 v = t.balls[0]->velocity();
                if (out == glm::vec3(0.0f) && v.x < 0.0f) out = v;
                if (out != glm::vec3(0.0f) && rolled == glm::vec3(0.0f) &&
                    t.balls[0]->state() == BillardState::rolling)
                    rolled = v;
                if (out == glm::vec3(0.0f)) before = glm::length(v);
            });
            ASSERT_NE(out, glm::vec3(0.0f)) << in << " at " << speed;
            const glm::vec3 normal(-1.0f, 0.0f, 0.0f);
            const float outDeg = Degrees(out, normal);
            const float rolledDeg = rolled == glm::vec3(0.0f) ? outDeg : Degrees(rolled, normal);
            std::printf("%6.0f %6.1f %10.1f %10.1f %8.2f\n", in, speed, outDeg, rolledDeg,
                        glm::length(out) / before);
            // It comes off on the table's side, slower, further from the normal the wider it came in.
            EXPECT_LT(glm::length(out), before);
            EXPECT_LT(outDeg, 90.0f);
            if (speed == 0.6f) {
                EXPECT_GT(rolledDeg, lastRolled);
                lastRolled = rolledDeg;
            }
        }
    }
}

// Each pocket of table 1: a rolling ball sent along the pocket's axis from 0.35 m out, shifted
// sideways, drops into it over a window of shifts; fast balls need a cleaner line than slow ones.
TEST(FeelTable, PocketWindows) {
    shot_fixture::ShotTable t(1, 1);
    ASSERT_TRUE(t.ok());
    int taken = -1;
    for (PocketTrigger* pocket : t.table->Pockets())
        pocket->AddListener([&taken](int id, ZELQ::Billard*) { taken = id; });
    std::printf("%6s %6s %16s\n", "pocket", "m/s", "window mm");
    for (PocketTrigger* pocket : t.table->Pockets()) {
        const glm::vec3 f = pocket->foward();
        const glm::vec3 side(-f.z, 0.0f, f.x);
        float widths[3] = {0, 0, 0};
        int k = 0;
        for (float speed : {0.8f, 1.5f, 4.0f}) {
            float lo = 1.0f, hi = -1.0f;
            for (int mm = -80; mm <= 80; mm += 2) {
                const float shift = static_cast<float>(mm) * 0.001f;
                const glm::vec3 from = pocket->position() - f * 0.35f + side * shift;
                taken = -1;
                Roll(t, from, f, speed);
                t.RunToRest(600);
                if (taken == pocket->Id()) lo = std::min(lo, shift), hi = std::max(hi, shift);
            }
            widths[k++] = hi - lo;
            std::printf("%6d %6.1f %7.0f to %+4.0f\n", pocket->Id(), speed, lo * 1000.0f, hi * 1000.0f);
            EXPECT_LE(lo, 0.0f) << "pocket " << pocket->Id() << " at " << speed;
            EXPECT_GE(hi, 0.0f) << "pocket " << pocket->Id() << " at " << speed;
        }
        EXPECT_LE(widths[2], widths[0]) << "pocket " << pocket->Id();
    }
}

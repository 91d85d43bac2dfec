/*
 * Takes a running attempt back to an earlier moment by writing saved values into the live objects.
 * Capture gathers clocks, running routines and tweens, random state, balls, controller, game, cue
 * and buff into one State. Restore puts back time first, stops what started since, then restores
 * the balls, the objects around them and finally the physics membership. State holds plain
 * pointers to the application, balls and shadows, so it is usable only while those objects live.
 * Restore does not discard it, so one capture can serve several restores.
 */
#include "game/level/TurnSnapshot.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/SoundEmitter.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardShadow.h"
#include "game/level/GameManager.h"
#include "game/level/GameRandom.h"
#include "game/level/LevelCue.h"
#include "game/level/LevelEffects.h"
#include "game/physics/BillardPhysics.h"
#include "game/progress/ApplicationModel.h"

namespace {

// The motion and settings of a rigid body, which the ball's transform does not hold.
struct Body {
    float mass = 1.0f;
    bool kinematic = false, sleeping = false;
    glm::vec3 linear{0.0f}, angular{0.0f};
    float maxAngular = 0.0f;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
};

// One ball's saved state. An empty `body` or `colliderOn` means the ball had none at capture, and
// Restore then leaves that part alone.
struct Ball {
    ZELQ::Billard* billard = nullptr;
    bool active = false;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    ZELQ::Billard::Saved rules;
    ZELQ::BillardPhysics::Saved model;
    std::optional<Body> body;
    std::optional<bool> colliderOn;
};

}  // namespace

struct TurnSnapshot::State {
    Application* app = nullptr;
    Time::Clocks clocks;
    Application::FrameClock frame;
    std::vector<RoutineHandle> routines;
    // Weak references, so the snapshot does not keep finished tweens alive.
    std::vector<std::weak_ptr<detail::TweenCore>> tweens;
    GameRandom::State random;
    int32_t levelFailCount = 0;
    std::vector<Ball> balls;
    std::vector<ZELQ::BillardShadow*> shadows;
    std::shared_ptr<const ZELQ::BillardController::Saved> controller;
    std::shared_ptr<const GameManager::Saved> game;
    std::shared_ptr<const LevelCue::TurnState> cue;
    std::optional<LevelEffects::BuffState> buff;
    PhysicsWorld::Membership world;
};

TurnSnapshot::TurnSnapshot() = default;
TurnSnapshot::~TurnSnapshot() = default;

// Drops the earlier snapshot first, so after a failed call there is nothing to restore rather than
// an outdated state.
bool TurnSnapshot::Capture(Application& app, std::string& error) {
    state.reset();
    GameManager* game = GameManager::Instance();
    ZELQ::BillardController* controller = ZELQ::BillardController::Instance();
    LevelCue* cue = LevelCue::Find();
    auto s = std::make_unique<State>();
    // A null save counts as no running attempt, just like a missing game.
    s->game = game ? game->Save() : nullptr;
    if (!s->game || !controller || !cue) {
        error = "no attempt is running";
        return false;
    }
    s->app = &app;
    s->clocks = Time::Save();
    s->frame = app.frameClock();
    s->routines = app.scene().routines().Running();
    s->tweens = app.tweens().Running();
    s->random = GameRandom::Save();
    s->levelFailCount = ApplicationModel::LevelFailCount;
    for (ZELQ::Billard* b : app.scene().FindObjectsOfType<ZELQ::Billard>(true)) {
        Ball ball;
        ball.billard = b;
        ball.active = b->gameObject().activeSelf();
        const Transform& t = b->transform();
        ball.position = t.localPosition();
        ball.rotation = t.localRotation();
        ball.scale = t.localScale();
        ball.rules = b->Save();
        if (ZELQ::BillardPhysics* p = b->physics()) {
            ball.model = p->Save();
            if (const Rigidbody* r = p->rigid())
                ball.body = Body{r->mass(),
                                 r->isKinematic(),
                                 r->IsSleeping(),
                                 r->velocity(),
                                 r->angularVelocity(),
                                 r->maxAngularVelocity(),
                                 r->collisionDetectionMode()};
            if (const SphereCollider* c = p->Collider()) ball.colliderOn = c->enabled();
        }
        s->balls.push_back(std::move(ball));
    }
    s->shadows = app.scene().FindObjectsOfType<ZELQ::BillardShadow>(true);
    s->controller = controller->Save();
    s->cue = cue->SaveTurn();
    if (LevelEffects* effects = LevelEffects::Find()) s->buff = effects->SaveBuff();
    s->world = app.physics().SaveMembership();
    // Stored only once complete, so Restore cannot meet a half-filled State.
    state = std::move(s);
    return true;
}

// False can mean two things. From the first two checks, nothing has been changed; from the physics
// check at the end, everything else has already been written back, so the attempt is not as it was
// before the call.
bool TurnSnapshot::Restore(std::string& error) {
    if (!state) {
        error = "nothing was captured";
        return false;
    }
    State& s = *state;
    Application& app = *s.app;
    GameManager* game = GameManager::Instance();
    ZELQ::BillardController* controller = ZELQ::BillardController::Instance();
    LevelCue* cue = LevelCue::Find();
    // The pointers in State belong to the captured application, so this must pass before any of
    // them is used.
    if (Application::Instance() != &app || !game || !controller || !cue) {
        error = "the captured attempt is gone";
        return false;
    }
    Time::Restore(s.clocks);
    app.RestoreFrameClock(s.frame);
    // What the shot set going stops with it; a sound plays out and goes back to its pool, and
    // nothing in play listens to it.
    app.scene().routines().StopStartedSince(s.routines, [](const void* owner) {
        // The owner arrives as a bare pointer and must be the address of a Component for this cast
        // to hold. A null owner is not treated as a sound.
        const auto* c = static_cast<const Component*>(owner);
        return c && dynamic_cast<const SoundEmitter*>(c) != nullptr;
    });
    app.tweens().KillStartedSince(s.tweens);
    GameRandom::Restore(s.random);
    // The rules offer buffs by the failures so far; a shot that failed the attempt counted one.
    ApplicationModel::LevelFailCount = s.levelFailCount;

    // A ball made during the shot (its pool ran dry) leaves the table; the next shot makes its own.
    for (ZELQ::Billard* b : app.scene().FindObjectsOfType<ZELQ::Billard>(true)) {
        auto known =
            std::find_if(s.balls.begin(), s.balls.end(), [b](const Ball& k) { return k.billard == b; });
        if (known == s.balls.end()) b->gameObject().SetActive(false);
    }
    for (const Ball& ball : s.balls) {
        ZELQ::Billard* b = ball.billard;
        b->transform().RestoreLocalPose(ball.position, ball.rotation, ball.scale);
        b->Restore(ball.rules);
        ZELQ::BillardPhysics* p = b->physics();
        if (p) p->Restore(ball.model);
        // Needs a body both now and at capture; a ball without physics skips this block.
        if (Rigidbody* r = p ? p->rigid() : nullptr; r && ball.body) {
            const Body& k = *ball.body;
            r->SetMass(k.mass);
            r->SetKinematic(k.kinematic);
            r->SetMaxAngularVelocity(k.maxAngular);
            r->SetVelocity(k.linear);
            r->SetAngularVelocity(k.angular);
            r->SetCollisionDetectionMode(k.detection);
            // Sleep or wake comes after the velocities, so the captured state has the last word
            // whatever the setters above did to it.
            if (k.sleeping)
                r->Sleep();
            else
                r->WakeUp();
        }
        if (SphereCollider* c = p ? p->Collider() : nullptr; c && ball.colliderOn)
            c->SetEnabled(*ball.colliderOn);
        // The active flag goes back last, so anything that runs on activation sees the restored
        // pose, rules and physics.
        b->gameObject().SetActive(ball.active);
    }
    // Shadows are only the look: each lent one follows its ball again.
    for (ZELQ::BillardShadow* shadow : s.shadows) shadow->Hide();
    // A second pass, after every captured shadow is hidden. In a single pass, a shadow just shown
    // for one ball could be hidden again. One lent out only during the shot stays hidden.
    for (const Ball& ball : s.balls)
        if (ball.rules.shadowLent) ball.rules.shadowLent->Show(&ball.billard->transform());

    // Controller, game and cue follow the balls, so whatever they read from a ball is already the
    // captured value.
    controller->Restore(*s.controller);
    game->Restore(*s.game);
    if (s.cue) cue->RestoreTurn(*s.cue);
    // Skipped unless the effects object exists now and a buff state was saved from it at capture.
    if (LevelEffects* effects = LevelEffects::Find(); effects && s.buff) effects->RestoreBuff(*s.buff);
    // Enabling colliders and activating balls above can change what the physics world holds, so
    // its membership is put back after them.
    if (!app.physics().RestoreMembership(s.world)) {
        error = "the physics world no longer holds the captured colliders";
        return false;
    }
    return true;
}

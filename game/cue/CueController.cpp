/*
 * Runs the aiming side of the player's turn: it sets the cue at the cue ball, turns it by drags,
 * taps and channel events, draws the predicted first contact, and converts a pull into a strike.
 * StartCheck prepares the turn, and the end of its slide-in opens canRotate, the flag that lets
 * Update and the channel handlers move the cue until HideCue or CueShrike closes it. The guide
 * lines are worked out only in rayCastNext, so code that changes the heading must call it
 * afterwards. That cast starts from the position and reach stored by generateNormalBillardStatus,
 * which must run again whenever the cue ball is placed elsewhere.
 */
#include "game/cue/CueController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/audio/AudioPlayer.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardLook.h"
#include "game/cue/CueSkin.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/cue/DragHitPoint.h"
#include "game/cue/DragRotate.h"
#include "game/cue/ShowLine.h"
#include "game/cue/SkinBuffer.h"
#include "game/events/FloatEventChannelSO.h"
#include "game/events/IntEventChannelSO.h"
#include "game/events/Vector3EventChannelSO.h"
#include "game/level/GameManager.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/BillardStatus.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/ApplicationModel.h"
#include "game/table/BoundHit.h"
#include "game/table/PositionCheck.h"
#include "game/table/Table.h"
#include "game/ui/effects/EffectManager.h"

namespace {

constexpr float kPi = 3.14159265358979f;

float R() { return ZELQ::GamePhysics::R(); }

// Signed angle in degrees about up from `from` to `to` (table plane); positive turns +z towards +x.
float signedAngleUp(glm::vec3 from, glm::vec3 to) {
    // atan2 keeps small angles exact where acos of a dot product near 1 does not.
    const float s = from.z * to.x - from.x * to.z;  // (from x to).y
    // From (0,0,1) to (1,0,0), s is 1 and c is 0, which gives +90 degrees. The vectors need no
    // normalising, because both terms grow by the same factor.
    const float c = from.x * to.x + from.z * to.z;
    // Both terms are zero when either vector has no length on the table plane, such as a pointer
    // exactly on the pivot; that counts as no turn.
    if (s == 0.0f && c == 0.0f) return 0.0f;
    return glm::degrees(std::atan2(s, c));
}

// The shortest signed turn from `a` to `b` degrees, in -180..180.
float deltaAngle(float a, float b) {
    // fmod keeps the sign and leaves less than one full turn, so a single correction is enough:
    // from 350 to 10 the difference is -340, which becomes +20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

ZELQ::BillardController* balls() { return ZELQ::BillardController::Instance(); }
EffectManager* effects() { return EffectManager::Instance(); }

}  // namespace

void CueController::Awake() {
    // A second live controller stops here, before it can replace the finder or switch its own
    // object off.
    if (!Publish(this)) return;
    // The finder looks the instance up on each call, so it answers null once the controller is
    // gone instead of keeping an old pointer.
    LevelCue::find = []() -> LevelCue* { return CueController::Instance(); };
    gameObject().SetActive(false);
    state.canRotate = false;
    state.angleRate = 1.0f;
    state.targetNormal = glm::vec3(0.0f);
}

void CueController::OnDestroy() {
    // The channels hold a raw pointer to this object, so passing nulls to BindChannels must
    // unsubscribe it before it goes away.
    holderTween.Kill();
    BindChannels(nullptr, nullptr, nullptr, nullptr);
    Unpublish(this);
}

void CueController::BindChannels(Vector3EventChannelSO* cuePointChangeSO, FloatEventChannelSO* cueRotateSO,
                                 FloatEventChannelSO* powerValueChangeSO, IntEventChannelSO* cueNotchSO) {
    // The old channels are released before the new ones are stored, so binding the same channel
    // again does not deliver each event twice. Null arguments just leave that input unbound.
    if (boundPoint) boundPoint->OnEventRaised.Remove({this, &CueController::OnCuePointChange});
    if (boundRotate) boundRotate->OnEventRaised.Remove({this, &CueController::LittleRotate});
    if (boundPower) boundPower->OnEventRaised.Remove({this, &CueController::OnPowerChange});
    if (boundNotch) boundNotch->OnEventRaised.Remove({this, &CueController::NotchRotate});
    boundPoint = cuePointChangeSO;
    boundRotate = cueRotateSO;
    boundPower = powerValueChangeSO;
    boundNotch = cueNotchSO;
    if (boundPoint) boundPoint->OnEventRaised.Add({this, &CueController::OnCuePointChange});
    if (boundRotate) boundRotate->OnEventRaised.Add({this, &CueController::LittleRotate});
    if (boundPower) boundPower->OnEventRaised.Add({this, &CueController::OnPowerChange});
    if (boundNotch) boundNotch->OnEventRaised.Add({this, &CueController::NotchRotate});
}

bool CueController::playerTurn() const {
    const GameManager* g = GameManager::Instance();
    return g && g->IsPlayerTime();
}

// ---- the turn -------------------------------------------------------------------------------

void CueController::StartCheck(const glm::vec3& direction) {
    // Loads the skin data along with the model; the guide line length, strike speed and spin all
    // read that data later in the turn.
    InitCueSkin(ApplicationModel::CurrentCueSkinId);
    ZELQ::BillardController* b = balls();
    state.whiteBillard = b ? b->GetWhitBillard() : nullptr;
    if (!state.whiteBillard) {
        Log::Warning("StartCheck without a cue ball");
        return;
    }
    const glm::vec3 at = state.whiteBillard->transform().position();
    transform().SetPosition(at);
    glm::vec3 d = direction;
    d.y = 0.0f;
    // Yaw 0 faces +z, so atan2 takes x first: a direction of (1,0,0) gives 90 degrees. A direction
    // with no length on the table plane keeps the present heading.
    if (glm::dot(d, d) > 1e-12f) setYaw(glm::degrees(std::atan2(d.x, d.z)));
    showHolder(true);
    if (cueSkin) cueSkin->Init();
    // The prop flags must be read before initLinePropColor below, which picks its colours by
    // isLoneLine.
    initProp100Status();
    initProp101Status();
    state.point = glm::vec2(0.0f);
    state.isTapChange = false;
    state.isRotateDrag = false;
    state.isWhiteDrag = false;
    state.canRotate = false;
    generateNormalBillardStatus();
    // No ball carries -1, so the first ball met by the cast counts as a change and colours the hit
    // line afresh.
    state.hitLineNumber = -1;
    initLinePropColor();
    if (cueSkin) cueSkin->ShowSkin();
    holderTween.Kill();
    if (cueSkinParent) {
        // The cue appears fully drawn back and slides up to the ball. Aiming stays closed until
        // the slide ends, so input cannot compete with the tween for the holder's position.
        cueSkinParent->SetLocalPosition(CuePosition(state.point, 1.0f));
        WeakRef<CueController> self(this);
        holderTween = Tween::LocalMove(*cueSkinParent, CuePosition(state.point, 0.0f), strikeSeconds)
                          .OnComplete([self] {
                              CueController* c = self.Get();
                              if (!c) return;
                              // Must be set before initHand, which does nothing while canRotate is
                              // false.
                              c->state.canRotate = true;
                              c->initHand();
                              c->rayCastNext();
                          });
    } else {
        // With no holder there is no slide to wait for, so aiming opens at once.
        state.canRotate = true;
        rayCastNext();
    }
    gameObject().SetActive(true);
}

void CueController::HideCue() {
    state.canRotate = false;
    state.isRotateDrag = false;
    state.isTapChange = false;
    // A cue ball still being carried is put down where it stands, through the same InitPosition
    // call that HoldWhiteDown uses.
    if (state.isWhiteDrag && state.whiteBillard)
        state.whiteBillard->InitPosition(state.whiteBillard->transform().position(), false);
    state.isWhiteDrag = false;
    holderTween.Kill();
    hideHand();
    gameObject().SetActive(false);
}

// Local position of the cue for hit point `p` and pull `v`. Each unit of pull adds 10 radii behind
// the ball, and the root follows the ball's curve: a centre hit stands 1 radius back, while p =
// (1, 0) gives sqrt(1 - 0.9 * 0.36), about 0.82 radii. While `p` is no longer than 1 the root's
// argument cannot fall below 0.676.
glm::vec3 CueController::CuePosition(glm::vec2 p, float v) const {
    const float qx = 0.6f * p.x, qy = 0.6f * p.y;
    const float r = R();
    return glm::vec3(qx * r + cueBias.x, qy * r + cueBias.y,
                     (-10.0f * v - std::sqrt(1.0f - 0.9f * (qx * qx + qy * qy))) * r + cueBias.z);
}

// Maps a pull of 0..1 to a speed from cueMinVel up to 2.2 + 0.008 * power, which is 2.6 for a
// power of 50. The exponent makes weak shots finer to control: a quarter pull adds only 0.125 of
// the range.
float CueController::CueSpeed(float value) const {
    value = std::clamp(value, 0.0f, 1.0f);
    return cueMinVel +
           std::pow(value, 1.5f) * (static_cast<float>(state.cueSkinData.power) * 0.008f + 2.2f - cueMinVel);
}

// Fixes the whole shot at the moment of the call, then plays the cue forward and hands the result
// to `then` on contact. Nothing that happens to the heading or the hit point during the animation
// can alter the strike.
void CueController::CueShrike(float value, StrikeCallback then) {
    state.canRotate = false;
    state.isRotateDrag = false;
    state.isTapChange = false;
    ZELQ::Billard* white = state.whiteBillard;
    // Clearing the pointer makes the carrying methods return early from now on, until StartCheck
    // fetches the ball again.
    state.whiteBillard = nullptr;
    if (!white) {
        ZELQ::BillardController* b = balls();
        white = b ? b->GetWhitBillard() : nullptr;
    }
    if (!white || !white->physics()) {
        Log::Error("CueShrike without a cue ball");
        return;
    }
    value = std::clamp(value, 0.0f, 1.0f);
    hideHand();
    if (cueSkin) cueSkin->Init();
    // `s` is the resting place at the ball and `f` is where the cue draws back to after contact. A
    // full shot withdraws 0.6 * 10 = 6 radii; a value of 1/3 gives sin(30 degrees) = 0.5 and so 3
    // radii.
    const glm::vec3 s = CuePosition(state.point, 0.0f);
    const glm::vec3 f = CuePosition(state.point, 0.6f * std::sin(value * kPi / 2.0f));
    const glm::vec3 velocity = Towards() * CueSpeed(value);
    const float spinRate = static_cast<float>(state.cueSkinData.spin) * 0.003f + 0.5f;
    const ZELQ::BillardPhysicsData data = ZELQ::GamePhysics::CueStrikeCal(
        *white->physics(), M, velocity, 0.0f, state.point.x, state.point.y, spinRate);
    // Copied here because rayCastNext rewrites both fields; the callback gets the first contact as
    // the guide lines last showed it.
    const bool fix = state.needFixFirstHit;
    const glm::vec3 fixPos = state.fixedFirstHitPos;
    WeakRef<CueController> self(this);
    auto meet = [self, data, fix, fixPos, f, then = std::move(then)] {
        // The strike is delivered before the controller is looked up, since it does not depend on
        // it. What follows is only the cue's own display and needs the controller alive.
        if (then) then(data, fix, fixPos);
        CueController* c = self.Get();
        if (!c) return;
        c->hideLines();
        // The draw-back waits one frame and is shortened by the same amount, so it still ends 0.25
        // seconds after contact: 0.02 of delay plus 0.23 of movement. A frame longer than that
        // gives a duration of 0 rather than a negative one.
        const float frame = Time::deltaTime();
        if (c->cueSkinParent)
            c->holderTween = Tween::LocalMove(*c->cueSkinParent, f, std::max(0.25f - frame, 0.0f))
                                 .SetEase(Ease::Linear)
                                 .SetDelay(frame);
        // The object is switched off and the skin given back only after the fade, or at once when
        // there is no skin to fade.
        auto done = [self] {
            CueController* cc = self.Get();
            if (!cc) return;
            cc->gameObject().SetActive(false);
            cc->RecycleCueSkin();
        };
        if (c->cueSkin)
            c->cueSkin->FadeSkin(done);
        else
            done();
    };
    // The slide-in or an earlier move may still be running on the holder and would pull against
    // the strike.
    holderTween.Kill();
    if (cueSkinParent) {
        // Subtracting the bias cancels the one CuePosition added, so the cue ends 0.015 beyond its
        // unbiased resting depth whatever cueBias.z is.
        holderTween =
            Tween::LocalMove(*cueSkinParent, glm::vec3(s.x, s.y, s.z - (cueBias.z - 0.015f)), strikeSeconds)
                .SetEase(Ease::InCirc)
                .OnComplete(meet);
    } else {
        // Serves purely as a timer, so contact comes after the same strikeSeconds when there is no
        // holder to move.
        holderTween = Tween::Value(0.0f, 1.0f, strikeSeconds, [](float) {}).OnComplete(meet);
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayCueStrike(value);
}

// ---- cue skin -------------------------------------------------------------------------------

void CueController::InitCueSkin(int32_t id) {
    // The data is requested even when no store or holder exists to show a model, because the shot
    // calculations use it too.
    CueSkinDataSet::Instance().TryGetData(id, state.cueSkinData);
    SkinBuffer* store = SkinBuffer::Instance();
    cueSkin = store && cueSkinParent ? store->ShowCueSkin(state.cueSkinData, cueSkinParent, false) : nullptr;
}

void CueController::RecycleCueSkin() {
    SkinBuffer* store = SkinBuffer::Instance();
    // The store may be showing another skin by now; only the one this controller put up is hidden.
    if (store && cueSkin && store->currentCueSkin() == cueSkin) store->HideCurrentCueSkin();
    cueSkin = nullptr;
}

void CueController::showHolder(bool on) {
    if (cueSkinParent) cueSkinParent->gameObject().SetActive(on);
}

// ---- heading --------------------------------------------------------------------------------

void CueController::setYaw(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and is lifted to 330; the stored yaw lies between 0
    // and 360.
    float yaw = std::fmod(degrees, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    transform().SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
}

void CueController::SetYaw(float degrees) {
    // A tap turn still in progress would overwrite this heading on the next Update.
    state.isTapChange = false;
    setYaw(degrees);
    if (state.canRotate) rayCastNext();
}

void CueController::LookAt(const glm::vec3& target) {
    glm::vec3 d = target - transform().position();
    d.y = 0.0f;
    // A target straight above or below the cue gives no heading, so the present one stays.
    if (glm::dot(d, d) < 1e-12f) return;
    SetYaw(glm::degrees(std::atan2(d.x, d.z)));
}

float CueController::Yaw() const { return transform().eulerAngles().y; }

// The heading flattened to the table and scaled to length 1, or zero when it has no flat part;
// rayCastNext treats zero as meeting nothing.
glm::vec3 CueController::Towards() const {
    glm::vec3 f = transform().forward();
    f.y = 0.0f;
    const float len = glm::length(f);
    return len > 0.00001f ? f / len : glm::vec3(0.0f);
}

void CueController::turn(float degrees) { setYaw(Yaw() + degrees); }

// ---- pointer --------------------------------------------------------------------------------

glm::vec3 CueController::tablePoint(glm::vec2 screen) const {
    const Camera* camera = Camera::main();
    glm::vec3 p =
        camera ? camera->ScreenToWorldPoint(glm::vec3(screen, 0.0f)) : glm::vec3(screen.x, 0.0f, screen.y);
    // Puts the point at the cue's own height, so differences from the cue's position lie in the
    // table plane. Without a camera the screen x and y are used directly as world x and z.
    p.y = transform().position().y;
    return p;
}

bool CueController::overShotControls(glm::vec2 screen) const {
    const EventSystem* events = EventSystem::current();
    if (!events) return false;
    for (const EventSystem::Hit& hit : events->RaycastAll(screen)) {
        // Only the topmost element counts: a control under a panel is not pressed.
        for (Transform* t = &hit.graphic->transform(); t; t = t->parent()) {
            // The climb through the parents makes a label or icon inside a control count as the
            // control itself.
            GameObject& go = t->gameObject();
            if (go.GetComponent<Selectable>() || go.GetComponent<DragRotate>() ||
                go.GetComponent<DragHitPoint>())
                return true;
        }
        return false;
    }
    return false;
}

void CueController::Update() {
    const GameManager* g = GameManager::Instance();
    if (!state.canRotate || !g || g->InGamePause() || g->State() != GameState::Player) {
        // Drops the drag so that it does not resume from an old dragPos when play continues. A tap
        // turn keeps its flag and carries on from where it was.
        state.isRotateDrag = false;
        return;
    }
    const glm::vec2 screen = Input::mousePosition();
    // Handled before the tap turn and the drag: a press that starts a rotation cancels the tap
    // turn in the same frame, and the drag then begins from the pressed point with no jump.
    if (Input::GetMouseButtonDown(0) && !overShotControls(screen)) press(screen);
    if (state.isTapChange) {
        tapUpdate();
        rayCastNext();
    }
    if (Input::GetMouseButton(0)) {
        if (state.isRotateDrag) {
            rotateByDrag(tablePoint(screen));
            rayCastNext();
        } else if (state.isWhiteDrag) {
            dragWhite(screen);
            state.whiteDragSpend += Time::deltaTime();
        }
    }
    if (Input::GetMouseButtonUp(0)) release(screen);
}

void CueController::press(glm::vec2 screen) {
    state.downTime = Time::realtimeSinceStartup();
    state.downPos = tablePoint(screen);
    state.dragPos = state.downPos;
    // Carrying the ball needs both the hold prop and a press close to the ball; every other press
    // starts a rotation.
    if (state.canHoldWhite && IsWhiteDragRange(state.downPos)) {
        HoldWhiteUp();
        Log::Debug("rayCastWhite");
        state.whiteDragSpend = 0.0f;
        state.isWhiteDrag = true;
        state.isRotateDrag = false;
    } else {
        state.isWhiteDrag = false;
        state.whiteDragSpend = 0.0f;
        state.isRotateDrag = true;
        state.isTapChange = false;
    }
}

void CueController::release(glm::vec2 screen) {
    if (state.isRotateDrag) {
        state.isRotateDrag = false;
        const glm::vec3 p = tablePoint(screen);
        const float d = glm::length(glm::vec2(p.x - state.downPos.x, p.z - state.downPos.z));
        const float t = static_cast<float>(Time::realtimeSinceStartup() - state.downTime);
        Log::Debug("current: ({:.3f}, {:.3f}, {:.3f}); currentDis: {}; dt: {}", p.x, p.y, p.z, d, t);
        // A short press that hardly moved, inside the 1.0 by 1.8 rectangle around the origin, is a
        // tap. Otherwise the release applies the last bit of the drag, measured from dragPos and
        // not from where the press began.
        if (t < tapTimeSensitivity && d < tapDisSensitivity && p.x > -0.5f && p.x < 0.5f && p.z > -0.9f &&
            p.z < 0.9f)
            tapMark(p);
        else
            rotateByDrag(p);
        rayCastNext();
    } else if (state.isWhiteDrag) {
        state.isWhiteDrag = false;
        HoldWhiteDown();
    }
}

void CueController::rotateByDrag(const glm::vec3& p) {
    const glm::vec3 centre = transform().position();
    // The turn is the angle the pointer swept around the cue ball since the previous call, scaled
    // down by angleRate while a ball is being aimed at.
    float a = signedAngleUp(state.dragPos - centre, p - centre) * state.angleRate;
    // With a ball in the aim, the size of the turn comes from how far the pointer travelled and
    // only its direction from the swept angle. A pointer close to the cue ball therefore cannot
    // swing the aim by large angles.
    if (state.angleRate < 1.0f && glm::dot(state.targetNormal, state.targetNormal) >= 1e-10f) {
        const float travel = glm::length(glm::vec2(p.x - state.dragPos.x, p.z - state.dragPos.z)) * 90.0f *
                             ballSlowRate * state.angleRate;
        a = a < 0.0f ? -travel : travel;
    }
    // Moving the start along makes the next call turn by new movement only.
    state.dragPos = p;
    turn(a);
}

void CueController::tapMark(const glm::vec3& p) {
    state.tapStart = Yaw();
    glm::vec3 aim = p;
    ZELQ::BillardController* b = balls();
    if (ZELQ::Billard* ball =
            b ? b->GetHittedBillard(glm::vec3(p.x, 0.0f, p.z), billardTapRangeRate) : nullptr) {
        // A tap near a ball aims at its centre, not at the tapped point, so an imprecise touch
        // still lines up full on the ball.
        aim = ball->transform().position();
        if (EffectManager* e = effects()) e->PlayClickBillard(aim, ball->Number());
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayClickBillard();
        Log::Debug("tap billard change");
    }
    float a = signedAngleUp(Towards(), aim - transform().position());
    if (a > 180.0f)
        a -= 360.0f;
    else if (a < -180.0f)
        a += 360.0f;
    Log::Debug("tapAngle 1 {}", a);
    // The turn runs at tapSpeed degrees per second until that would exceed tapMaxDuration; larger
    // turns go faster to fit.
    state.tapDuration = std::min(std::abs(a) / tapSpeed, tapMaxDuration);
    state.tapSpend = 0.0f;
    // May lie outside 0..360, for instance 350 + 20 = 370. deltaAngle still finds the 20 degrees
    // between them and setYaw wraps the result to 10.
    state.tapTraget = state.tapStart + a;
    state.isTapChange = true;
    Log::Debug("tapAngle 3 {} tapDuration {}", a, state.tapDuration);
}

void CueController::tapUpdate() {
    // A duration of 0 goes straight to the other branch, so the division below never sees it. Each
    // step is computed from tapStart, so rounding does not build up, and the closing frame sets
    // the exact target.
    if (state.tapSpend < state.tapDuration) {
        state.tapSpend += Time::deltaTime();
        const float k = std::clamp(state.tapSpend / state.tapDuration, 0.0f, 1.0f);
        setYaw(state.tapStart + k * deltaAngle(state.tapStart, state.tapTraget));
    } else {
        setYaw(state.tapTraget);
        state.isTapChange = false;
    }
}

void CueController::LittleRotate(float moveX) {
    if (!state.canRotate || !playerTurn()) return;
    float rate = state.angleRate;
    // With no ball in the aim angleRate is 1, too coarse for this fine control, so a quarter is
    // used; with a ball the slower of the two methods of scaling is already in angleRate.
    if (state.angleRate >= 1.0f && glm::dot(state.targetNormal, state.targetNormal) < 1e-10f) rate = 0.25f;
    const float width = static_cast<float>(std::max(Screen::width(), 1));
    // Dividing by the screen width makes the turn depend on the share of the screen moved: 108
    // pixels on a width of 1080 give 0.1 * 1.5 = 0.15 before the two scales.
    turn(rate * littleRoateScale * (moveX / width * 1080.0f / 720.0f));
    rayCastNext();
    state.isRotateDrag = false;
}

void CueController::NotchRotate(int32_t notches) {
    if (!state.canRotate || !playerTurn() || notches == 0) return;
    // A notch turns by a fixed angle whatever is aimed at; angleRate plays no part here.
    turn(float(notches) * notchDegrees);
    rayCastNext();
    state.isRotateDrag = false;
}

void CueController::OnCuePointChange(glm::vec3 cuePoint) {
    state.point = glm::vec2(cuePoint.x, cuePoint.y);
    const float len = glm::length(state.point);
    // Keeps the hit point within the unit circle that CuePosition relies on: (0.9, 1.2) has length
    // 1.5 and becomes (0.6, 0.8).
    if (len > 1.0f) state.point /= len;
    if (state.canRotate && cueSkinParent) {
        holderTween.Kill();
        cueSkinParent->SetLocalPosition(CuePosition(state.point, 0.0f));
    }
}

void CueController::OnPowerChange(float value) {
    if (!state.canRotate) return;
    // The pull sets the holder directly, so a tween still moving it has to stop first. The hand is
    // hidden while the cue is drawn and returns when the pull goes back to 0.
    holderTween.Kill();
    if (cueSkinParent)
        cueSkinParent->SetLocalPosition(CuePosition(state.point, std::clamp(value, 0.0f, 1.0f)));
    if (value > 0.0f)
        hideHand();
    else
        initHand();
}

void CueController::setAngleRate(const glm::vec3& ballCentre) {
    glm::vec3 d = ballCentre - transform().position();
    d.y = 0.0f;
    const float c = glm::length(d);
    const float twoR = 2.0f * R();
    // asin(2R / c) is the angle between a full hit and one that just grazes a ball at distance c,
    // scaled so that 90 degrees is 1. At 4R it is 30 degrees, a rate of about 0.33, so distant
    // balls get finer aiming. Taking at least 2R keeps the ratio within 1 and avoids dividing by
    // zero.
    state.angleRate = std::clamp(2.0f / kPi * std::asin(twoR / std::max(c, twoR)), 0.0f, 1.0f);
    state.targetNormal = c > 0.00001f ? d / c : glm::vec3(0.0f);
}

void CueController::resetAngleRate() {
    state.angleRate = 1.0f;
    state.targetNormal = glm::vec3(0.0f);
}

// ---- props ----------------------------------------------------------------------------------

void CueController::initProp100Status() {
    PropManager* props = PropManager::Instance();
    state.canHoldWhite = props && props->IsPropLockUse(LevelStep::PropHold);
}

void CueController::initProp101Status() {
    PropManager* props = PropManager::Instance();
    state.isLoneLine = props && props->IsPropLockUse(LevelStep::PropAim);
    // Multiplies the reach of the two lines drawn after contact, so the aiming prop makes them 25
    // times longer.
    state.prop101LineRate = state.isLoneLine ? 5.0f : 0.2f;
}

void CueController::RestBuffStatus() {
    hideHand();
    initProp100Status();
    initProp101Status();
}

void CueController::SetHoldWhite() {
    initProp100Status();
    initHand();
}

void CueController::SetLongLine() {
    // The flag comes first, since both the colours and the line length depend on it; the lines are
    // redrawn only while the player can aim.
    initProp101Status();
    initLinePropColor();
    if (state.canRotate && playerTurn()) rayCastNext();
}

void CueController::initHand() {
    if (!state.canHoldWhite || !state.canRotate || !playerTurn()) return;
    ZELQ::BillardController* b = balls();
    ZELQ::Billard* white = state.whiteBillard ? state.whiteBillard : (b ? b->GetWhitBillard() : nullptr);
    if (!white) return;
    if (EffectManager* e = effects()) e->HandIdle(white->transform().position());
}

void CueController::hideHand() {
    if (EffectManager* e = effects()) e->HandHide();
}

// ---- carrying the cue ball ------------------------------------------------------------------

bool CueController::IsWhiteDragRange(const glm::vec3& pos) const {
    if (!state.whiteBillard) return false;
    const glm::vec3 c = state.whiteBillard->transform().position();
    return glm::length(glm::vec2(pos.x - c.x, pos.z - c.z)) < whiteDragRate * R();
}

void CueController::HoldWhiteUp() {
    if (!state.whiteBillard) return;
    state.whiteBillard->ChangeKinematic(true);
    // The lines start from the stored position, which no longer matches the ball once it is
    // carried.
    hideLines();
    showHolder(false);
    state.aimWhite = state.whiteBillard->transform().position();
    state.isLegal = true;
    if (EffectManager* e = effects()) e->HandHoldStart(state.aimWhite);
}

void CueController::dragWhite(glm::vec2 screen) {
    if (!state.whiteBillard) return;
    const glm::vec3 w = tablePoint(screen);
    // The hand's offset grows in over the first 0.1 seconds, so the hand does not jump on pick-up:
    // after 0.05 seconds half of handBias applies.
    const float b = std::clamp(state.whiteDragSpend / 0.1f, 0.0f, 1.0f);
    state.aimWhite = glm::vec3(w.x + handBias.x * b, handBias.y * b, w.z + handBias.z * b);
    // The ball itself stays on the cloth: checks and placement use the table plane.
    glm::vec3 spot(state.aimWhite.x, 0.0f, state.aimWhite.z);
    Table* table = PositionCheck::CurrentTable();
    BoundHit hit;
    if (table && table->bounds() && PositionCheck::IsOutTableBounds(*table->bounds(), spot, hit)) {
        spot = glm::vec3(hit.fixed_pos.x, 0.0f, hit.fixed_pos.z);
        state.aimWhite = glm::vec3(spot.x, state.aimWhite.y, spot.z);
    }
    state.isLegal = PositionCheck::IsLegalBillard(state.whiteBillard, spot);
    // The ball moves only to legal spots and otherwise waits at the last one, while the hand
    // follows the pointer and is told the spot is illegal. HoldWhiteDown can therefore place the
    // ball where it stands without another check.
    if (state.isLegal) state.whiteBillard->transform().SetPosition(spot);
    if (EffectManager* e = effects()) e->HandHold(state.aimWhite, state.isLegal);
    state.dragPos = glm::vec3(w.x, 0.0f, w.z);
}

void CueController::TutorialDragWhite(float x, float y) {
    // Update adds this time for a real pointer; a scripted drag has to add it here or the hand's
    // offset would not grow in.
    state.whiteDragSpend += Time::deltaTime();
    dragWhite(glm::vec2(x, y));
}

void CueController::HoldWhiteDown() {
    if (!state.whiteBillard) return;
    const glm::vec3 at = state.whiteBillard->transform().position();
    state.whiteBillard->InitPosition(glm::vec3(at.x, 0.0f, at.z), false);
    // The cue follows the ball first, then the start position and reach are renewed, and only then
    // are the lines cast from them.
    transform().SetPosition(state.whiteBillard->transform().position());
    showHolder(true);
    generateNormalBillardStatus();
    rayCastNext();
    WeakRef<CueController> self(this);
    if (EffectManager* e = effects())
        e->HandHoldEnd([self] {
            if (CueController* c = self.Get()) c->initHand();
        });
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayCueBillardPropPutDown();
}

// ---- guide lines ----------------------------------------------------------------------------

void CueController::generateNormalBillardStatus() {
    using ZELQ::GamePhysics;
    if (!state.whiteBillard) return;
    state.startPosition = state.whiteBillard->transform().position();
    // A test ball sent along +z at speed 2 without spin is followed until it stops rolling; the
    // distance it covers limits how far the guide cast looks. Only that length is used, so the
    // real heading does not matter.
    state.fixedStatus.emplace("cue test", ZELQ::BillardState::sliding, state.startPosition,
                              state.whiteBillard->transform().eulerAngles() * GamePhysics::Deg2Rad,
                              glm::vec3(0.0f, 0.0f, 2.0f), glm::vec3(0.0f));
    ZELQ::BillardStatus& s = *state.fixedStatus;
    state.slideTime = GamePhysics::get_slide_time_discretization(s.velocity(), s.angularVelocity());
    GamePhysics::evolve_slide_state_discretization(s, state.slideTime);
    state.slideDistance = glm::length(s.position() - state.startPosition);
    // Has to come after the slide is evolved, because the rolling time depends on the velocity and
    // spin left at its end.
    const float rollTime = GamePhysics::get_roll_time_discretization(s.velocity(), s.angularVelocity());
    s.InitStatus(ZELQ::BillardState::rolling, s.position(), s.angular(), s.velocity(), s.angularVelocity(),
                 0.0f);
    GamePhysics::evolve_roll_state_discretization(s, rollTime);
    state.wholeTime = state.slideTime + rollTime;
    state.wholeDistance = glm::length(s.position() - state.startPosition);
}

void CueController::rayCastNext() {
    glm::vec3 dir = Towards();
    // Cleared before anything can return, so a strike never receives the contact of an earlier
    // aim.
    state.needFixFirstHit = false;
    state.aimLineShown = false;
    if (!startLine || !endLine || !hitLine || !circleLine) return;
    RaycastHit hit;
    // Sweeping a sphere of the ball's radius makes hit.distance the travel of the cue ball's
    // centre, so the contact point below is where that centre stands on touching.
    const bool met = glm::dot(dir, dir) > 0.0f &&
                     Physics::SphereCast(state.startPosition, R(), dir, hit, state.wholeDistance, layerMask,
                                         QueryTriggerInteraction::Ignore);
    state.aimLineShown = met;
    ZELQ::Billard* ball =
        met && hit.collider ? hit.transform().gameObject().GetComponent<ZELQ::Billard>() : nullptr;
    if (ball) {
        const glm::vec3 c = state.startPosition + dir * hit.distance;
        const glm::vec3 B = ball->transform().position();
        setAngleRate(B);
        startLine->gameObject().SetActive(true);
        startLine->DrawLine(state.startPosition, c);
        circleLine->gameObject().SetActive(true);
        // Lowered by one radius from the ball's centre to lie on the cloth.
        circleLine->SetPosition(glm::vec3(c.x, c.y - R(), c.z));
        glm::vec3 n = B - c;
        n.y = 0.0f;
        const float nl = glm::length(n);
        n = nl > 0.00001f ? n / nl : glm::vec3(0.0f);
        // With a power of 50 the reach is 0.2 * 1.5 = 0.3, or 5 * 1.5 = 7.5 with the aiming prop.
        const float L = state.prop101LineRate * (1.0f + 0.01f * static_cast<float>(state.cueSkinData.power));
        const glm::vec3 t = dir * L;
        // Splits the reach along the line between the centres: that part goes to the struck ball
        // and the remainder to the cue ball. For a cut of 30 degrees they are 0.87 and 0.5 of the
        // reach; a full hit leaves the cue ball none.
        const glm::vec3 h = n * glm::dot(t, n);
        endLine->gameObject().SetActive(true);
        endLine->DrawCheckLine(c, c + (t - h));
        activeHitLine(ball->Number());
        hitLine->DrawCheckLine(B, B + h);
        // Past the tip of the path as drawn (a cushion may cut it short), held over the balls and
        // rails so that nothing hides it.
        const glm::vec3 tip = B + hitLine->Direction() * (hitLine->Length() + 1.8f * R());
        showHitMark(ball->Number(), glm::vec3(tip.x, B.y + 2.5f * R(), tip.z));
        state.fixedFirstHitPos = c;
        state.needFixFirstHit = true;
        return;
    }
    // Something other than a ball was met, so the path and ring are drawn but turning goes back to
    // full rate.
    if (met) {
        resetAngleRate();
        const glm::vec3 c = state.startPosition + dir * hit.distance;
        startLine->gameObject().SetActive(true);
        startLine->DrawLine(state.startPosition, c);
        circleLine->gameObject().SetActive(true);
        circleLine->SetPosition(glm::vec3(c.x, c.y - R(), c.z));
    } else {
        Log::Info("shot no hit");
        resetAngleRate();
        startLine->gameObject().SetActive(true);
        // A line of no length replaces the path of the previous aim.
        startLine->DrawLine(state.startPosition, state.startPosition);
        circleLine->gameObject().SetActive(false);
    }
    endLine->gameObject().SetActive(false);
    hitLine->gameObject().SetActive(false);
    showHitMark(0, glm::vec3(0.0f));
}

void CueController::showHitMark(int32_t number, const glm::vec3& at) {
    if (!hitMark) return;
    // Mark 0 stands for no mark: marks are off, the aiming prop is in use, or the ball has none.
    const int mark = BillardLook::MarksOn() && !state.isLoneLine ? BillardLook::MarkOf(number) : 0;
    if (mark > 0) {
        hitMark->sprite = BillardLook::MarkSprite(mark);
        hitMark->transform().SetPosition(at);
    }
    if (hitMark->gameObject().activeSelf() != (mark > 0)) hitMark->gameObject().SetActive(mark > 0);
}

void CueController::hideLines() {
    for (ShowLine* line : {startLine, endLine, hitLine})
        if (line) line->gameObject().SetActive(false);
    if (circleLine) circleLine->gameObject().SetActive(false);
    showHitMark(0, glm::vec3(0.0f));
}

// Numbers 9 to 15 share the slots of 1 to 7, so 11 gives 3, while 8 keeps its own. Negative
// numbers fall to 0 and those above 15 to 7.
int CueController::ColorIndex(int32_t number) {
    if (number < 0) return 0;
    if (number > 15) return 7;
    if (number >= 9) return number - 8;
    return number;
}

float CueController::getMixedFloat(int32_t number) const {
    const size_t i = static_cast<size_t>(ColorIndex(number));
    return i < mixed_rate_lst.size() ? mixed_rate_lst[i] : 0.0f;
}

void CueController::setProp101ColorLine(ShowLine* line, float alpha) {
    if (!line) return;
    Color c = prop101Color;
    c.a = alpha;
    line->SetColor(c, 0.0f);
}

void CueController::setDefaultColorLine(ShowLine* line) {
    if (line) line->SetColor(defaultLineColor, 0.0f);
}

void CueController::setNumberColorLine(ShowLine* line, int32_t number) {
    if (!line) return;
    const EffectManager* e = effects();
    const Color c = e ? e->GetColorByBillardNumber(number) : EffectManager::DefaultBillardColor(number);
    line->SetColor(c, getMixedFloat(number));
}

void CueController::setRingColor(const Color& ring, const Color& mark) {
    if (!circleLine) return;
    const Color colors[2] = {ring, mark};
    // The first child takes the ring colour and the second the mark colour; missing children or
    // renderers are passed over.
    for (int i = 0; i < 2 && i < circleLine->childCount(); ++i)
        if (auto* sr = circleLine->GetChild(i)->gameObject().GetComponent<SpriteRenderer>())
            sr->color = colors[i];
}

void CueController::initLinePropColor() {
    if (state.isLoneLine) {
        setProp101ColorLine(startLine, 0.6f);
        setProp101ColorLine(endLine, 1.0f);
        setProp101ColorLine(hitLine, 1.0f);
        Color c = prop101Color;
        c.a = 1.0f;
        setRingColor(c, c);
        prop101Color.a = 1.0f;
        return;
    }
    setDefaultColorLine(startLine);
    setDefaultColorLine(endLine);
    // No numbered ball has been shown yet at 0 or below; otherwise the line keeps the colour of
    // the ball it points from.
    if (state.hitLineNumber <= 0)
        setDefaultColorLine(hitLine);
    else
        setNumberColorLine(hitLine, state.hitLineNumber);
    setRingColor(circleDefaultColor, Colors::white);
}

void CueController::activeHitLine(int32_t number) {
    if (!hitLine) return;
    hitLine->gameObject().SetActive(true);
    // The colour is set only when the ball changes. Under the aiming prop the single colour from
    // initLinePropColor stays, and the remembered number is left alone.
    if (state.isLoneLine || number == state.hitLineNumber) return;
    state.hitLineNumber = number;
    setNumberColorLine(hitLine, number);
}

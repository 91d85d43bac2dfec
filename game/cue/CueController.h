// The aiming object of the level scene: it sits at the cue ball's centre, turns about the
// vertical axis (its forward vector is the aiming direction), carries the cue skin and the guide
// lines, reads the pointer every frame of the player's turn (drag to turn, tap to aim at a spot
// or a ball, carry the cue ball while prop 100 is on), and plays the strike.
//
// Callers: the level controller hands the turn over with StartCheck, shoots with CueShrike and
// hides the cue with HideCue; the three shot controls reach it through their channels
// (OnCuePointChange, LittleRotate, OnPowerChange); tools turn it with SetYaw/LookAt (which recast
// the guide lines). Found through Instance(); callers test it before use. CueTemplate builds
// the object tree (skin holder, lines, ring) and wires the channels.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "game/common/SceneInstance.h"
#include "game/cue/CueSkinData.h"
#include "game/cue/CueTurnState.h"
#include "game/level/LevelCue.h"
#include "game/physics/BillardPhysicsData.h"

class CueSkin;
class FloatEventChannelSO;
class IntEventChannelSO;
class Vector3EventChannelSO;
class ShowLine;
class SpriteRenderer;
class Transform;

class CueController : public Component, public SceneInstance<CueController>, public LevelCue {
public:
    using StrikeCallback = LevelCue::StrikeCallback;

    /// Cue mass in kg handed to the strike calculation.
    float M = 0.567f;
    /// Holder of the cue skin; its local position is the cue's offset from the cue ball.
    Transform* cueSkinParent = nullptr;
    /// Aiming line, ghost-ball ring (child 0 ring, child 1 inner mark), cue path, struck-ball path.
    ShowLine* startLine = nullptr;
    Transform* circleLine = nullptr;
    ShowLine* endLine = nullptr;
    ShowLine* hitLine = nullptr;
    /// The struck ball's mark, flat at the end of its path, shown with the colour marks on: the
    /// path's tint alone does not tell every player which ball it is.
    SpriteRenderer* hitMark = nullptr;
    /// Offset of the dragged cue ball from the finger, reached after 0.1 s of dragging.
    glm::vec3 handBias{0.02f, 0.12f, 0.0f};
    /// Gain of drag rotation while a ball is aimed at (0..10).
    float ballSlowRate = 0.2f;
    /// Gain of the fine-rotation wheel (0..100).
    float littleRoateScale = 20.0f;
    /// Cue speed in m/s at zero power.
    float cueMinVel = 0.2f;
    /// Grab radius about the cue ball's centre, ball radii.
    float whiteDragRate = 2.0f;
    /// Pick radius of a tap on a ball, ball radii.
    float billardTapRangeRate = 1.8f;
    /// Longest press that counts as a tap, seconds.
    float tapTimeSensitivity = 0.5f;
    /// Longest pointer travel that counts as a tap, metres on the table.
    float tapDisSensitivity = 0.05f;
    /// Layers the aiming cast hits: balls and cushions.
    int layerMask = (1 << 8) | (1 << 10);
    /// Tap turn speed, degrees per second.
    static constexpr float tapSpeed = 1500.0f;
    /// Longest tap turn, seconds.
    static constexpr float tapMaxDuration = 0.12f;
    /// Seconds the cue takes to slide in and to meet the ball.
    static constexpr float strikeSeconds = 0.15f;
    /// Colours of the guide lines.
    Color prop101Color{0.1f, 0.7f, 0.0f, 0.6f};
    Color defaultLineColor{1.0f, 1.0f, 1.0f, 0.5f};
    Color circleDefaultColor{0.7411765f, 0.8235294f, 0.6039216f, 1.0f};
    /// Offset added to the cue holder's local position.
    glm::vec3 cueBias{0.0f, 0.1f, -0.03f};
    /// Line colour blend per colour index (0..8).
    std::vector<float> mixed_rate_lst{1.0f, 0.4f, 1.0f, 0.8f, 0.8f, 0.4f, 0.8f, 0.5f, 0.8f};

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Listens to the shot controls' channels (hit point, fine rotation, power) until destroyed.
    void BindChannels(Vector3EventChannelSO* cuePointChangeSO, FloatEventChannelSO* cueRotateSO,
                      FloatEventChannelSO* powerValueChangeSO, IntEventChannelSO* cueNotchSO = nullptr);

    // ---- The turn ----
    /// Sets up a turn aiming along `direction` (table plane) from the cue ball.
    void StartCheck(const glm::vec3& direction) override;
    /// Strikes with power `value` (clamped to 0..1); `then` gets the strike state and the
    /// predicted first contact when the cue meets the ball.
    void CueShrike(float value, StrikeCallback then) override;
    /// Hides the aiming object at once and ends the turn (step back, back to the menu).
    void HideCue() override;

    // ---- Channels of the shot controls ----
    /// Stores the hit point (x, y used; kept in the unit disc) and moves the cue.
    void OnCuePointChange(glm::vec3 cuePoint) override;
    /// Pulls the cue back for power `value` (0..1).
    void OnPowerChange(float value);
    /// Fine rotation by `moveX` screen pixels (minus the wheel's drag).
    void LittleRotate(float moveX);
    /// Degrees one notch of the wheel turns the cue with the precise aim on.
    static constexpr float notchDegrees = 0.1f;
    /// Fine rotation by whole notches of the wheel (precise aim): exactly notchDegrees each,
    /// whatever the cue aims at.
    void NotchRotate(int32_t notches);

    // ---- Heading ----
    /// Turns to look at `target` in the table plane; recasts during a turn.
    void LookAt(const glm::vec3& target) override;
    /// Heading in degrees about up, 0 along +z; recasts during a turn.
    void SetYaw(float degrees) override;
    float Yaw() const override;
    /// The aiming direction (unit, in the table plane).
    glm::vec3 Towards() const;

    // ---- Props ----
    void RestBuffStatus() override;
    void SetLongLine() override;
    void SetHoldWhite();
    void initProp100Status() override;
    void initProp101Status();
    /// Shows the idle hand at the cue ball when it may be carried now.
    void initHand() override;
    void hideHand();

    // ---- Carrying the cue ball ----
    void HoldWhiteUp();
    void HoldWhiteDown();
    /// Whether a table point lies within the grab radius of the cue ball.
    bool IsWhiteDragRange(const glm::vec3& pos) const;
    /// The tutorial drags the cue ball to the table point under screen point (x, y).
    void TutorialDragWhite(float x, float y);
    /// The tutorial's recast.
    void TutorialUpdate() { rayCastNext(); }

    // ---- Guide lines ----
    /// Prepares the prediction for the cue ball's current position.
    void generateNormalBillardStatus();
    /// Casts along the heading and redraws the lines.
    void rayCastNext();
    void initLinePropColor();
    void activeHitLine(int32_t number);
    void hideLines();
    /// The struck ball's mark at `at`, or none for number 0, with the marks off or one line only.
    void showHitMark(int32_t number, const glm::vec3& at);
    /// Colour index of a ball number (balls 9 to 15 share the colours of 1 to 7).
    static int ColorIndex(int32_t number);
    float getMixedFloat(int32_t number) const;

    // ---- Snapshot of play ----
    struct Turn;
    std::shared_ptr<const TurnState> SaveTurn() const override;
    void RestoreTurn(const TurnState& saved) override;

    // ---- Read-outs ----
    bool CanRotate() const override { return state.canRotate; }
    /// Number of the ball whose colour the struck-ball line shows; -1 none.
    int32_t HitLineNumber() const { return state.hitLineNumber; }
    bool CanHoldWhite() const { return state.canHoldWhite; }
    bool IsLoneLine() const { return state.isLoneLine; }
    bool IsTapChange() const { return state.isTapChange; }
    bool IsWhiteDrag() const { return state.isWhiteDrag; }
    bool IsLegal() const { return state.isLegal; }
    glm::vec2 Point() const override { return state.point; }
    float AngleRate() const { return state.angleRate; }
    bool NeedFixFirstHit() const { return state.needFixFirstHit; }
    /// The last cast of the guide line met a ball or a cushion within its reach, so a line shows
    /// (false after "shot no hit").
    bool AimLineShown() const { return state.aimLineShown; }
    glm::vec3 FixedFirstHitPos() const { return state.fixedFirstHitPos; }
    float WholeDistance() const { return state.wholeDistance; }
    float Prop101LineRate() const { return state.prop101LineRate; }
    const CueSkinData& SkinData() const { return state.cueSkinData; }
    CueSkin* Skin() const { return cueSkin; }
    /// Cue speed in m/s for power `value` with the cue in use.
    float CueSpeed(float value) const;
    /// Local position of the cue holder for hit point `p` and pull-back `v`.
    glm::vec3 CuePosition(glm::vec2 p, float v) const;

private:
    glm::vec3 tablePoint(glm::vec2 screen) const;
    bool overShotControls(glm::vec2 screen) const;
    void press(glm::vec2 screen);
    void release(glm::vec2 screen);
    void rotateByDrag(const glm::vec3& p);
    void turn(float degrees);
    void setYaw(float degrees);
    void tapMark(const glm::vec3& p);
    void tapUpdate();
    void dragWhite(glm::vec2 screen);
    void setAngleRate(const glm::vec3& ballCentre);
    void resetAngleRate();
    void setProp101ColorLine(ShowLine* line, float alpha);
    void setDefaultColorLine(ShowLine* line);
    void setNumberColorLine(ShowLine* line, int32_t number);
    void setRingColor(const Color& ring, const Color& mark);
    void showHolder(bool on);
    void InitCueSkin(int32_t id);
    void RecycleCueSkin();
    bool playerTurn() const;

    /// All a turn changes; the snapshot of play saves and restores it whole.
    CueTurnState state;
    CueSkin* cueSkin = nullptr;
    Tween holderTween;
    Vector3EventChannelSO* boundPoint = nullptr;
    FloatEventChannelSO* boundRotate = nullptr;
    FloatEventChannelSO* boundPower = nullptr;
    IntEventChannelSO* boundNotch = nullptr;
};
